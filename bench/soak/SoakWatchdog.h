#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Watches one transaction at a time from a thread of its own: when a transaction runs past its
// limit, onHang is called (from the watchdog's thread) with the transaction's description. A link
// that hangs never returns to the caller, so the hang must be reported from outside it.
class SoakWatchdog {
public:
    explicit SoakWatchdog(std::function<void(const std::string&)> onHang);
    ~SoakWatchdog();
    SoakWatchdog(const SoakWatchdog&) = delete;
    SoakWatchdog& operator=(const SoakWatchdog&) = delete;

    void Begin(std::string what, std::chrono::milliseconds limit);
    void End();

private:
    void run();

    std::function<void(const std::string&)> onHang_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool active_ = false;
    bool quit_ = false;
    std::string what_;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};
