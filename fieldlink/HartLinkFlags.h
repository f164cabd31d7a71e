#pragma once

// The flags that the send path, the receive path and the link timers share. Each is atomic; the
// transitions that must not meet the receive parser run under the core's receive lock.

#include "fieldlink/HartCountdown.h"

#include "platform/WinTypes.h"

#include <atomic>

enum class ExchangeState : BYTE {
    None,     // nothing built yet
    Built,    // a frame was built, or the last result was taken
    Written,  // the frame was handed to the port
    Answered, // the acknowledge to this request was processed
};

struct HartLinkFlags {
    std::atomic<ExchangeState> exchange{ExchangeState::None};
    std::atomic<bool> inFlight{false};      // a frame is out and its answer or time-out is pending
    std::atomic<bool> mayTransmit{false};   // set by the link state machine in DEV_ENABLED
    std::atomic<bool> burstSeen{false};
    std::atomic<bool> answerPending{false};
    std::atomic<BYTE> foreignFrames{0};
    std::atomic<int> burstPlus{0};          // [BurstPlus] status, read when the link is initialised
    HartCountdown rt1;                       // gsRt1Timer
    HartCountdown enable;                    // the 20-ms enable countdown
};
