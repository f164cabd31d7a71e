#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace hartsim {

// Time as the simulator paces its writes and delays slow answers. Tests inject a clock that
// records the instants asked for and returns at once.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint now() = 0;
    virtual void sleepUntil(TimePoint when) = 0;
    // Ends current and later sleeps at once (the loop is stopping).
    virtual void interrupt() {}
};

class SteadyClock : public Clock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint when) override;
    void interrupt() override;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool interrupted_ = false;
};

} // namespace hartsim
