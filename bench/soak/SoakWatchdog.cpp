/*
 * Calls a callback from its own thread when a Begin is not followed by an End in time. Begin and
 * End change the shared state under the mutex and wake run, which sleeps until the deadline or a
 * change. The destructor sets quit_, wakes the thread and joins it.
 */
#include "SoakWatchdog.h"

SoakWatchdog::SoakWatchdog(std::function<void(const std::string&)> onHang)
    : onHang_(std::move(onHang)), thread_([this] { run(); })
{
}

SoakWatchdog::~SoakWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SoakWatchdog::Begin(std::string what, std::chrono::milliseconds limit)
{
    {
        std::lock_guard lock(mutex_);
        what_ = std::move(what);
        deadline_ = std::chrono::steady_clock::now() + limit;
        active_ = true;
    }
    changed_.notify_all();
}

void SoakWatchdog::End()
{
    {
        std::lock_guard lock(mutex_);
        active_ = false;
    }
    changed_.notify_all();
}

void SoakWatchdog::run()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!active_) {
            changed_.wait(lock);
            continue;
        }
        const auto deadline = deadline_;
        // A timeout counts only if the same transaction is still active: Begin or End may have run
        // before the wait got the mutex back.
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && active_ && deadline_ == deadline
            && !quit_) {
            const std::string what = what_;
            active_ = false;
            lock.unlock();
            onHang_(what);
            lock.lock();
        }
    }
}
