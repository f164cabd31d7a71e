// WaitHartSendCmd and ProcessRspCode against the simulated field device.

#include "LoopFixture.h"

#include "device/VrDevice.h"
#include "fieldlink/HartComm.h"

using namespace devicetest;

namespace {

// Drives single sends through the link and judges them by the returned byte and, where the number
// of sends matters, by the requests the simulated loop logged. 0xF0 stands for an answered send,
// 0xFE for silence after the repeats, and 0xFF for a refusal, either of the address or by
// ProcessRspCode. The log is cleared after setup wherever requests are counted, so that opening
// and scanning do not count.
class SendTest : public LoopFixture {};

TEST_F(SendTest, AnErrorResponseIsStillOneAnsweredSend)
{
    const int dev = Add(SimDevice(2, 0xA0B002));
    Open();
    ASSERT_TRUE(Scan({2}));
    loop.log().clear();
    pane.Clear();
    loop.addFault({hartsim::FaultKind::ResponseCode, dev, 12, 7});

    const HartReply reply = VrDevice::WaitHartTransact(12, 2, nullptr, 0);
    // The transact result says only that an answer came; response code 7 is judged later, by
    // ProcessRspCode.
    EXPECT_EQ(reply.result, 0xF0);
    EXPECT_EQ(CommandsTo(2), (std::vector<int>{12}));

    DWORD code = 0;
    EXPECT_EQ(VrInfo::ProcessRspCode(2, reply, &code), 0xFF) << "answered, but refused";
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(mgr->GetDeviceAt(2)->m_byRspCode.load(), 7);
    ASSERT_FALSE(pane.Of(VrInfo::MsgInfoPane).empty());
    EXPECT_FALSE(pane.Of(VrInfo::MsgInfoPane).back().text.isEmpty());
}

// WaitHartSendCmd leaves its reply as the thread's last exchange, for the getters of the link.
TEST_F(SendTest, WaitHartSendCmdLeavesItsAnswerToTheCallingThreadsGetters)
{
    Add(SimDevice(2, 0xA0B002));
    Open();
    ASSERT_TRUE(Scan({2}));
    EXPECT_EQ(VrDevice::WaitHartSendCmd(0, 2, nullptr, 0), 0xF0);
    BYTE data[253] = {};
    // At least twelve bytes must have arrived, or data[11] would still be the zero from
    // initialisation.
    ASSERT_GE(HartGetRspData(data), 12);
    EXPECT_EQ(data[0], 254);
    EXPECT_EQ(data[11], 0x02); // the low byte of the device id
    EXPECT_EQ(HartLastExchange().command, 0);
}

TEST_F(SendTest, SilentAddressGetsThreeSends)
{
    Add(SimDevice(2, 0xA0B002));
    Open();
    loop.log().clear();
    EXPECT_EQ(VrDevice::WaitHartSendCmd(0, 9, nullptr, 0), 0xFE);
    EXPECT_EQ(CommandsTo(9), (std::vector<int>{0, 0, 0}));
}

TEST_F(SendTest, AddressBeyondTheLoopIsRefusedWithoutSending)
{
    Open();
    loop.log().clear();
    EXPECT_EQ(VrDevice::WaitHartSendCmd(0, 64, nullptr, 0), 0xFF);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
