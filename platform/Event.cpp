#include "platform/Event.h"

#include "platform/Clock.h"
#include "platform/Thread.h"

namespace platform {

Event::Event(bool manualReset, bool initiallySet) : manualReset_(manualReset), set_(initiallySet) {}

void Event::Set()
{
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    if (manualReset_)
        cv_.notify_all();
    else
        cv_.notify_one();
}

void Event::Reset()
{
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool Event::IsSet() const
{
    std::lock_guard lock(mutex_);
    return set_;
}

bool Event::Wait(DWORD ms)
{
    const std::stop_token stop = CurrentStopToken();
    std::unique_lock lock(mutex_);
    // A timed wait cut short by a stop request returns the state of the event, and a set event
    // would read as a signal. A stopped caller always gets false, so a worker looping on Wait ends
    // even while its event stays set (and an auto-reset event keeps its signal for another).
    if (!GetClock().WaitFor(cv_, lock, stop, ms, [this] { return set_; }) || stop.stop_requested())
        return false;
    if (!manualReset_)
        set_ = false;
    return true;
}

} // namespace platform
