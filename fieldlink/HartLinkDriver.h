#pragma once

// The link's one clock thread: it runs each deadline of the link arbitration (RT1, the enable
// window, the step after a change back) when it falls due, and sleeps while none is pending.
// Everything else the arbitration does happens on the thread that caused it (the reader after a
// frame, the sender after a write).

#include "fieldlink/HartLinkCore.h"

#include "platform/Thread.h"

#include <mutex>

class HartLinkDriver {
public:
    explicit HartLinkDriver(HartLinkCore& core) : core_(core) {}
    ~HartLinkDriver() { Stop(); }
    HartLinkDriver(const HartLinkDriver&) = delete;
    HartLinkDriver& operator=(const HartLinkDriver&) = delete;

    // Starts the thread unless it runs; any thread may call it.
    void Start()
    {
        std::lock_guard lock(controlMutex_);
        if (!thread_.IsRunning())
            thread_.Start([this] { core_.RunDeadlines(platform::CurrentStopToken()); });
    }
    void Stop()
    {
        std::lock_guard lock(controlMutex_);
        thread_.Stop();
    }
    bool Running() const { return thread_.IsRunning(); }

private:
    HartLinkCore& core_;
    std::mutex controlMutex_; // Start and Stop come from any thread; the worker has one owner
    platform::Thread thread_;
};
