/*
 * Fetches two status bytes with one exchange and spreads their bits over the lamps by way of the
 * kLamps table, so the order of the states is that of the table.
 */
#include "AlarmLamps.h"

#include "LevelCommandIds.h"

#include "fieldlink/HartDevTable.h"

namespace llalarmview {

std::array<LampState, kLampCount> LampStates(AlarmStatus status)
{
    std::array<LampState, kLampCount> out{};
    for (std::size_t i = 0; i < kLamps.size(); ++i) {
        const BYTE byte = kLamps[i].statusByte == 0 ? status.first : status.second;
        // With status.first = 0x05, bits 0 and 2 are set, so the first and third lamps are On and
        // the second is Off.
        out[i] = ((byte >> kLamps[i].bit) & 1) != 0 ? LampState::On : LampState::Off;
    }
    return out;
}

std::optional<AlarmStatus> RunAlarmRound(const levelcmd::RequestLink& link)
{
    if (link.stopped())
        return std::nullopt;
    link.progress(33);
    const HartReply reply = link.exchange({levelcmd::kReadAdditionalStatus, {}});
    if (link.stopped())
        return std::nullopt;
    link.progress(50);
    link.report(reply);
    return AlarmStatus{reply.record.u8(DevTableOffset::AdditionalStatus),
                       reply.record.u8(DevTableOffset::AdditionalStatus + 1)};
}

} // namespace llalarmview
