/*
 * Repeats a HART exchange until its result no longer calls for another send or a limit ends the
 * repeats. The byte-array form checks the length and passes on to the pointer form, which starts a
 * timer and runs Link().Transact through the shared repeat loop. Both public retry functions use
 * that loop and differ only in how they get the result byte from what the send returned.
 */
#include "device/HartRetry.h"

#include "base/XTimer.h"
#include "device/HartLinkApi.h"
#include "platform/Thread.h"

namespace device {

// 0xFE needs its own test: 0xFE & 0x0D is 0x0C, so the mask misses it. The mask also matches other
// values, such as 0x0D or 0x1F.
bool IsRetryResult(BYTE result)
{
    return result == 0xFE || (result & 0x0D) == 0x0D;
}

namespace {

// Repeats send while the rule asks for it; result(outcome) is the send result it judges.
template <class Outcome, class Result>
Outcome repeat(const std::function<Outcome()>& send, Result result, const RetryRule& rule, int* sends)
{
    int count = 0;
    Outcome outcome{};
    for (;;) {
        // The send comes before the checks, so one goes out even when the window is already over
        // or a stop was asked for.
        outcome = send();
        ++count;
        const bool again = rule.repeatWhen && rule.repeatWhen(result(outcome));
        if (!again)
            break;
        if (rule.timer && rule.timer->IsOverTime())
            break;
        if (rule.maxSends > 0 && count >= rule.maxSends)
            break;
        if (!rule.timer && rule.maxSends <= 0)
            break; // nothing would ever end the repeats
        if (platform::StopRequested())
            break;
    }
    if (sends)
        *sends = count;
    return outcome;
}

} // namespace

BYTE SendWithRetry(const std::function<BYTE()>& send, const RetryRule& rule, int* sends)
{
    return repeat(send, [](BYTE result) { return result; }, rule, sends);
}

HartReply TransactWithRetry(const std::function<HartReply()>& transact, const RetryRule& rule, int* sends)
{
    return repeat(transact, [](const HartReply& reply) { return reply.result; }, rule, sends);
}

HartReply TransactBytesInWindow(WORD command, BYTE address, const BYTE* data, BYTE length, int maxSends)
{
    HartReply reply;
    if (maxSends == 1) {
        // One send: no repeat, so no window to read.
        reply = Link().Transact(command, address, data, length);
    } else {
        XTimer timer;
        timer.Begin();
        reply = TransactWithRetry([&] { return Link().Transact(command, address, data, length); }, {maxSends, &timer});
    }
    reply.index = address;
    return reply;
}

HartReply TransactInWindow(WORD command, BYTE address, const QByteArray& data, int maxSends)
{
    // The length travels as a BYTE: a size of 256 would become 0 in the cast below and go out as
    // an empty request.
    if (data.size() > 255) {
        HartReply refused;
        refused.result = HART_SEND_REFUSED;
        refused.index = address;
        return refused;
    }
    const auto* bytes = data.isEmpty() ? nullptr : reinterpret_cast<const BYTE*>(data.constData());
    return TransactBytesInWindow(command, address, bytes, static_cast<BYTE>(data.size()), maxSends);
}

} // namespace device
