/*
 * Drives the link state machine from one worker thread that sleeps until successive 1-ms
 * deadlines; Start and Stop serialise on controlMutex_, and the loop ends on the thread's stop
 * token.
 */
#include "fieldlink/HartLinkTimer.h"

#include <chrono>
#include <condition_variable>

namespace {

// A machine that slept (suspend, debugger) does not replay the missed milliseconds at once.
constexpr std::chrono::milliseconds kMaxCatchUp{100};

} // namespace

void HartLinkTimer::Start()
{
    std::lock_guard lock(controlMutex_);
    if (!thread_.IsRunning())
        thread_.Start([this] { run(); });
}

void HartLinkTimer::Stop()
{
    std::lock_guard lock(controlMutex_);
    thread_.Stop();
}

void HartLinkTimer::run()
{
    using Clock = std::chrono::steady_clock;
    const std::stop_token stop = platform::CurrentStopToken();
    std::mutex mutex;
    std::condition_variable_any wake;
    Clock::time_point deadline = Clock::now();
    unsigned tick = 0;
    while (!stop.stop_requested()) {
        // Advances from the previous deadline, not from now: after a wake-up 5 ms late the next
        // five waits return at once, which gives six ticks and three steps in all.
        deadline += std::chrono::milliseconds(1);
        {
            std::unique_lock lock(mutex);
            // The predicate is never true, so only the deadline or a stop request ends the wait.
            wake.wait_until(lock, stop, deadline, [] { return false; });
        }
        if (stop.stop_requested())
            break;
        const Clock::time_point now = Clock::now();
        if (now - deadline > kMaxCatchUp)
            deadline = now;
        machine_.TickCountdowns();
        if (++tick % 2 == 0)
            machine_.Step();
    }
}
