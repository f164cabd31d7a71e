// The retry rule, on its own and through WaitHartSendCmd.

#include "FakeLink.h"

#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrDevice.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

TEST(RetryRuleTest, RepeatCondition)
{
    // No single range of values fits this table: 0xFD, 0xFE, 0xFF, 0x0D and 0x8F are repeated,
    // while 0xFC and 0x0C right beside them are not.
    const struct {
        BYTE result;
        bool again;
    } cases[] = {{0xF0, false}, {0xFE, true}, {0xFD, true}, {0xFF, true}, {0xFC, false},
                 {0x0D, true},  {0x0C, false}, {0x00, false}, {0x8F, true}};
    for (const auto& c : cases)
        EXPECT_EQ(device::IsRetryResult(c.result), c.again) << int(c.result);
}

// Sends that give the queued results in turn, counting themselves.
struct Script {
    std::vector<BYTE> results;
    int calls = 0;
    // The index stops at the last entry, so {0xFE} gives 0xFE on every call. The list needs at
    // least one entry, or size() - 1 would wrap.
    BYTE operator()() { return results[std::min<std::size_t>(calls++, results.size() - 1)]; }
};

TEST(RetryRuleTest, StopsAtTheFirstAnswerOrTheSendLimit)
{
    const struct {
        std::vector<BYTE> results;
        int maxSends;
        int sends;
        BYTE last;
    } cases[] = {
        {{0xF0}, 3, 1, 0xF0},
        {{0xFE, 0xF0}, 3, 2, 0xF0},
        {{0xFE}, 3, 3, 0xFE},
        {{0xFD, 0xFF, 0xFE}, 3, 3, 0xFE},
        {{0xFC}, 3, 1, 0xFC},
        {{0xFE}, 1, 1, 0xFE},
        {{0xFE}, 5, 5, 0xFE},
    };
    for (const auto& c : cases) {
        Script script{c.results};
        int sends = 0;
        // std::ref keeps the calls counted in this script even if the sender is copied.
        EXPECT_EQ(device::SendWithRetry(std::ref(script), {c.maxSends, nullptr}, &sends), c.last);
        EXPECT_EQ(sends, c.sends);
        EXPECT_EQ(script.calls, c.sends);
    }
}

TEST(RetryRuleTest, WithoutCountLimitTheWindowEndsTheRepeats)
{
    testsupport::ManualClock clock;
    XTimer timer;
    timer.Begin(2);
    int sends = 0;
    // With maxSends 0 only the timer limits the repeats. The sends end at 0.5, 1.0, 1.5, 2.0, 2.5
    // and 3.0 s; at 2.5 s only 2 whole seconds have passed, so a sixth goes out.
    const BYTE last = device::SendWithRetry(
        [&] {
            clock.AdvanceMs(500); // each silent send costs half a second
            return BYTE{0xFE};
        },
        {0, &timer}, &sends);
    EXPECT_EQ(last, 0xFE);
    EXPECT_EQ(sends, 6) << "the window is over once more than 2 whole seconds passed";
}

TEST(RetryRuleTest, OtherConditionsCanBeGiven)
{
    // The default condition would repeat 0xFD; the one given here repeats 0xFE alone, so the
    // second entry stays unused.
    Script script{{0xFD, 0xFE}};
    int sends = 0;
    const BYTE last = device::SendWithRetry(
        std::ref(script), {3, nullptr, [](BYTE r) { return r == 0xFE; }}, &sends);
    EXPECT_EQ(last, 0xFD);
    EXPECT_EQ(sends, 1);
}

TEST(WaitHartSendCmdTest, ThreeSendsAtMostWithinTheWindow)
{
    FakeLink link;
    link.defaultResult = 0xFE;
    EXPECT_EQ(VrDevice::WaitHartSendCmd(1, 3, nullptr, 0), 0xFE);
    EXPECT_EQ(link.sends, 3);

    link.sends = 0;
    // 0xFF is repeated and 0xF0 ends the call, one send below the limit.
    link.QueueResults({0xFF, 0xF0});
    EXPECT_EQ(VrDevice::WaitHartSendCmd(1, 3, nullptr, 0), 0xF0);
    EXPECT_EQ(link.sends, 2);
}

} // namespace
