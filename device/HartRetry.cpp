#include "device/HartRetry.h"

#include "base/XTimer.h"
#include "platform/Thread.h"

namespace device {

bool IsRetryResult(BYTE result)
{
    return result == 0xFE || (result & 0x0D) == 0x0D;
}

BYTE SendWithRetry(const std::function<BYTE()>& send, const RetryRule& rule, int* sends)
{
    int count = 0;
    BYTE result = 0;
    for (;;) {
        result = send();
        ++count;
        const bool repeat = rule.repeatWhen && rule.repeatWhen(result);
        if (!repeat)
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
    return result;
}

} // namespace device
