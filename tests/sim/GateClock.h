#pragma once

#include "sim/Clock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace simtest {

// A clock whose sleeps last until the test opens the gate, so a test can look at the line while
// the loop is paused between two writes, however loaded the machine is.
class GateClock : public hartsim::Clock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }

    void sleepUntil(TimePoint) override
    {
        std::unique_lock lock(mutex_);
        ++sleepers_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_ || interrupted_; });
        --sleepers_;
    }

    void interrupt() override
    {
        {
            std::lock_guard lock(mutex_);
            interrupted_ = true;
        }
        changed_.notify_all();
    }

    // True once the loop sleeps at the gate; false if it has not after `limit`.
    bool waitForSleeper(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return sleepers_ > 0; });
    }

    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int sleepers_ = 0;
    bool open_ = false;
    bool interrupted_ = false;
};

} // namespace simtest
