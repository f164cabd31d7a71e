// The link state machine, stepped by hand: each TickCountdowns() is one millisecond.

#include "fieldlink/HartLinkStateMachine.h"

#include "LinkCoreFixture.h"

using testsupport::HartSlaveFrame;

namespace {

// No timer thread runs here: the machine moves only when a test ticks or steps it, which makes
// every millisecond exact.
class LinkStateMachineTest : public linktest::LinkCoreTest {
protected:
    // Runs ms milliseconds of the link timer: the countdowns every 1 ms, a step every 2 ms.
    void Run(int ms)
    {
        // Counting from 1 puts the steps on even milliseconds, after that millisecond's countdown,
        // so a timer that reaches zero there is seen at once. One that runs out on an odd
        // millisecond is seen one millisecond later.
        for (int i = 1; i <= ms; ++i) {
            machine.TickCountdowns();
            if (i % 2 == 0)
                machine.Step();
        }
    }
    // Tests also write through this reference, to set up a state without playing the whole
    // exchange that leads to it.
    HartLinkFlags& flags() { return core.Flags(); }

    HartLinkStateMachine machine{core};
};

TEST_F(LinkStateMachineTest, AFrameHandingTheLineOverOpensATwentyMillisecondWindow)
{
    for (const auto& frame : {HartSlaveFrame::LongAck(linktest::kAddress, 1).ToOtherMaster(),
                              HartSlaveFrame::Burst(linktest::kAddress, 1).ToOtherMaster()}) {
        // The first frame's pass ends in DEV_WATCHING with its window used up, so the second needs
        // a fresh start.
        machine.Reset();
        Feed(frame.bytes());
        ASSERT_EQ(core.ParserState(), RCV_DONE);
        machine.Step();
        EXPECT_EQ(machine.State(), DEV_ENABLED);
        EXPECT_TRUE(flags().mayTransmit.load());
        EXPECT_EQ(core.ParserState(), RCV_IDLE) << "the line is taken back after the frame";
        // Nine steps pass with 2 ms of the window left. The next two countdowns use them up, and
        // the tenth step sees the end.
        Run(18);
        EXPECT_EQ(machine.State(), DEV_ENABLED);
        Run(2);
        EXPECT_EQ(machine.State(), DEV_WATCHING);
        machine.Step();
        EXPECT_FALSE(flags().mayTransmit.load());
    }
}

TEST_F(LinkStateMachineTest, ABurstFrameToThisMasterHoldsTheLineFor205Milliseconds)
{
    Feed(HartSlaveFrame::Burst(linktest::kAddress, 1).bytes());
    machine.Step();
    EXPECT_EQ(machine.State(), DEV_WATCHING);
    EXPECT_TRUE(flags().burstSeen.load());
    // No countdown has run since the step, so the full hold-off is still there.
    EXPECT_EQ(flags().rt1.Remaining(), 205);
    Run(204);
    EXPECT_FALSE(flags().mayTransmit.load());
    // After 204 ms one is left. It runs out on the first of these two milliseconds, which has no
    // step, so the line is enabled on the second, 206 ms after the frame.
    Run(2);
    EXPECT_EQ(machine.State(), DEV_ENABLED);
    EXPECT_TRUE(flags().mayTransmit.load());
    EXPECT_FALSE(flags().burstSeen.load());
}

TEST_F(LinkStateMachineTest, AnUnansweredFrameIsAwaitedAgainAfterRt1Runs)
{
    Request(13);
    // Read back instead of written as a number, so that the runs below fit whatever length the
    // request started.
    const int rt1 = flags().rt1.Remaining();
    EXPECT_GT(rt1, 305);
    machine.Step();
    EXPECT_TRUE(flags().answerPending.load());
    EXPECT_EQ(machine.State(), DEV_WATCHING);
    // Stopping 2 ms short works for odd and even lengths alike: the next Run(2) reaches zero on
    // its second countdown, just before its only step.
    Run(rt1 - 2);
    EXPECT_EQ(machine.State(), DEV_WATCHING);
    Run(2);
    // Rt1 expiry enables the line, and the pending answer takes it at once in the same step.
    EXPECT_EQ(machine.State(), DEV_USING);
    EXPECT_FALSE(flags().inFlight.load());
    EXPECT_FALSE(flags().mayTransmit.load());
}

TEST_F(LinkStateMachineTest, TheAnswerOrAForeignFrameEndsTheWaitInUsing)
{
    struct Case {
        const char* name;
        HartSlaveFrame frame;
        bool pendingAfter;
        int foreignAfter;
    };
    // Both frames end the wait, but only the answer clears the pending flag. The foreign one
    // leaves it set and raises the count from 0 to 1.
    const Case cases[] = {
        {"answer", HartSlaveFrame::LongAck(linktest::kAddress, 13), false, 0},
        {"foreign", HartSlaveFrame::LongAck(linktest::kAddress, 13).ToOtherMaster(), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine.Reset();
        Request(13);
        machine.Step();
        // Cuts the wait to 1 ms, so that a single step brings the machine to DEV_USING.
        flags().rt1.Start(1);
        Run(2);
        ASSERT_EQ(machine.State(), DEV_USING);
        Feed(c.frame.bytes());
        machine.Step();
        EXPECT_EQ(machine.State(), DEV_WATCHING);
        EXPECT_EQ(flags().answerPending.load(), c.pendingAfter);
        EXPECT_EQ(flags().foreignFrames.load(), c.foreignAfter);
        EXPECT_EQ(core.ParserState(), RCV_IDLE);
    }
}

TEST_F(LinkStateMachineTest, ThreeForeignFramesKeepThePendingAnswerFromTheLine)
{
    // Two and three stand on either side of the limit: with two the pending answer still takes the
    // line in the same step, with three it has to leave it.
    for (BYTE foreign : {BYTE{2}, BYTE{3}}) {
        machine.Reset();
        flags().exchange.store(ExchangeState::Built);
        flags().answerPending.store(true);
        flags().foreignFrames.store(foreign);
        Feed(HartSlaveFrame::LongAck(linktest::kAddress, 1).ToOtherMaster().bytes());
        machine.Step();
        if (foreign < 3) {
            EXPECT_EQ(machine.State(), DEV_USING);
            continue;
        }
        EXPECT_EQ(machine.State(), DEV_ENABLED);
        // With the answer held back, the window runs its full 20 ms as if nothing were pending.
        Run(20);
        EXPECT_EQ(machine.State(), DEV_WATCHING);
    }
}

TEST_F(LinkStateMachineTest, AStepNeverCutsAFrameTheReaderHasBegun)
{
    Request(13);
    const testsupport::Bytes answer = HartSlaveFrame::LongAck(linktest::kAddress, 13).bytes();
    // The second part is the size minus this half, so an odd length loses no byte.
    const std::size_t half = answer.size() / 2;
    core.Feed(answer.data(), half);
    // If either step reset the parser here, the second half would arrive without its start and no
    // answer would be counted.
    machine.Step();
    machine.Step();
    core.Feed(answer.data() + half, answer.size() - half);
    EXPECT_EQ(observer.answers, 1);
}

} // namespace
