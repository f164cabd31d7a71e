#pragma once

#include "sim/Clock.h"

#include <mutex>
#include <vector>

namespace simtest {

// A clock that never sleeps: it jumps to each instant asked for and remembers it.
class RecordingClock : public hartsim::Clock {
public:
    TimePoint now() override
    {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void sleepUntil(TimePoint when) override
    {
        std::lock_guard lock(mutex_);
        sleeps_.push_back(when);
        if (when > now_)
            now_ = when;
    }
    std::vector<TimePoint> sleeps()
    {
        std::lock_guard lock(mutex_);
        return sleeps_;
    }
    void clearSleeps()
    {
        std::lock_guard lock(mutex_);
        sleeps_.clear();
    }

private:
    std::mutex mutex_;
    TimePoint now_{std::chrono::seconds(1000)};
    std::vector<TimePoint> sleeps_;
};

} // namespace simtest
