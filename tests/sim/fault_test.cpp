/*
 * Puts fault rules into a running loop and checks what a master then sees on the pty: damaged,
 * shortened, delayed, split or missing answers. Most tests share a loop of two devices at polling
 * addresses 0 and 1, so a fault on one can be held against the behaviour of the other. The split
 * test builds its own loop, because it needs a clock it can hold still. The last test damages the
 * request instead of the answer.
 */
#include "GateClock.h"
#include "HartWire.h"

#include "sim/HartConstants.h"
#include "sim/Loop.h"

#include <gtest/gtest.h>

using namespace simtest;
using hartsim::FaultKind;
using hartsim::FaultRule;

namespace {

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hartsim::Device a;
        a.hartRevision = 7;
        a.pollingAddress = 0;
        a.deviceId = 0x111111;
        a.responsePreambles = 5;
        // The second device differs only in polling address and identifier, so both give identity
        // answers of the same length and one can serve as the measure for the other.
        hartsim::Device b = a;
        b.pollingAddress = 1;
        b.deviceId = 0x222222;
        first = loop.addDevice(a);
        second = loop.addDevice(b);
        loop.start();
        port = std::make_unique<PtyPort>(loop.ptyPath());
        ASSERT_TRUE(port->ok());
    }

    // A clean answer of the other device, to compare the faulty one with.
    Answer healthy(std::uint8_t command, const Bytes& data = {})
    {
        // Asks the device at polling address 1. Several tests aim their fault at that very device
        // and use this simply to send and read. If no answer comes, an empty Answer is returned
        // and the caller's checks have to catch it.
        EXPECT_TRUE(port->send(preambled(shortRequest(1, command, data))));
        return port->readAnswer().value_or(Answer{});
    }

    hartsim::Loop loop;
    int first = 0, second = 0;
    std::unique_ptr<PtyPort> port;
};

// A rule and its visible effect. Where expectData is false the answer must carry no data at all,
// and dataBytesMissing then plays no part.
struct ReplyFaultCase {
    const char* name;
    FaultRule rule;
    std::uint8_t expectedCode;
    bool expectData;
    bool expectCheckOk;
    int dataBytesMissing;
};

TEST_F(FaultTest, ReplyShapingFaultsAreSeenOnTheWire)
{
    // The values of a rule stand in the order kind, device, command, value, delay, count, data
    // flag, and -1 leaves one open. For the code faults the value is the code sent; busy has none
    // here and gives 32.
    const ReplyFaultCase cases[] = {
        {"bad check byte", {FaultKind::BadCheck, 0}, 0, true, false, 0},
        {"communication error", {FaultKind::CommError, 0, -1, 0x82}, 0x82, false, true, 0},
        {"busy", {FaultKind::Busy, 0}, 32, false, true, 0},
        {"response code", {FaultKind::ResponseCode, 0, -1, 16}, 16, false, true, 0},
        {"response code with data", {FaultKind::ResponseCode, 0, -1, 8, -1, -1, true}, 8, true, true, 0},
        {"short data", {FaultKind::ShortData, 0, -1, 3}, 0, true, true, 3},
    };
    // Taken before the first fault is added, so its data length is that of an undisturbed answer.
    const Answer reference = healthy(0);
    for (const auto& c : cases) {
        const int id = loop.addFault(c.rule);
        ASSERT_TRUE(port->send(preambled(shortRequest(0, 0))));
        auto a = port->readAnswer();
        // Removed within the round, or the next case would meet two faults at once.
        loop.removeFault(id);
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->checkOk(), c.expectCheckOk) << c.name;
        EXPECT_EQ(a->code(), c.expectedCode) << c.name;
        const std::size_t full = reference.data().size();
        // For the short answer the length must be the full one less 3; a fault without data must
        // give 0.
        EXPECT_EQ(a->data().size(), c.expectData ? full - static_cast<std::size_t>(c.dataBytesMissing) : 0u)
            << c.name;
        // A communication error takes the place of the response code, and the status byte beside
        // it is then 0.
        if (c.rule.kind == FaultKind::CommError) {
            EXPECT_EQ(a->status(), 0) << c.name;
        }
    }
}

TEST_F(FaultTest, SilentDeviceSendsNothingWhileOthersAnswer)
{
    loop.addFault({FaultKind::NoAnswer, first});
    ASSERT_TRUE(port->send(preambled(shortRequest(0, 0))));
    // The frame is counted even though it gets no answer, which gives the test a moment after
    // which silence means something.
    ASSERT_TRUE(loop.waitProcessedFrames(1, std::chrono::seconds(5)));
    EXPECT_TRUE(port->pending().empty());
    EXPECT_EQ(healthy(0).code(), 0);
}

TEST_F(FaultTest, FaultLimitedByCommandAndCount)
{
    // Any device, command 1 only, twice: command 0 in between neither meets the fault nor uses up
    // its count.
    loop.addFault({FaultKind::Busy, -1, 1, -1, -1, 2});
    EXPECT_EQ(healthy(0).code(), 0);  // other command
    EXPECT_EQ(healthy(1).code(), 32); // 1st
    EXPECT_EQ(healthy(1).code(), 32); // 2nd
    EXPECT_EQ(healthy(1).code(), 0);  // used up
    EXPECT_TRUE(loop.faults().empty());
}

TEST_F(FaultTest, BusyLeavesTheStateAlone)
{
    loop.addFault({FaultKind::Busy, second, 19});
    // Without the fault this would write the final assembly number 9; the busy answer must come
    // before anything is stored.
    EXPECT_EQ(healthy(19, {0, 0, 9}).code(), 32);
    EXPECT_EQ(loop.device(second).finalAssemblyNumber, 0u);
}

TEST_F(FaultTest, NoiseBytesComeBeforeTheAnswer)
{
    loop.addFault({FaultKind::Noise, second, -1, 6});
    const Answer a = healthy(0);
    // The six bytes are collected as skipped before the frame begins, so they do not disturb the
    // check byte.
    EXPECT_EQ(a.skipped.size(), 6u);
    EXPECT_TRUE(a.checkOk());
    EXPECT_EQ(a.code(), 0);
}

TEST(FaultSplit, SplitAnswerArrivesInSeveralWrites)
{
    // The loop pauses on the clock between pieces; the gate holds it there until the first piece
    // has been looked at, so the piece is seen alone however late this thread gets to run.
    auto gate = std::make_shared<GateClock>();
    hartsim::LoopOptions options;
    options.clock = gate;
    hartsim::Loop loop(options);
    hartsim::Device d;
    d.hartRevision = 7;
    d.pollingAddress = 1;
    d.responsePreambles = 5;
    const int device = loop.addDevice(d);
    // Value 4 is the length of a piece and 1 the pause between pieces. The answer has five
    // preambles, so the first cut falls inside them.
    loop.addFault({FaultKind::Split, device, -1, 4, 1});
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());

    ASSERT_TRUE(port.send(preambled(shortRequest(1, 0))));
    // Once the loop is asleep on the gate, the first piece has been written and the second cannot
    // follow until the gate opens.
    ASSERT_TRUE(gate->waitForSleeper(std::chrono::seconds(5)));
    Bytes first;
    // The four bytes may arrive in more than one read, so they are gathered until complete.
    while (first.size() < 4) {
        pollfd p{port.fd(), POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 5000), 0);
        const Bytes more = port.pending();
        first.insert(first.end(), more.begin(), more.end());
    }
    // Comparing the whole content also shows that nothing beyond the first piece has slipped
    // through.
    EXPECT_EQ(first, (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    gate->open();

    // The rest is the same answer, intact, after the fifth preamble: FF, delimiter, address,
    // command, byte count, data, check.
    Bytes rest;
    // The byte count is at index 4, so it may be read only once five bytes are there. The whole is
    // those five, the counted bytes and the check: a count of 10 makes 16.
    auto complete = [&] { return rest.size() >= 5 && rest.size() >= 6u + rest[4]; };
    while (!complete()) {
        pollfd p{port.fd(), POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 5000), 0) << rest.size() << " bytes after the first piece";
        const Bytes more = port.pending();
        rest.insert(rest.end(), more.begin(), more.end());
    }
    ASSERT_TRUE(loop.waitProcessedFrames(1, std::chrono::seconds(5)));
    EXPECT_EQ(rest.size(), 6u + rest[4]);
    EXPECT_EQ(rest[0], 0xFF);
    EXPECT_EQ(rest[1], 0x06);
    // The check byte is the exclusive or of the bytes from the delimiter on, so including it gives
    // 0. The preamble at index 0 is left out.
    EXPECT_EQ(xorOf(Bytes(rest.begin() + 1, rest.end())), 0);
    const auto entries = loop.log().entries();
    EXPECT_NE(entries.back().note.find("split"), std::string::npos);
}

TEST_F(FaultTest, SlowAnswerStillArrivesIntact)
{
    loop.addFault({FaultKind::Slow, second, -1, 30});
    const Answer a = healthy(0);
    EXPECT_TRUE(a.checkOk());
    EXPECT_EQ(a.code(), 0);
}

TEST_F(FaultTest, WrongCheckByteFromTheMasterGetsACommunicationError)
{
    Bytes request = shortRequest(1, 0);
    // Flipping one bit of the last byte is enough to make the check fail while the rest of the
    // request stays readable.
    request.back() ^= 0x01;
    ASSERT_TRUE(port->send(preambled(request)));
    auto a = port->readAnswer();
    ASSERT_TRUE(a);
    // The device does answer, with the error flag and the parity bit in place of a response code.
    EXPECT_EQ(a->code(), hartsim::kCommErrorFlag | hartsim::kCommErrorLongitudinalParity);
}

} // namespace
