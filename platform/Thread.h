#pragma once

// Worker threads. No thread is ever killed: ending a worker means asking it to stop and joining
// it. The stop request of the running worker is kept as the thread's current stop token, and every
// blocking wait of the platform (Sleep, Event::Wait, the device lock, a cross-thread SendMessage)
// wakes when it is requested.

#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

namespace platform {

// The stop token of the calling thread: the one of its platform::Thread, else one that is never
// requested (the UI thread).
std::stop_token CurrentStopToken();

// For threads that platform::Thread did not start: makes waits on this thread honour a token.
void SetCurrentStopToken(std::stop_token token);

// True when the calling thread was asked to stop.
bool StopRequested();

// A number naming the calling thread, unique for the life of the process (never reused, unlike
// thread ids): the device lock records its holder with it.
std::uint64_t CurrentThreadSerial();

// Sleeps ms milliseconds on the platform clock. Returns false when a stop request cut it short.
bool Sleep(DWORD ms);

// One joinable worker at a time. Start, stop and join from one controlling thread (the owner);
// IsRunning may be asked from anywhere.
class Thread {
public:
    Thread() = default;
    ~Thread(); // asks a running worker to stop and joins it
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Runs body on a new thread. Returns false (and starts nothing) while a worker still runs;
    // a finished worker is joined first.
    bool Start(std::function<void()> body);

    // True from Start until body has returned or called FinishWork.
    bool IsRunning() const { return running_.load(std::memory_order_acquire); }

    // Called by a worker right before it posts its end notice: its work is over, so the owner,
    // once it has the notice, may start the next job at once (Start joins the worker, which only
    // has its return left) instead of finding it still running and dropping the start.
    static void FinishWork();

    // True while a started worker has not been joined yet.
    bool Joinable() const { return thread_.joinable(); }

    void RequestStop();

    // Waits for the worker to end. Does nothing when called on the worker itself.
    void Join();

    // RequestStop, then Join.
    void Stop();

    // CurrentThreadSerial() of the latest worker (0 before the first start).
    std::uint64_t Serial() const { return serial_.load(std::memory_order_acquire); }

private:
    std::jthread thread_;
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> serial_{0};
};

} // namespace platform
