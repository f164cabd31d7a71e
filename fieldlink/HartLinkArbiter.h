#pragma once

// The link arbitration of a two-master loop with burst devices, without threads, port or clock:
// it is told what happens on the line and in the send path, and what time it is, and decides when
// this master may start a frame. Steps run when something happens (a frame completes, a request
// is written) and when a deadline falls due, never periodically: an idle link costs nothing.
// Within a step the states are handled in the order DEV_WATCHING, DEV_ENABLED, DEV_USING; a
// change to a later state is handled in the same step, a change back in the next one, one step
// period later. The caller serialises every call (the link core's lock).

#include "fieldlink/HartLinkDeadline.h"
#include "fieldlink/HartRcvParser.h"

#include "platform/WinTypes.h"

#include <cstddef>
#include <optional>

enum : BYTE {
    DEV_WATCHING = 0, // listening; no transmission
    DEV_ENABLED = 1,  // this master may transmit
    DEV_USING = 2,    // this master's frame is on the line and its answer is awaited
};

enum class ExchangeState : BYTE {
    None,     // nothing built yet
    Built,    // a frame was built, or the last result was taken
    Written,  // the frame was handed to the port
    Answered, // the acknowledge to this request was processed
};

class HartLinkArbiter {
public:
    static constexpr LinkTime kStepPeriod{2};
    static constexpr LinkTime kBurstHoldOff{205};
    static constexpr LinkTime kEnableWindow{20};
    static constexpr BYTE kForeignFrameLimit = 3;
    // RT1: 10 ms per frame byte plus 305 ms.
    static LinkTime Rt1For(std::size_t frameLength) { return LinkTime(10 * static_cast<long>(frameLength) + 305); }

    // Link initialisation: back to DEV_WATCHING.
    void Reset();
    // [BurstPlus] status: 0 lets a request go whenever the line is quiet.
    void SetBurstPlus(int status) { burstPlus_ = status; }

    // --- the line ---
    // The receive parser accepted a delimiter: a frame is on the line.
    void OnDelimiter();
    // The receive parser completed a frame (it is in RCV_DONE): one step now.
    void OnFrameComplete(LinkTime now, HartRcvParser& parser);

    // --- the send path ---
    void OnRequestBuilt(LinkTime now, std::size_t frameLength);
    // The frame was handed to the port: one step now.
    void OnRequestWritten(LinkTime now, HartRcvParser& parser);
    void OnAnswered() { exchange_ = ExchangeState::Answered; }
    // The wait for the answer ended, with the answer or without.
    void OnWaitEnded(bool answered);
    void ClearMayTransmit() { mayTransmit_ = false; }

    // --- time ---
    // Runs, each at its own time, every step that fell due up to now; true when any ran.
    bool Advance(LinkTime now, HartRcvParser& parser);
    // When the next step falls due; none while nothing is pending.
    std::optional<LinkTime> NextDeadline() const;

    // Whether a request may start: this master may transmit, or with [BurstPlus] status 0 no frame
    // is being received and no burst frame is being waited out.
    bool LineFree(const HartRcvParser& parser) const;

    BYTE State() const { return state_; }
    ExchangeState Exchange() const { return exchange_; }
    bool MayTransmit() const { return mayTransmit_; }
    bool InFlight() const { return inFlight_; }
    bool BurstSeen() const { return burstSeen_; }
    bool AnswerPending() const { return answerPending_; }
    BYTE ForeignFrames() const { return foreignFrames_; }
    int BurstPlus() const { return burstPlus_; }
    const HartLinkDeadline& Rt1() const { return rt1_; }
    const HartLinkDeadline& EnableWindow() const { return enable_; }

private:
    void step(LinkTime now, HartRcvParser& parser);
    BYTE stepWatching(LinkTime now, HartRcvParser& parser);
    BYTE stepEnabled(LinkTime now);
    BYTE stepUsing(LinkTime now, HartRcvParser& parser);
    void traceEntry(BYTE state, const char* text);

    BYTE state_ = DEV_WATCHING;
    BYTE traced_ = 0xFF; // the state whose entry was last traced
    ExchangeState exchange_ = ExchangeState::None;
    bool mayTransmit_ = false;
    bool inFlight_ = false;      // a frame is out and its answer or time-out is pending
    bool burstSeen_ = false;
    bool answerPending_ = false;
    BYTE foreignFrames_ = 0;
    int burstPlus_ = 0;
    HartLinkDeadline rt1_;       // gsRt1Timer
    HartLinkDeadline enable_;    // the 20-ms enable window
    std::optional<LinkTime> nextStep_; // the step after a change back
};
