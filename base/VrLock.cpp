/*
 * Keeps one lock whose owner is recorded as a thread serial, with 0 meaning free. The mutex guards
 * the state only briefly, while the lock itself stays taken between calls. Both release functions
 * go through one check of the holder, and each change that may free the lock wakes waiters.
 */
#include "base/VrLock.h"

#include "platform/Clock.h"
#include "platform/Thread.h"

#include <condition_variable>
#include <mutex>

namespace VrLock {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable_any cv;
    bool setUp = false;
    std::uint64_t holder = 0; // 0 = free
};

State& state()
{
    static State s;
    return s;
}

void Release(std::uint64_t holder)
{
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        // The test for 0 keeps an empty serial from matching a free lock.
        if (holder == 0 || s.holder != holder)
            return;
        s.holder = 0;
    }
    s.cv.notify_one();
}

} // namespace

void SetUpLock()
{
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.setUp = true;
        s.holder = 0;
    }
    s.cv.notify_all();
}

int TryLock(int milliseconds)
{
    State& s = state();
    const std::stop_token stop = platform::CurrentStopToken();
    std::unique_lock lock(s.mutex);
    const DWORD timeout = milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0;
    // The lock is not recursive: a holder that calls again waits out its own time-out and gets 0.
    const bool free = platform::GetClock().WaitFor(s.cv, lock, stop, timeout,
                                                   [&] { return s.setUp && s.holder == 0; });
    // A worker that is being stopped starts no new conversation.
    if (!free || stop.stop_requested())
        return 0;
    s.holder = platform::CurrentThreadSerial();
    return 1;
}

void UnLock()
{
    Release(platform::CurrentThreadSerial());
}

void UnLockFor(std::uint64_t threadSerial)
{
    Release(threadSerial);
}

void CleanUpLock()
{
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.setUp = false;
        s.holder = 0;
    }
    // Woken waiters find setUp false and cannot take the lock.
    s.cv.notify_all();
}

bool IsLocked()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.holder != 0;
}

} // namespace VrLock
