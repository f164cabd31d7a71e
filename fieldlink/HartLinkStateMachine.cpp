/*
 * Follows the line through three states and publishes the right to send in flags.mayTransmit,
 * which stepEnabled sets and the other two states clear. Traffic arrives through the parser's
 * RCV_DONE state, which a handler consumes under the receive lock by setting the parser idle. Time
 * arrives through the two countdowns that TickCountdowns advances. Step takes stepMutex_ first and
 * the receive lock inside it, so code holding the receive lock must not call Reset.
 */
#include "fieldlink/HartLinkStateMachine.h"

#include "fieldlink/FieldlinkLog.h"

void HartLinkStateMachine::TickCountdowns()
{
    HartLinkFlags& flags = core_.Flags();
    flags.enable.Tick();
    flags.rt1.Tick();
}

void HartLinkStateMachine::Reset()
{
    std::lock_guard lock(stepMutex_);
    state_.store(DEV_WATCHING);
}

void HartLinkStateMachine::traceEntry(BYTE state, const char* text)
{
    // 0xFF equals no state, so the first entry is logged; afterwards a state that repeats every 2
    // ms is logged once.
    if (traced_ == state)
        return;
    traced_ = state;
    FieldlinkLog().Write(5, "%s", text);
}

void HartLinkStateMachine::Step()
{
    std::lock_guard lock(stepMutex_);
    // A change to a later state is handled in the same step, a change back in the next one.
    BYTE state = state_.load();
    // The tests run in state order, so one step can pass from DEV_WATCHING through DEV_ENABLED to
    // DEV_USING when a written request waits and the other master's frame ends.
    if (state == DEV_WATCHING)
        state = stepWatching();
    if (state == DEV_ENABLED)
        state = stepEnabled();
    if (state == DEV_USING)
        state = stepUsing();
    state_.store(state);
}

BYTE HartLinkStateMachine::stepWatching()
{
    HartLinkFlags& flags = core_.Flags();
    flags.mayTransmit.store(false);
    traceEntry(DEV_WATCHING, "gucDevState == DEV_WATCHING !!!");
    if (flags.exchange.load() == ExchangeState::Written && !flags.answerPending.load()) {
        flags.foreignFrames.store(0);
        flags.answerPending.store(true);
    }
    BYTE next = DEV_WATCHING;
    // Under the receive lock: the reader cannot begin a frame between the test and the clearing.
    core_.WithParser([&](HartRcvParser& parser) {
        // This return leaves only the lambda; the rt1 test below still runs.
        if (parser.State() != RCV_DONE)
            return;
        FieldlinkLog().Write(5, "gucDevState == DEV_WATCHING RCV_DONE !!!");
        const BYTE type = parser.MsgType();
        if (type == MSG_BACK) {
            flags.rt1.Start(kBurstHoldOffMs);
            flags.burstSeen.store(true);
            FieldlinkLog().Write(5, "gucRcvMsgType == MSG_BACK !!!");
        } else if (type == MSG_OBACK || type == MSG_OACK) {
            // The other master's turn ended: the line is ours.
            flags.rt1.Stop();
            flags.enable.Start(kEnableWindowMs);
            next = DEV_ENABLED;
            FieldlinkLog().Write(5, "gucDevState = DEV_ENABLED , MSG_OACK MSG_OACK !!!");
        }
        // Consumes the frame whatever its type; left in RCV_DONE it would be handled again 2 ms
        // later.
        parser.SetIdle(true);
    });
    if (flags.rt1.Expired()) {
        FieldlinkLog().Write(5, "gucDevState = DEV_ENABLED , gsRt1Timer.bIsTimeout is %d !!!", 1);
        flags.rt1.Stop();
        flags.enable.Start(kEnableWindowMs);
        flags.burstSeen.store(false);
        flags.inFlight.store(false);
        next = DEV_ENABLED;
    }
    return next;
}

BYTE HartLinkStateMachine::stepEnabled()
{
    HartLinkFlags& flags = core_.Flags();
    flags.mayTransmit.store(true);
    traceEntry(DEV_ENABLED, "gucDevState == DEV_ENABLED !!!");
    if (flags.exchange.load() == ExchangeState::Written) {
        flags.foreignFrames.store(0);
        flags.answerPending.store(true);
    }
    BYTE next = DEV_ENABLED;
    if (flags.enable.Expired())
        next = DEV_WATCHING;
    // Tested after the expiry so that a pending answer wins: with both true the next state is
    // DEV_USING, not DEV_WATCHING.
    if (flags.answerPending.load() && flags.foreignFrames.load() < kForeignFrameLimit) {
        flags.enable.Stop();
        next = DEV_USING;
    }
    return next;
}

BYTE HartLinkStateMachine::stepUsing()
{
    HartLinkFlags& flags = core_.Flags();
    flags.mayTransmit.store(false);
    traceEntry(DEV_USING, "gucDevState == DEV_USING !!!");
    BYTE next = DEV_USING;
    core_.WithParser([&](HartRcvParser& parser) {
        if (parser.State() == RCV_DONE) {
            // An acknowledge to this master settles the request. Another type leaves answerPending
            // set, so the machine can come back to DEV_USING once the line is enabled again.
            if (parser.MsgType() == MSG_ACK)
                flags.answerPending.store(false);
            else
                flags.foreignFrames.fetch_add(1);
            next = DEV_WATCHING;
            parser.SetIdle(false);
        }
        // The expiry flag stays set, so the next step in DEV_WATCHING enables the line.
        if (flags.rt1.Expired()) {
            next = DEV_WATCHING;
            parser.SetIdle(false);
            flags.inFlight.store(false);
        }
    });
    return next;
}
