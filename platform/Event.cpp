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
    std::unique_lock lock(mutex_);
    if (!GetClock().WaitFor(cv_, lock, CurrentStopToken(), ms, [this] { return set_; }))
        return false;
    if (!manualReset_)
        set_ = false;
    return true;
}

} // namespace platform
