/*
 * Checks when characters leave the simulated line by reading times from a recording clock instead
 * of measuring real ones. Two tests drive a LineWriter directly, with a callback standing in for
 * the line. The PacedLoopTest cases go through a whole loop and its pty, then compare the sleeps
 * that the loop has left on the clock it shares with the test. Pacing starts switched on there, so
 * a case that wants to see only a fault's pauses switches it off before sending.
 */
#include "HartWire.h"
#include "RecordingClock.h"

#include "sim/HartConstants.h"
#include "sim/LineWriter.h"
#include "sim/Loop.h"

#include <gtest/gtest.h>

using namespace simtest;
using namespace std::chrono;

namespace {

// 11 bits at 1200 bit/s, in nanoseconds, from the number of characters.
nanoseconds expectedOffset(long long characters)
{
    // Multiplying before dividing rounds once for the whole offset: 1 character gives 9'166'666
    // ns, but 12 give exactly 110'000'000, where twelve rounded steps would fall 8 ns short.
    return nanoseconds(characters * 11LL * 1'000'000'000LL / 1200LL);
}

TEST(LineWriterPacing, EachCharacterIsWrittenWhenItHasCrossedTheLine)
{
    RecordingClock clock;
    std::vector<std::pair<hartsim::Clock::TimePoint, Bytes>> writes;
    hartsim::LineWriter writer(clock, [&](const std::uint8_t* b, std::size_t n) {
        writes.emplace_back(clock.now(), Bytes(b, b + n));
        return true;
    });
    writer.setPaced(true);
    const auto start = clock.now();
    const Bytes block{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(writer.send(block));
    ASSERT_EQ(writes.size(), block.size());
    for (std::size_t k = 0; k < block.size(); ++k) {
        EXPECT_EQ(writes[k].second, Bytes{block[k]});
        EXPECT_EQ(writes[k].first - start, expectedOffset(static_cast<long long>(k) + 1)) << k;
    }
    // 9.1667 ms per character, without drift over a long frame.
    EXPECT_EQ(expectedOffset(12), nanoseconds(110'000'000));

    // A second block queued while the line is still busy follows on without a gap.
    writes.clear();
    // start still marks the beginning of the first block, whose 12 characters have used the line
    // up to now, so these two bytes are due at 13 and 14.
    ASSERT_TRUE(writer.send({0xAA, 0xBB}));
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].first - start, expectedOffset(13));
    EXPECT_EQ(writes[1].first - start, expectedOffset(14));
}

TEST(LineWriterPacing, UnpacedBlockGoesOutInOneWriteWithoutSleeping)
{
    RecordingClock clock;
    int calls = 0;
    hartsim::LineWriter writer(clock, [&](const std::uint8_t*, std::size_t n) {
        ++calls;
        EXPECT_EQ(n, 5u);
        return true;
    });
    ASSERT_TRUE(writer.send({1, 2, 3, 4, 5}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(clock.sleeps().empty());
}

class PacedLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hartsim::LoopOptions options;
        options.pacing = true;
        options.clock = clock;
        loop = std::make_unique<hartsim::Loop>(options);
        hartsim::Device d;
        d.hartRevision = 5;
        d.responsePreambles = 5;
        loop->addDevice(d);
        loop->start();
        port = std::make_unique<PtyPort>(loop->ptyPath());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the cases use port
        // without checking it again.
        ASSERT_TRUE(port->ok());
    }

    std::shared_ptr<RecordingClock> clock = std::make_shared<RecordingClock>();
    // Declared between clock and port because members are destroyed in reverse order: the port
    // goes first, then the loop.
    std::unique_ptr<hartsim::Loop> loop;
    std::unique_ptr<PtyPort> port;
};

TEST_F(PacedLoopTest, AnswerFollowsElevenBitsPerCharacterAt1200Baud)
{
    ASSERT_TRUE(port->send(preambled(shortRequest(0, 0))));
    auto a = port->readAnswer();
    ASSERT_TRUE(a);
    ASSERT_TRUE(loop->waitProcessedFrames(1, seconds(5)));
    const std::size_t wireBytes = static_cast<std::size_t>(a->preambles) + a->bytes.size();
    EXPECT_EQ(wireBytes, 5u + 19u);
    const auto sleeps = clock->sleeps();
    ASSERT_EQ(sleeps.size(), wireBytes);
    // Each recorded sleep is a point in time, the moment a character is due. The test cannot see
    // when the answer began, so it steps back one character time from the first entry.
    const auto start = sleeps[0] - expectedOffset(1);
    for (std::size_t k = 0; k < sleeps.size(); ++k)
        EXPECT_EQ(sleeps[k] - start, expectedOffset(static_cast<long long>(k) + 1)) << k;
    EXPECT_EQ(sleeps.back() - start, nanoseconds(220'000'000)); // 24 characters = 220 ms
}

TEST_F(PacedLoopTest, SlowAnswerWaitsOnTheClockBeforeTheFirstCharacter)
{
    loop->setPacing(false);
    loop->addFault({hartsim::FaultKind::Slow, 0, -1, 750});
    // Read ahead of the request so that the whole 750 ms falls after it; with pacing off, the
    // fault's wait is the one sleep recorded.
    const auto before = clock->now();
    ASSERT_TRUE(port->send(preambled(shortRequest(0, 1))));
    ASSERT_TRUE(port->readAnswer());
    const auto sleeps = clock->sleeps();
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0] - before, milliseconds(750));
}

TEST_F(PacedLoopTest, PacingCanBeSwitchedOffAtRunTime)
{
    loop->setPacing(false);
    ASSERT_TRUE(port->send(preambled(shortRequest(0, 0))));
    ASSERT_TRUE(port->readAnswer());
    EXPECT_TRUE(clock->sleeps().empty());
}

TEST_F(PacedLoopTest, SplitAnswerPausesBetweenPiecesOnTheClock)
{
    loop->setPacing(false);
    loop->addFault({hartsim::FaultKind::Split, 0, -1, 8, 40});
    ASSERT_TRUE(port->send(preambled(shortRequest(0, 0))));
    auto a = port->readAnswer();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->checkOk());
    // 24 bytes in pieces of 8: two pauses of 40 ms.
    const auto sleeps = clock->sleeps();
    ASSERT_EQ(sleeps.size(), 2u);
    // The distance between the two recorded points is the length of the second pause, whatever the
    // time at which the answer began.
    EXPECT_EQ(sleeps[1] - sleeps[0], milliseconds(40));
}

} // namespace
