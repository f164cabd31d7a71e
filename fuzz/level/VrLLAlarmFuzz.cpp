// The level alarm view's entry (tag 'A'): answers to command 48 through a poll round and the
// lamps they light. Input layout after the tag: rounds of three bytes each, the send result, then
// the two status bytes the answer leaves in the record.

#include "FuzzEntries.h"

#include "AlarmLamps.h"

#include "fieldlink/HartDevTable.h"

#include <cstdlib>

namespace {

using namespace llalarmview;

void Insist(bool condition)
{
    if (!condition)
        std::abort();
}

void FuzzLevelAlarmView(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t at = 0; at + 3 <= size; at += 3) {
        int sends = 0;
        levelcmd::RequestLink link;
        link.exchange = [&](const levelcmd::Request& request) {
            ++sends;
            Insist(request.command == 48 && request.data.isEmpty());
            HartReply reply;
            reply.result = data[at];
            reply.record = HartDevTable::Initial();
            reply.record.setU8(DevTableOffset::AdditionalStatus, data[at + 1]);
            reply.record.setU8(DevTableOffset::AdditionalStatus + 1, data[at + 2]);
            return reply;
        };
        link.report = [](const HartReply&) {};
        link.progress = [](int percent) { Insist(percent >= 0 && percent <= 100); };
        link.stopped = [] { return false; };
        const std::optional<AlarmStatus> status = RunAlarmRound(link);
        Insist(status && sends == 1);
        Insist(status->first == data[at + 1] && status->second == data[at + 2]);
        const std::array<LampState, kLampCount> lamps = LampStates(*status);
        int lit = 0;
        for (std::size_t i = 0; i < lamps.size(); ++i) {
            Insist(lamps[i] != LampState::Waiting);
            lit += lamps[i] == LampState::On ? 1 : 0;
        }
        // Every bit but 6 and 7 of the first byte has its lamp.
        Insist(lit == __builtin_popcount(status->first & 0x3F) + __builtin_popcount(status->second));
    }
}

} // namespace

TALVIK_FUZZ_ENTRY('A', FuzzLevelAlarmView);
