#pragma once

// The periodic link timer: one thread of the library that runs the 1-ms countdowns and, every
// second millisecond, one step of the link state machine. It keeps absolute deadlines on the
// steady clock, so late wake-ups are caught up instead of stretching the countdowns.

#include "fieldlink/HartLinkStateMachine.h"

#include "platform/Thread.h"

#include <mutex>

class HartLinkTimer {
public:
    explicit HartLinkTimer(HartLinkStateMachine& machine) : machine_(machine) {}
    ~HartLinkTimer() { Stop(); }
    HartLinkTimer(const HartLinkTimer&) = delete;
    HartLinkTimer& operator=(const HartLinkTimer&) = delete;

    // Starts the thread unless it runs; any thread may call it.
    void Start();
    void Stop();
    bool Running() const { return thread_.IsRunning(); }

private:
    void run();

    HartLinkStateMachine& machine_;
    std::mutex controlMutex_; // Start and Stop come from any thread; the worker has one owner
    platform::Thread thread_;
};
