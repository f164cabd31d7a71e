/*
 * Drives requests through the module's send path against a fake port and checks the results, the
 * monitor copy and the callbacks. The port can feed an answer to the core before its Write
 * returns, so an answer may be processed while the sender is still writing. Core and send path
 * outlast each test, so the fixture resets the state and connects its port before a test and
 * disconnects it afterwards. In the results, 0xF0 means answered, 0xFE sent but without a valid
 * answer, and 0xFF refused.
 */
#include "fieldlink/FieldlinkModule.h"
#include "fieldlink/HartComm.h"

#include "HartSlaveFrames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using testsupport::Bytes;
using testsupport::HartSlaveFrame;

namespace {

constexpr std::array<BYTE, 5> kAddress{0x26, 0x06, 0x0A, 0x0B, 0x0C};

// Records the frames written and answers each with what the test asks for, fed back into the
// link on the writer's thread (the fastest answer there can be) or on a thread of its own.
class FakePort : public HartPortWriter {
public:
    bool Write(const BYTE* bytes, std::size_t length) override
    {
        {
            // Without a mutex the lock is an empty one that owns nothing. The scope ends before
            // the answer is fed, so senders do not hold this mutex while the core works.
            std::unique_lock lock = writtenMutex ? std::unique_lock(*writtenMutex) : std::unique_lock<std::mutex>();
            written.emplace_back(bytes, bytes + length);
        }
        if (!answer)
            return true;
        const Bytes reply = answer(Bytes(bytes, bytes + length));
        if (fromOtherThread) {
            // The join keeps the order fixed: the answer is fully processed on the other thread
            // before Write returns.
            std::thread([reply] { fieldlink::Core().Feed(reply.data(), reply.size()); }).join();
        } else {
            fieldlink::Core().Feed(reply.data(), reply.size());
        }
        return true;
    }
    std::vector<Bytes> written;
    // Left empty, the port stays silent and the request runs into its timeout.
    std::function<Bytes(const Bytes&)> answer;
    bool fromOtherThread = false;
    std::mutex* writtenMutex = nullptr; // for senders on several threads
};

// Atomic because the callback can run on the thread that feeds the answer as well as on the
// sender's.
std::atomic<int> g_shown{0};
void countShown()
{
    ++g_shown;
}

class SendPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fieldlink::Core().ResetCommState();
        fieldlink::Core().WithRecords([](HartDevTables& r) {
            // Record 2 is the one the answered requests address; its address must equal that of
            // the answer frames.
            r[2].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            r[2].setU16(DevTableOffset::TypeCode, 0xE186);
            return 0;
        });
        fieldlink::SendPath().SetPortWriter(&port);
        // Short, because several tests wait out the full time without a valid answer.
        fieldlink::SendPath().SetAnswerTimeout(std::chrono::milliseconds(30));
        set_cmd_show(&countShown);
        g_shown = 0;
    }
    void TearDown() override
    {
        // The port is a member of the fixture and is destroyed with it, while the send path lives
        // on and would keep a dangling pointer.
        fieldlink::SendPath().SetPortWriter(nullptr);
        fieldlink::SendPath().SetAnswerTimeout(HartSendPath::kDefaultAnswerTimeout);
        set_cmd_show(nullptr);
    }
    static Bytes frameOf(const MonitorBlock& block)
    {
        Bytes out(block.FrameLength());
        block.read(0, out.data(), out.size());
        return out;
    }
    // Cuts the block to its frame using the length byte at offset 260. That is the low byte only,
    // so this helper suits frames of up to 255 bytes.
    Bytes monitor()
    {
        std::vector<BYTE> block(336);
        EXPECT_EQ(HartGetRspCmd(block.data(), 336), 0xF0);
        return Bytes(block.begin(), block.begin() + block[260]);
    }
    FakePort port;
};

TEST_F(SendPathTest, AnAnsweredRequestGivesItsReplyAndShowsBothFrames)
{
    const Bytes answer = HartSlaveFrame::LongAck(kAddress, 13).Status(0, 0x20).Data({1, 2}).bytes();
    port.answer = [&](const Bytes&) { return answer; };
    for (bool otherThread : {false, true}) {
        port.fromOtherThread = otherThread;
        g_shown = 0;
        const HartReply reply = HartTransact(13, 2, nullptr, 0);
        EXPECT_EQ(reply.result, 0xF0);
        EXPECT_EQ(reply.command, 13);
        EXPECT_EQ(reply.deviceStatus, 0x20);
        EXPECT_EQ(Bytes(reply.data.begin(), reply.data.begin() + reply.dataCount), (Bytes{1, 2}));
        EXPECT_EQ(frameOf(reply.answerFrame), answer);
        EXPECT_EQ(frameOf(reply.requestFrame), port.written.back());
        EXPECT_EQ(g_shown.load(), 2); // the frame written and the answer processed
        EXPECT_EQ(monitor(), answer);
    }
    // The exchange has made the addressed record's type the current one.
    EXPECT_EQ(fieldlink::Core().CurTypeCode(), 0xE186);
    EXPECT_FALSE(fieldlink::Core().WithArbiter([](HartLinkArbiter& a, HartRcvParser&) { return a.InFlight(); }));
}

// The frame monitor gets each frame's own block as it is written or processed, in order.
TEST_F(SendPathTest, TheFrameMonitorIsHandedEachFramesBlock)
{
    const Bytes answer = HartSlaveFrame::LongAck(kAddress, 1).Data({7}).bytes();
    port.answer = [&](const Bytes&) { return answer; };
    port.fromOtherThread = true;
    // Static because the callback below captures nothing and so cannot reach ordinary locals; both
    // lists are cleared since statics outlive the test.
    static std::vector<Bytes> seen;
    static std::vector<Bytes> readBack; // what HartGetRspCmd gives inside the callback
    seen.clear();
    readBack.clear();
    SetHartFrameMonitor([](const BYTE* block) {
        seen.emplace_back(block, block + 336);
        Bytes copy(336);
        HartGetRspCmd(copy.data(), 336);
        readBack.push_back(copy);
    });
    const HartReply reply = HartTransact(1, 2, nullptr, 0);
    SetHartFrameMonitor(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    const auto frameIn = [](const Bytes& block) {
        // The frame length is stored low byte first: 0x2C followed by 0x01 gives 44 + 256 = 300.
        return Bytes(block.begin(), block.begin() + (block[260] | block[261] << 8));
    };
    // The answer comes on another thread after the write is announced; the request's block
    // carries its own frame whichever came first.
    EXPECT_TRUE((frameIn(seen[0]) == port.written.back() && frameIn(seen[1]) == answer)
                || (frameIn(seen[1]) == port.written.back() && frameIn(seen[0]) == answer));
    // Reading the monitor inside the callback must give the very block that was handed over.
    EXPECT_EQ(readBack, seen);
    EXPECT_EQ(frameOf(reply.answerFrame), answer);
}

TEST_F(SendPathTest, TheWrittenFrameIsInTheMonitorWhenTheCallbackRunsAfterTheWrite)
{
    EXPECT_EQ(HartSendCmd(0, 5, nullptr, 0), 0xFE);
    ASSERT_EQ(port.written.size(), 1u);
    // Six preamble bytes, the delimiter 0x02, the address byte 0x85 (0x80 plus the 5 passed in),
    // command 0 and byte count 0. The last byte is the XOR of those after the preamble: 0x02 ^
    // 0x85 = 0x87.
    const Bytes expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x85, 0x00, 0x00, 0x87};
    EXPECT_EQ(port.written[0], expected);
    EXPECT_EQ(monitor(), expected);
    EXPECT_EQ(g_shown.load(), 1);
}

TEST_F(SendPathTest, RefusedRequestsSendNothing)
{
    const BYTE data[255] = {};
    // Index 64 is out of range, and the next call promises four data bytes behind a null pointer.
    EXPECT_EQ(HartSendCmd(1, 64, nullptr, 0), 0xFF);
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 4), 0xFF);
    // An expanded command's byte count is its data length + 2.
    EXPECT_EQ(HartSendCmd(600, 2, data, 254), 0xFF);
    EXPECT_EQ(HartSendCmd(600, 2, data, 255), 0xFF);
    EXPECT_TRUE(port.written.empty());
    EXPECT_EQ(g_shown.load(), 0);
}

TEST_F(SendPathTest, TheLongestRequestsGoOutWhole)
{
    std::array<BYTE, 255> data{};
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i);
    // For command 600 the limit is 253 data bytes, as 253 + 2 = 255 still fits the count byte; 254
    // would need 256. Commands 130 and 0 take the full 255.
    for (const auto& [command, length] : {std::pair<WORD, BYTE>{130, 255}, {0, 255}, {600, 253}, {231, 69}}) {
        SCOPED_TRACE(command);
        port.written.clear();
        EXPECT_EQ(HartSendCmd(command, 2, data.data(), length), 0xFE);
        ASSERT_EQ(port.written.size(), 1u);
        const Bytes& frame = port.written[0];
        ASSERT_EQ(frame.size(), HartFrameBuilder::FrameLength(command, length));
        // The data ends just before the one-byte checksum, so it starts at the end minus 1 minus
        // its length. The rising values expose a shifted or shortened copy.
        EXPECT_TRUE(std::equal(data.begin(), data.begin() + length, frame.end() - 1 - length));
    }
}

TEST_F(SendPathTest, ACommunicationErrorReplyEndsAsNoAnswerButIsInTheMonitorAndTheReply)
{
    // The top bit of 0x90 marks the first status byte as a communication error, so the send gives
    // 0xFE although a frame from the right device arrived.
    const Bytes answer = HartSlaveFrame::LongAck(kAddress, 1).Status(0x90, 0).bytes();
    port.answer = [&](const Bytes&) { return answer; };
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 0), 0xFE);
    EXPECT_EQ(monitor(), answer);
    BYTE status[2] = {};
    ASSERT_EQ(HartGetRspCode(status, 2), 0xF0);
    EXPECT_EQ(status[0], 0x90);
}

TEST_F(SendPathTest, AnAnswerFromAnotherDeviceDoesNotCompleteTheRequest)
{
    std::array<BYTE, 5> other = kAddress;
    other[2] = 0x7E;
    port.answer = [&](const Bytes&) { return HartSlaveFrame::LongAck(other, 1).bytes(); };
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 0), 0xFE);
    // A rejected foreign answer must not spoil the next request to the same record.
    port.answer = [&](const Bytes&) { return HartSlaveFrame::LongAck(kAddress, 1).bytes(); };
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 0), 0xF0);
}

TEST_F(SendPathTest, ConcurrentSendersGetTheirOwnAnswers)
{
    std::mutex writtenMutex;
    // Senders may run this at the same time, so it uses only its argument and constants. The
    // command is at offset 12, after six preamble bytes, the delimiter and five address bytes.
    port.answer = [](const Bytes& frame) {
        // Answer the command that was asked, from the device that was asked.
        return HartSlaveFrame::LongAck(kAddress, frame[12]).Data({frame[12]}).bytes();
    };
    port.fromOtherThread = true;
    port.writtenMutex = &writtenMutex;
    // Four threads share one link, so the fixture's 30 ms could run out on a busy machine.
    fieldlink::SendPath().SetAnswerTimeout(std::chrono::milliseconds(2000));
    std::atomic<int> good{0};
    std::vector<std::thread> senders;
    for (BYTE c : {BYTE{1}, BYTE{2}, BYTE{3}, BYTE{8}}) {
        senders.emplace_back([&, c] {
            for (int i = 0; i < 25; ++i) {
                // Both roads: the reply itself, and the getters reading this thread's exchange.
                const HartReply reply = HartTransact(c, 2, nullptr, 0);
                const bool own = reply.Answered() && reply.command == c && reply.dataCount == 1 && reply.data[0] == c;
                BYTE data[253] = {};
                // The order matters: the send has to finish before the getter reads the data of
                // this thread's exchange.
                const bool readBack = HartSendCmd(c, 2, nullptr, 0) == 0xF0 && HartGetRspData(data) == 1 && data[0] == c;
                if (own && readBack)
                    ++good;
            }
        });
    }
    for (std::thread& t : senders)
        t.join();
    // Four senders with 25 rounds each, and a round counts only if both ways gave the sender its
    // own command back.
    EXPECT_EQ(good.load(), 100);
}

TEST_F(SendPathTest, MonitorCopyChecksItsLength)
{
    std::vector<BYTE> block(400);
    // One byte more than the 336 of the block is refused, while a shorter copy such as 10 bytes is
    // allowed.
    EXPECT_EQ(HartGetRspCmd(block.data(), 337), 0xFF);
    EXPECT_EQ(HartGetRspCmd(nullptr, 10), 0xFF);
    EXPECT_EQ(HartGetRspCmd(block.data(), 10), 0xF0);
}

TEST_F(SendPathTest, BurstWaiterGetsTheBurstFramesCommand)
{
    BYTE command = 0;
    std::atomic<bool> got{false};
    std::thread burst([&got] {
        const Bytes frame = HartSlaveFrame::Burst(kAddress, 3).Data({1, 2, 3, 4}).bytes();
        // A frame fed before the waiter is ready would be missed, so it is repeated every 5 ms,
        // for about a second at most.
        for (int i = 0; i < 200; ++i) { // until the waiter has reset its event
            fieldlink::Core().Feed(frame.data(), frame.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (got.load())
                break;
        }
    });
    HartRcvBurstCmd(command);
    // Set only once the wait has returned, which stops the feeding; the join then keeps the thread
    // from using this local after the test ends.
    got = true;
    burst.join();
    EXPECT_EQ(command, 3);
}

} // namespace
