#include "fieldlink/FieldlinkModule.h"
#include "fieldlink/HartComm.h"

#include "HartSlaveFrames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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
        written.emplace_back(bytes, bytes + length);
        if (!answer)
            return true;
        const Bytes reply = answer(written.back());
        if (fromOtherThread) {
            std::thread([reply] { fieldlink::Core().Feed(reply.data(), reply.size()); }).join();
        } else {
            fieldlink::Core().Feed(reply.data(), reply.size());
        }
        return true;
    }
    std::vector<Bytes> written;
    std::function<Bytes(const Bytes&)> answer;
    bool fromOtherThread = false;
};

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
            r[2].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            r[2].setU16(DevTableOffset::TypeCode, 0xE186);
            return 0;
        });
        fieldlink::SendPath().SetPortWriter(&port);
        fieldlink::SendPath().SetAnswerTimeout(std::chrono::milliseconds(30));
        set_cmd_show(&countShown);
        g_shown = 0;
    }
    void TearDown() override
    {
        fieldlink::SendPath().SetPortWriter(nullptr);
        fieldlink::SendPath().SetAnswerTimeout(HartSendPath::kDefaultAnswerTimeout);
        set_cmd_show(nullptr);
    }
    Bytes monitor()
    {
        std::vector<BYTE> block(336);
        EXPECT_EQ(HartGetRspCmd(block.data(), 336), 0xF0);
        return Bytes(block.begin(), block.begin() + block[260]);
    }
    FakePort port;
};

TEST_F(SendPathTest, AnAnsweredRequestGivesF0AndShowsBothFrames)
{
    port.answer = [](const Bytes&) { return HartSlaveFrame::LongAck(kAddress, 13).Data({1, 2}).bytes(); };
    for (bool otherThread : {false, true}) {
        port.fromOtherThread = otherThread;
        g_shown = 0;
        EXPECT_EQ(HartSendCmd(13, 2, nullptr, 0), 0xF0);
        EXPECT_EQ(g_shown.load(), 2); // the frame written and the answer processed
        EXPECT_EQ(monitor(), HartSlaveFrame::LongAck(kAddress, 13).Data({1, 2}).bytes());
    }
    EXPECT_EQ(fieldlink::Core().CurTypeCode(), 0xE186);
    EXPECT_FALSE(fieldlink::Core().Flags().inFlight.load());
}

TEST_F(SendPathTest, TheWrittenFrameIsInTheMonitorWhenTheCallbackRunsAfterTheWrite)
{
    EXPECT_EQ(HartSendCmd(0, 5, nullptr, 0), 0xFE);
    ASSERT_EQ(port.written.size(), 1u);
    const Bytes expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x85, 0x00, 0x00, 0x87};
    EXPECT_EQ(port.written[0], expected);
    EXPECT_EQ(monitor(), expected);
    EXPECT_EQ(g_shown.load(), 1);
}

TEST_F(SendPathTest, RefusedRequestsSendNothing)
{
    const BYTE data[60] = {};
    EXPECT_EQ(HartSendCmd(1, 64, nullptr, 0), 0xFF);
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 4), 0xFF);
    EXPECT_EQ(HartSendCmd(1, 2, data, 49), 0xFF);
    EXPECT_EQ(HartSendCmd(600, 2, data, 47), 0xFF);
    EXPECT_TRUE(port.written.empty());
    EXPECT_EQ(g_shown.load(), 0);
}

TEST_F(SendPathTest, ACommunicationErrorReplyEndsAsNoAnswerButIsInTheMonitor)
{
    const Bytes reply = HartSlaveFrame::LongAck(kAddress, 1).Status(0x90, 0).bytes();
    port.answer = [&](const Bytes&) { return reply; };
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 0), 0xFE);
    EXPECT_EQ(monitor(), reply);
    EXPECT_EQ(fieldlink::Core().AnswerCopy().rspCode, 0x90);
}

TEST_F(SendPathTest, AnAnswerFromAnotherDeviceDoesNotCompleteTheRequest)
{
    std::array<BYTE, 5> other = kAddress;
    other[2] = 0x7E;
    port.answer = [&](const Bytes&) { return HartSlaveFrame::LongAck(other, 1).bytes(); };
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 0), 0xFE);
    port.answer = [&](const Bytes&) { return HartSlaveFrame::LongAck(kAddress, 1).bytes(); };
    EXPECT_EQ(HartSendCmd(1, 2, nullptr, 0), 0xF0);
}

TEST_F(SendPathTest, ConcurrentSendersGetTheirOwnAnswers)
{
    port.answer = [](const Bytes& frame) {
        // Answer the command that was asked, from the device that was asked.
        return HartSlaveFrame::LongAck(kAddress, frame[12]).Data({frame[12]}).bytes();
    };
    port.fromOtherThread = true;
    fieldlink::SendPath().SetAnswerTimeout(std::chrono::milliseconds(2000));
    std::atomic<int> good{0};
    std::vector<std::thread> senders;
    for (BYTE c : {BYTE{1}, BYTE{2}, BYTE{3}, BYTE{8}}) {
        senders.emplace_back([&, c] {
            for (int i = 0; i < 10; ++i) {
                if (HartSendCmd(c, 2, nullptr, 0) == 0xF0)
                    ++good;
            }
        });
    }
    for (std::thread& t : senders)
        t.join();
    EXPECT_EQ(good.load(), 40);
}

TEST_F(SendPathTest, MonitorCopyChecksItsLength)
{
    std::vector<BYTE> block(400);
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
        for (int i = 0; i < 200; ++i) { // until the waiter has reset its event
            fieldlink::Core().Feed(frame.data(), frame.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (got.load())
                break;
        }
    });
    HartRcvBurstCmd(command);
    got = true;
    burst.join();
    EXPECT_EQ(command, 3);
}

} // namespace
