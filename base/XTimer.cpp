/*
 * Stamps a start from the platform clock and compares the seconds elapsed since then with
 * timeout_.
 */
#include "base/XTimer.h"

#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

int XTimer::Begin()
{
    // Read as an unsigned number, as the setting has always been read.
    const auto seconds = static_cast<std::uint32_t>(platform::GetPrivateProfileInt(
        QStringLiteral("HartCommandSend"), QStringLiteral("RetryTimeOver"), 30,
        platform::ProgramFolder() + QStringLiteral("Setting.ini")));
    // A setting of -1 arrives here as 4294967295, which the 64-bit timeout_ holds unchanged.
    timeout_ = seconds;
    start_ = platform::GetClock().Time();
    return 0;
}

int XTimer::Begin(int seconds)
{
    start_ = platform::GetClock().Time();
    timeout_ = seconds;
    return 0;
}

bool XTimer::IsOverTime()
{
    last_ = platform::GetClock().Time();
    // Strictly greater: a window of 30 is still open at 30 and over at 31.
    return last_ - start_ > timeout_;
}

std::int64_t XTimer::GetTimeCost()
{
    last_ = platform::GetClock().Time();
    return last_ - start_;
}
