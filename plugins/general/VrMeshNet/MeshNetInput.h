#pragma once

// The wireless network page's logic apart from its widgets: the settings block as the device
// keeps it, the texts shown (bytes reversed), the checks of Apply and the write requests.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace meshnet {

// The settings in wire order, laid out as record bytes 1428 to 1456: network ID (2), channel (1),
// long address (8), join key (16), update time (2).
inline constexpr std::size_t kBlockOffset = 1428;
inline constexpr std::size_t kBlockSize = 29;
using WirelessBlock = std::array<BYTE, kBlockSize>;

// One setting: its read sub-function, place in the block and size.
struct Setting {
    BYTE readSub;
    std::size_t at;
    std::size_t size;
};
inline constexpr Setting kNetworkId{0, 0, 2};
inline constexpr Setting kChannel{2, 2, 1};
inline constexpr Setting kLongAddress{4, 3, 8};
inline constexpr Setting kJoinKey{6, 11, 16};
inline constexpr Setting kUpdateTime{8, 27, 2};
inline constexpr Setting kSettings[] = {kNetworkId, kChannel, kLongAddress, kJoinKey, kUpdateTime};

// Whether a command-211 request (or its answer) carries the join key: sub-functions 6 and 7.
bool IsJoinKeyExchange(const QByteArray& request);

// Stores the answer of a read sub-function ({sub, bytes}) when it holds the whole setting.
bool StoreAnswer(WirelessBlock& block, const BYTE* data, std::size_t count);

// The texts the page shows and keeps as the old values of the next Apply.
struct WirelessTexts {
    QString networkId;   // hex, last byte first
    QString channel;     // decimal
    QString longAddress; // hex, last byte first
    QString joinKey;     // hex, last byte first
    QString updateTime;  // four hex digits, last byte first, no blanks
    int UpdateSeconds() const { return updateTime.toInt(nullptr, 16); }
};
WirelessTexts MakeTexts(const WirelessBlock& block);

// Upper-case two-digit hex values separated by single blanks.
QString HexText(const BYTE* bytes, std::size_t count, bool reversed);

// What the user typed.
struct WirelessInput {
    QString networkId;
    QString channel;
    QString longAddress;
    QString joinKey;
    QString updateTime; // decimal seconds
    bool force = false;
};

// One write and the read that follows it.
struct WirelessWrite {
    BYTE readSub;
    int failureText;
    QByteArray request; // write sub-function, then the setting in wire order
};

struct WirelessPlan {
    int errorText = 0;           // Apply refused with this text
    QString channelShown;        // the channel as it is sent (low byte)
    std::vector<WirelessWrite> writes; // in sending order; empty: nothing changed
};

// A blank join key text is not written (the page shows a key it does not hold as blank).
WirelessPlan PlanApply(const WirelessTexts& old, const WirelessInput& input);

} // namespace meshnet
