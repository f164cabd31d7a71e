/*
 * Supplies time and timed waits from the standard library's clocks, with an atomic pointer
 * deciding whether callers get that default or an installed replacement.
 */
#include "platform/Clock.h"

#include "platform/WinConst.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    std::int64_t NowMs() override
    {
        using namespace std::chrono;
        // steady_clock does not jump when the calendar time is changed, so differences between
        // readings stay valid.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    std::int64_t Time() override
    {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }

    bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock,
                 std::stop_token stop, DWORD timeoutMs, const std::function<bool()>& ready) override
    {
        // As a plain count, INFINITE would be a finite wait of 4294967295 ms, about 49.7 days.
        if (timeoutMs == INFINITE)
            return cv.wait(lock, stop, ready);
        return cv.wait_for(lock, stop, std::chrono::milliseconds(timeoutMs), ready);
    }
};

SystemClock g_systemClock;
std::atomic<Clock*> g_clock{nullptr};

} // namespace

Clock& GetClock()
{
    Clock* clock = g_clock.load(std::memory_order_acquire);
    return clock ? *clock : g_systemClock;
}

void SetClock(Clock* clock)
{
    g_clock.store(clock, std::memory_order_release);
}

} // namespace platform
