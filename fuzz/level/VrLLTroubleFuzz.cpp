// The level troubleshooting page's logic on arbitrary records and device behaviour (tag 'T').
// Input:
//   [0]      the request of the round before which the job is stopped (11 or more: never)
//   [1..11]  the send result of each request's reply
//   then the record's windows: alarm selection code 148, settings 900-979, the diagnostic groups
//            1256-1319, the write counters 1406-1411.

#include "FuzzEntries.h"
#include "TroubleIds.h"
#include "TroubleLogic.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using fuzzentries::Check;

void CheckRound(std::size_t stopAt, const std::uint8_t* results)
{
    std::vector<levelcmd::Request> sent;
    int reported = 0;
    int lastProgress = 0;
    levelcmd::RequestLink link;
    link.exchange = [&](const levelcmd::Request& r) {
        HartReply reply;
        reply.result = results[sent.size()];
        sent.push_back(r);
        return reply;
    };
    link.report = [&](const HartReply&) { ++reported; };
    link.progress = [&](int p) {
        Check(p >= lastProgress && p <= 100);
        lastProgress = p;
    };
    link.stopped = [&] { return sent.size() >= stopAt; };
    const std::vector<levelcmd::Request>& round = lltrouble::RoundRequests();
    const bool whole = lltrouble::RunRound(link);
    // Whatever the device did, every request goes out, in order, unless the job was stopped.
    Check(whole == (stopAt > round.size()));
    Check(sent.size() == std::min(stopAt, round.size()));
    Check(std::equal(sent.begin(), sent.end(), round.begin()));
    Check(reported == static_cast<int>(whole ? round.size() : sent.size() - (sent.empty() ? 0 : 1)));
}

void FuzzTrouble(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t head[12] = {};
    std::size_t at = std::min<std::size_t>(12, size);
    std::memcpy(head, data, at);
    CheckRound(head[0], head + 1);

    HartDevTable record = HartDevTable::Initial();
    const struct {
        std::size_t offset, length;
    } windows[] = {{148, 1}, {900, 80}, {1256, 64}, {1406, 6}};
    for (const auto& w : windows) {
        const std::size_t n = std::min(w.length, size - at);
        std::memcpy(record.data() + w.offset, data + at, n);
        at += n;
    }
    const lltrouble::TroubleView view = lltrouble::MakeTroubleView(record);
    Check(view.counters.microprocessor == (record.u8(1406) << 8 | record.u8(1407)));
    Check(view.counters.transducer == (record.u8(1410) << 8 | record.u8(1411)));
    Check(view.values.size() == 19);
    for (const lltrouble::ShownValue& v : view.values)
        Check(!v.text.isEmpty());
    const std::optional<int> textId = lltrouble::AlarmJumperTextId(view.alarmRow);
    Check(textId.has_value() == (view.alarmRow >= 0));
    if (textId)
        Check(*textId >= lltrouble::TxtFirstAlarmSelection && *textId < lltrouble::TxtFirstAlarmSelection + 7);
}

} // namespace

TALVIK_FUZZ_ENTRY('T', FuzzTrouble);
