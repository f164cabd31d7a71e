#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// Turns a hang into a failure. A call that blocks forever (the UI thread joining a worker that
// never ends) cannot report anything itself, so a thread of the guard's own ends the test program
// with a message when the guarded scope has not been left within the limit. The limit only keeps
// a broken program from hanging; a sound one leaves the scope long before it.
class HangGuard {
public:
    HangGuard(std::string what, std::chrono::seconds limit)
        : what_(std::move(what)), thread_([this, limit] { watch(limit); })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard lock(mutex_);
            left_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    void watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, limit, [this] { return left_; }))
            return;
        std::fprintf(stderr, "HANG: %s did not return within %lld s\n", what_.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(3);
    }

    const std::string what_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool left_ = false;
    std::thread thread_;
};

} // namespace testsupport
