/*
 * Serves callers in arrival order by ticket: Enter queues a number and sleeps until it stands
 * first and the turn is free, and Leave frees the turn for the next.
 */
#include "fieldlink/HartExchangeQueue.h"

#include "platform/Clock.h"
#include "platform/Thread.h"

#include <algorithm>

bool HartExchangeQueue::Enter(std::int64_t timeoutMs)
{
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    waiting_.push_back(ticket);
    const auto myTurn = [&] { return !taken_ && waiting_.front() == ticket; };
    // A negative timeout counts as 0.
    const bool entered = platform::GetClock().WaitFor(changed_, lock, platform::CurrentStopToken(),
                                                      static_cast<DWORD>(std::max<std::int64_t>(timeoutMs, 0)),
                                                      myTurn);
    if (!entered) {
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), ticket));
        // The caller behind may now be first.
        changed_.notify_all();
        return false;
    }
    waiting_.pop_front();
    taken_ = true;
    return true;
}

void HartExchangeQueue::Leave()
{
    {
        std::lock_guard lock(mutex_);
        taken_ = false;
    }
    // Wakes all, because a single woken caller might not stand first and would sleep again with
    // the turn left unused.
    changed_.notify_all();
}

std::size_t HartExchangeQueue::Waiting() const
{
    std::lock_guard lock(mutex_);
    return waiting_.size();
}
