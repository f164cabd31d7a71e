#pragma once

// The alarm view's lamps and its poll round, apart from the page: which status bit lights which
// lamp, and one round of command 48 against a link (the page's conversation, or a test's device).

#include "RequestList.h"

#include "platform/WinTypes.h"

#include <array>
#include <optional>

namespace llalarmview {

enum class LampState {
    Waiting, // green: no answer yet
    On,      // red: the condition is present
    Off,     // dark: the condition is absent
};

// One lamp: the status byte (0: record 792, 1: record 793) and bit it shows, its control, and the
// text id of its label.
struct LampRow {
    int statusByte;
    int bit;
    int lampId;
    int textId;
};

inline constexpr int kLampCount = 14;

// The lamps from top to bottom. Bits 6 and 7 of the first byte have none.
inline constexpr std::array<LampRow, kLampCount> kLamps = {{
    {0, 0, 1013, 11801}, {0, 1, 1014, 11802}, {0, 2, 1015, 11803}, {0, 3, 1017, 11806}, {0, 4, 1018, 11804},
    {0, 5, 1019, 11805}, {1, 0, 1020, 11808}, {1, 1, 1021, 11807}, {1, 2, 1022, 11810}, {1, 3, 1023, 11809},
    {1, 4, 1024, 11814}, {1, 5, 1025, 11813}, {1, 6, 1026, 11811}, {1, 7, 1027, 11812},
}};

// The first two bytes of the additional device status.
struct AlarmStatus {
    BYTE first = 0;
    BYTE second = 0;
    bool operator==(const AlarmStatus&) const = default;
};

// The lamps for a status, in kLamps order.
std::array<LampState, kLampCount> LampStates(AlarmStatus status);

// One poll round: progress 33, command 48 under the retry rule, progress 50, the outcome
// reported. The status bytes of the record the reply left (as they were, when the device did not
// answer); nothing when the round was stopped.
std::optional<AlarmStatus> RunAlarmRound(const levelcmd::RequestLink& link);

} // namespace llalarmview
