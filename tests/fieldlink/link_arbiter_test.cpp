// The link arbitration on its own: frames fed through the receive parser and requests made at
// times the test names, so every figure is checked to the millisecond without a clock.

#include "fieldlink/HartLinkArbiter.h"

#include "HartSlaveFrames.h"

#include <gtest/gtest.h>

using testsupport::HartSlaveFrame;

namespace {

constexpr std::array<BYTE, 5> kAddress{0x26, 0x06, 0x11, 0x22, 0x33};

// Tells the arbiter what the parser sees, as the link core does.
class ArbitratedLine : public HartRcvSink {
public:
    void OnDelimiter() override { arbiter.OnDelimiter(); }
    void OnFrame(HartRcvRecord& record) override
    {
        completed = true;
        if (record.msgType == MSG_ACK && answers)
            arbiter.OnAnswered();
    }

    // A frame from the line, received whole at ms (what fell due before has run by then).
    void Frame(const HartSlaveFrame& frame, long ms)
    {
        At(ms);
        for (BYTE b : frame.bytes()) {
            completed = false;
            parser.Feed(b);
            if (completed)
                arbiter.OnFrameComplete(LinkTime(ms), parser);
        }
    }
    // This master's request of length bytes, built and written at ms.
    void Request(std::size_t length, long ms)
    {
        At(ms);
        arbiter.OnRequestBuilt(LinkTime(ms), length);
        arbiter.OnRequestWritten(LinkTime(ms), parser);
    }
    void At(long ms) { arbiter.Advance(LinkTime(ms), parser); }
    BYTE StateAt(long ms)
    {
        At(ms);
        return arbiter.State();
    }

    HartLinkArbiter arbiter;
    HartRcvParser parser{*this};
    bool completed = false;
    bool answers = true; // an acknowledge answers the request (the core checks its address)
};

HartSlaveFrame toOtherMaster() { return HartSlaveFrame::LongAck(kAddress, 1).ToOtherMaster(); }

TEST(LinkArbiter, Rt1IsTenMillisecondsAFrameByteAndThreeHundredFive)
{
    for (const auto& [length, rt1] : {std::pair{11, 415}, {15, 455}, {270, 3005}}) {
        ArbitratedLine line;
        line.Request(length, 1000);
        EXPECT_EQ(line.arbiter.Rt1().At(), LinkTime(1000 + rt1)) << length;
        EXPECT_TRUE(line.arbiter.InFlight());
    }
}

TEST(LinkArbiter, AFrameHandingTheLineOverOpensATwentyMillisecondWindow)
{
    for (const HartSlaveFrame& frame : {toOtherMaster(), HartSlaveFrame::Burst(kAddress, 1).ToOtherMaster()}) {
        ArbitratedLine line;
        line.Frame(frame, 100);
        EXPECT_EQ(line.arbiter.State(), DEV_ENABLED) << "at once, in the step of the frame";
        EXPECT_TRUE(line.arbiter.MayTransmit());
        EXPECT_EQ(line.parser.State(), RCV_IDLE) << "the line is taken back after the frame";
        EXPECT_EQ(line.StateAt(119), DEV_ENABLED);
        EXPECT_EQ(line.StateAt(120), DEV_WATCHING);
        // A change back is handled one step later.
        line.At(121);
        EXPECT_TRUE(line.arbiter.MayTransmit());
        line.At(122);
        EXPECT_FALSE(line.arbiter.MayTransmit());
        EXPECT_FALSE(line.arbiter.NextDeadline().has_value()) << "nothing is due on a quiet line";
    }
}

TEST(LinkArbiter, ABurstFrameToThisMasterHoldsTheLineFor205Milliseconds)
{
    struct Case {
        const char* name;
        long nextFrameAt; // another burst frame, or none (0)
        long enabledAt;
    };
    const Case cases[] = {
        {"one burst frame", 0, 205},
        {"a second burst frame starts RT1 again", 150, 355},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArbitratedLine line;
        line.Frame(HartSlaveFrame::Burst(kAddress, 1), 0);
        EXPECT_TRUE(line.arbiter.BurstSeen());
        // A request that follows the burst frame at once waits for the hold-off.
        EXPECT_FALSE(line.arbiter.LineFree(line.parser));
        if (c.nextFrameAt)
            line.Frame(HartSlaveFrame::Burst(kAddress, 1), c.nextFrameAt);
        line.At(c.enabledAt - 1);
        EXPECT_FALSE(line.arbiter.MayTransmit());
        EXPECT_FALSE(line.arbiter.LineFree(line.parser));
        line.At(c.enabledAt);
        EXPECT_EQ(line.arbiter.State(), DEV_ENABLED);
        EXPECT_TRUE(line.arbiter.MayTransmit());
        EXPECT_FALSE(line.arbiter.BurstSeen());
        EXPECT_TRUE(line.arbiter.LineFree(line.parser));
    }
}

TEST(LinkArbiter, BurstPlusDecidesWhetherAQuietLineIsFree)
{
    for (int burstPlus : {0, 1}) {
        ArbitratedLine line;
        line.arbiter.SetBurstPlus(burstPlus);
        EXPECT_EQ(line.arbiter.LineFree(line.parser), burstPlus == 0);
        line.Frame(toOtherMaster(), 10);
        EXPECT_TRUE(line.arbiter.LineFree(line.parser)) << "this master's turn";
        // A frame begun on the line keeps the line busy.
        line.At(40);
        line.parser.Feed(0xFF);
        line.parser.Feed(0xFF);
        EXPECT_FALSE(line.arbiter.LineFree(line.parser));
    }
}

TEST(LinkArbiter, AnUnansweredFrameIsAwaitedAgainAfterRt1Runs)
{
    ArbitratedLine line;
    line.Request(11, 0);
    EXPECT_EQ(line.arbiter.State(), DEV_WATCHING);
    EXPECT_TRUE(line.arbiter.AnswerPending());
    EXPECT_EQ(line.StateAt(414), DEV_WATCHING);
    EXPECT_TRUE(line.arbiter.InFlight());
    // RT1 enables the line, and the pending answer takes it in the same step.
    EXPECT_EQ(line.StateAt(415), DEV_USING);
    EXPECT_FALSE(line.arbiter.InFlight());
    EXPECT_FALSE(line.arbiter.MayTransmit());
}

TEST(LinkArbiter, Rt1RunningOutInUsingWatchesForOneStepAndTakesTheLineAgain)
{
    ArbitratedLine line;
    line.Frame(toOtherMaster(), 0); // the line is this master's
    line.Request(11, 1);            // written in DEV_ENABLED: DEV_USING at once
    EXPECT_EQ(line.arbiter.State(), DEV_USING);
    EXPECT_EQ(line.StateAt(415), DEV_USING);
    EXPECT_EQ(line.StateAt(416), DEV_WATCHING);
    EXPECT_FALSE(line.arbiter.InFlight());
    EXPECT_EQ(line.StateAt(417), DEV_WATCHING);
    EXPECT_EQ(line.StateAt(418), DEV_USING) << "through DEV_ENABLED, the answer still pending";
}

TEST(LinkArbiter, TheAnswerOrAForeignFrameEndsTheWaitInUsing)
{
    struct Case {
        const char* name;
        HartSlaveFrame frame;
        bool pendingAfter;
        int foreignAfter;
    };
    const Case cases[] = {
        {"answer", HartSlaveFrame::LongAck(kAddress, 13), false, 0},
        {"foreign", toOtherMaster(), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArbitratedLine line;
        line.Frame(toOtherMaster(), 0);
        line.Request(15, 1);
        ASSERT_EQ(line.arbiter.State(), DEV_USING);
        line.Frame(c.frame, 200);
        EXPECT_EQ(line.arbiter.State(), DEV_WATCHING);
        EXPECT_EQ(line.arbiter.AnswerPending(), c.pendingAfter);
        EXPECT_EQ(line.arbiter.ForeignFrames(), c.foreignAfter);
        EXPECT_EQ(line.parser.State(), RCV_IDLE);
    }
}

// Three frames of others while an answer is pending keep it from the line: the answer was taken
// while the link watched, so it is still pending, and the others' frames are counted in DEV_USING.
TEST(LinkArbiter, ThreeForeignFramesKeepThePendingAnswerFromTheLine)
{
    for (int foreign : {2, 3}) {
        SCOPED_TRACE(foreign);
        ArbitratedLine line;
        line.Request(15, 0);
        line.Frame(HartSlaveFrame::LongAck(kAddress, 13), 5);
        ASSERT_EQ(line.arbiter.Exchange(), ExchangeState::Answered);
        ASSERT_TRUE(line.arbiter.AnswerPending());
        for (int k = 0; k < foreign; ++k) {
            line.Frame(toOtherMaster(), 10 + 20 * k); // the line is this master's...
            ASSERT_EQ(line.arbiter.State(), DEV_USING);
            line.Frame(toOtherMaster(), 11 + 20 * k); // ...and another frame ends the wait
        }
        ASSERT_EQ(line.arbiter.ForeignFrames(), foreign);
        line.Frame(toOtherMaster(), 100);
        if (foreign < 3) {
            EXPECT_EQ(line.arbiter.State(), DEV_USING);
            continue;
        }
        EXPECT_EQ(line.arbiter.State(), DEV_ENABLED);
        EXPECT_EQ(line.StateAt(119), DEV_ENABLED);
        EXPECT_EQ(line.StateAt(120), DEV_WATCHING);
    }
}

TEST(LinkArbiter, TheAnswerWaitEndingStopsTheDeadlines)
{
    for (bool answered : {false, true}) {
        ArbitratedLine line;
        line.Frame(toOtherMaster(), 0);
        line.arbiter.ClearMayTransmit();
        line.Request(15, 1);
        line.arbiter.OnWaitEnded(answered);
        EXPECT_FALSE(line.arbiter.InFlight());
        EXPECT_EQ(line.arbiter.Rt1().Running(), !answered);
        EXPECT_EQ(line.arbiter.Exchange(), answered ? ExchangeState::Built : ExchangeState::Written);
    }
}

} // namespace
