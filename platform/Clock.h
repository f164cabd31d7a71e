#pragma once

// The time source behind every timed wait of the system (sleeps, events, the device lock, the
// retry timer). Production code uses the system clock; tests install a clock of their own so that
// a 10000 ms wait is checked without waiting.

#include "platform/WinTypes.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic milliseconds, for measuring waits.
    virtual std::int64_t NowMs() = 0;

    // Calendar time in whole seconds since 1970 (the C run-time's 64-bit time).
    virtual std::int64_t Time() = 0;

    // Waits on cv (lock held) until ready() holds, stop is requested or timeoutMs passed
    // (INFINITE: no limit). Returns ready() as it stands at the end.
    virtual bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock,
                         std::stop_token stop, DWORD timeoutMs, const std::function<bool()>& ready) = 0;
};

// The clock in use; the system clock unless a test installed another.
Clock& GetClock();

// Installs a clock for the whole process (nullptr restores the system clock). Install it before
// the threads that wait on it start; the caller keeps ownership.
void SetClock(Clock* clock);

} // namespace platform
