/*
 * Decides when this master may send, from line events, send-path events and two deadlines: RT1 and
 * the enable window. Event calls and Advance lead into step, which runs the handler of the current
 * state and may pass on to a later one. The handlers read the parser's finished frame and the
 * exchange state, and set mayTransmit_, which LineFree reads. The send path reports a request as
 * built, then written, then its wait as ended.
 */
#include "fieldlink/HartLinkArbiter.h"

#include "fieldlink/FieldlinkLog.h"

#include <algorithm>

namespace {

// Emptiness is tested first because an empty optional compares less than a time and would win as
// the earliest.
void keepEarlier(std::optional<LinkTime>& earliest, std::optional<LinkTime> candidate)
{
    if (candidate && (!earliest || *candidate < *earliest))
        earliest = candidate;
}

} // namespace

void HartLinkArbiter::Reset()
{
    state_ = DEV_WATCHING;
    nextStep_.reset();
}

void HartLinkArbiter::OnDelimiter()
{
    rt1_.Stop();
    burstSeen_ = false;
    inFlight_ = false;
}

void HartLinkArbiter::OnFrameComplete(LinkTime now, HartRcvParser& parser)
{
    // Steps already due run first, at their own times, so the step for this frame starts from the
    // state they leave.
    Advance(now, parser);
    step(now, parser);
}

void HartLinkArbiter::OnRequestBuilt(LinkTime now, std::size_t frameLength)
{
    exchange_ = ExchangeState::Built;
    answerPending_ = false;
    foreignFrames_ = 0;
    enable_.Stop();
    // A 15-byte frame gives 10 * 15 + 305 = 455 ms, counted from building, not from writing.
    rt1_.Start(now, Rt1For(frameLength));
    inFlight_ = true;
}

void HartLinkArbiter::OnRequestWritten(LinkTime now, HartRcvParser& parser)
{
    // An answer processed before the writer got here keeps its Answered.
    if (exchange_ == ExchangeState::Built)
        exchange_ = ExchangeState::Written;
    Advance(now, parser);
    step(now, parser);
}

void HartLinkArbiter::OnWaitEnded(bool answered)
{
    // Without an answer both deadlines and the pending flag stay as they are, so RT1 can still run
    // out and enable the line.
    if (answered) {
        exchange_ = ExchangeState::Built;
        answerPending_ = false;
        foreignFrames_ = 0;
        rt1_.Stop();
        enable_.Stop();
    }
    inFlight_ = false;
}

bool HartLinkArbiter::LineFree(const HartRcvParser& parser) const
{
    if (mayTransmit_)
        return true;
    // A parser that is not inside a frame counts as idle.
    const BYTE state = parser.State();
    const bool parserIdle = state == RCV_IDLE || state == RCV_DONE;
    return burstPlus_ == 0 && parserIdle && !burstSeen_;
}

std::optional<LinkTime> HartLinkArbiter::NextDeadline() const
{
    std::optional<LinkTime> next = nextStep_;
    keepEarlier(next, rt1_.StepDue());
    keepEarlier(next, enable_.StepDue());
    return next;
}

bool HartLinkArbiter::Advance(LinkTime now, HartRcvParser& parser)
{
    bool stepped = false;
    for (;;) {
        const std::optional<LinkTime> due = NextDeadline();
        if (!due || *due > now)
            return stepped;
        stepped = true;
        // When both deadlines fall on the same time, both are marked and one step serves them.
        if (rt1_.StepDue() == due)
            rt1_.MarkStepped();
        if (enable_.StepDue() == due)
            enable_.MarkStepped();
        // The step gets the time it was due, not now: one due at 102 ms but run at 110 ms starts
        // its new deadlines from 102.
        step(*due, parser);
    }
}

void HartLinkArbiter::traceEntry(BYTE state, const char* text)
{
    if (traced_ == state)
        return;
    traced_ = state;
    FieldlinkLog().Write(5, "%s", text);
}

void HartLinkArbiter::step(LinkTime now, HartRcvParser& parser)
{
    // This step is the one a change back waited for.
    nextStep_.reset();
    bool changedBack = false;
    BYTE state = state_;
    if (state == DEV_WATCHING)
        state = stepWatching(now, parser);
    if (state == DEV_ENABLED) {
        state = stepEnabled(now);
        changedBack = state == DEV_WATCHING;
    }
    // A state just changed by stepEnabled can be handled here at once, so mayTransmit_ may rise
    // and fall within one step.
    if (state == DEV_USING) {
        state = stepUsing(now, parser);
        changedBack = state == DEV_WATCHING;
    }
    state_ = state;
    // A change back at 100 ms is followed up at 102 ms unless an event steps sooner.
    if (changedBack)
        nextStep_ = now + kStepPeriod;
}

BYTE HartLinkArbiter::stepWatching(LinkTime now, HartRcvParser& parser)
{
    mayTransmit_ = false;
    traceEntry(DEV_WATCHING, "gucDevState == DEV_WATCHING !!!");
    if (exchange_ == ExchangeState::Written && !answerPending_) {
        foreignFrames_ = 0;
        answerPending_ = true;
    }
    BYTE next = DEV_WATCHING;
    if (parser.State() == RCV_DONE) {
        FieldlinkLog().Write(5, "gucDevState == DEV_WATCHING RCV_DONE !!!");
        const BYTE type = parser.MsgType();
        if (type == MSG_BACK) {
            // Replaces whatever was left of RT1. Until it runs out or a new delimiter arrives,
            // burstSeen_ keeps LineFree false while mayTransmit_ is down.
            rt1_.Start(now, kBurstHoldOff);
            burstSeen_ = true;
            FieldlinkLog().Write(5, "gucRcvMsgType == MSG_BACK !!!");
        } else if (type == MSG_OBACK || type == MSG_OACK) {
            // The other master's turn ended: the line is ours.
            rt1_.Stop();
            enable_.Start(now, kEnableWindow);
            next = DEV_ENABLED;
            FieldlinkLog().Write(5, "gucDevState = DEV_ENABLED , MSG_OACK MSG_OACK !!!");
        }
        parser.SetIdle(true);
    }
    // Tested after the frame, so an RT1 restarted or stopped above is judged by its new setting.
    if (rt1_.Expired(now)) {
        FieldlinkLog().Write(5, "gucDevState = DEV_ENABLED , gsRt1Timer.bIsTimeout is %d !!!", 1);
        rt1_.Stop();
        enable_.Start(now, kEnableWindow);
        burstSeen_ = false;
        inFlight_ = false;
        next = DEV_ENABLED;
    }
    return next;
}

BYTE HartLinkArbiter::stepEnabled(LinkTime now)
{
    mayTransmit_ = true;
    traceEntry(DEV_ENABLED, "gucDevState == DEV_ENABLED !!!");
    if (exchange_ == ExchangeState::Written) {
        foreignFrames_ = 0;
        answerPending_ = true;
    }
    BYTE next = DEV_ENABLED;
    if (enable_.Expired(now))
        next = DEV_WATCHING;
    // Tested after the window's expiry, so a pending answer leads to DEV_USING even when the 20 ms
    // ran out in this same step.
    if (answerPending_ && foreignFrames_ < kForeignFrameLimit) {
        enable_.Stop();
        next = DEV_USING;
    }
    return next;
}

BYTE HartLinkArbiter::stepUsing(LinkTime now, HartRcvParser& parser)
{
    mayTransmit_ = false;
    traceEntry(DEV_USING, "gucDevState == DEV_USING !!!");
    BYTE next = DEV_USING;
    if (parser.State() == RCV_DONE) {
        // OnAnswered must have moved exchange_ on before the next step in DEV_WATCHING, which
        // would otherwise mark the answer pending again.
        if (parser.MsgType() == MSG_ACK)
            answerPending_ = false;
        else
            ++foreignFrames_;
        next = DEV_WATCHING;
        parser.SetIdle(false);
    }
    // RT1 stays run out, so the next step in DEV_WATCHING enables the line.
    if (rt1_.Expired(now)) {
        next = DEV_WATCHING;
        parser.SetIdle(false);
        inFlight_ = false;
    }
    return next;
}
