/*
 * Sleeps on a condition variable until the given instant or an interrupt, whose flag is never
 * cleared again.
 */
#include "sim/Clock.h"

namespace hartsim {

void SteadyClock::sleepUntil(TimePoint when)
{
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, when, [this] { return interrupted_; });
}

void SteadyClock::interrupt()
{
    {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    wake_.notify_all();
}

} // namespace hartsim
