#pragma once

// The link state machine of a two-master loop with burst devices: it follows the traffic and
// decides when this master may start a frame. The 1-ms step runs the countdowns, the 2-ms step
// one state transition; both are driven by the link timer thread, or by a test.

#include "fieldlink/HartLinkCore.h"

#include <atomic>
#include <mutex>

enum : BYTE {
    DEV_WATCHING = 0, // listening; no transmission
    DEV_ENABLED = 1,  // this master may transmit
    DEV_USING = 2,    // this master's frame is on the line and its answer is awaited
};

class HartLinkStateMachine {
public:
    static constexpr std::int32_t kBurstHoldOffMs = 205;
    static constexpr std::int32_t kEnableWindowMs = 20;
    static constexpr BYTE kForeignFrameLimit = 3;

    explicit HartLinkStateMachine(HartLinkCore& core) : core_(core) {}

    // One millisecond passed: the enable countdown, then gsRt1Timer.
    void TickCountdowns();
    // One step of the link state machine (every 2 ms).
    void Step();
    // Back to DEV_WATCHING, as link initialisation leaves it.
    void Reset();

    BYTE State() const { return state_.load(); }

private:
    BYTE stepWatching();
    BYTE stepEnabled();
    BYTE stepUsing();
    void traceEntry(BYTE state, const char* text);

    HartLinkCore& core_;
    std::mutex stepMutex_; // a step and a reset never overlap
    std::atomic<BYTE> state_{DEV_WATCHING};
    BYTE traced_ = 0xFF; // the state whose entry was last traced
};
