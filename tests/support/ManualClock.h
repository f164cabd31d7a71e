#pragma once

#include "PumpUntil.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <mutex>
#include <vector>

namespace testsupport {

// A clock whose time moves only when someone waits: a timed wait that is not satisfied at once
// advances the clock by its whole time-out and times out, so 10000 ms waits cost nothing. Each
// timed wait is recorded. Untimed waits wait for real (they end by notification or stop).
// Installs itself for the life of the object.
class ManualClock final : public platform::Clock {
public:
    ManualClock() { platform::SetClock(this); }
    ~ManualClock() override { platform::SetClock(nullptr); }

    std::int64_t NowMs() override { return nowMs_.load(); }
    std::int64_t Time() override { return epochSeconds_ + nowMs_.load() / 1000; }
    void AdvanceMs(std::int64_t ms) { nowMs_ += ms; }

    bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock,
                 std::stop_token stop, DWORD timeoutMs, const std::function<bool()>& ready) override
    {
        if (ready())
            return true;
        if (timeoutMs == 0xFFFFFFFFu)
            return cv.wait(lock, stop, ready);
        {
            std::lock_guard guard(mutex_);
            waits_.push_back(timeoutMs);
        }
        nowMs_ += timeoutMs;
        return ready();
    }

    std::vector<DWORD> Waits() const
    {
        std::lock_guard guard(mutex_);
        return waits_;
    }
    bool Waited(DWORD ms) const
    {
        for (DWORD w : Waits())
            if (w == ms)
                return true;
        return false;
    }

private:
    std::atomic<std::int64_t> nowMs_{0};
    const std::int64_t epochSeconds_ = 1700000000;
    mutable std::mutex mutex_;
    std::vector<DWORD> waits_;
};

} // namespace testsupport
