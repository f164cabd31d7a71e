// What the information pane receives for the outcome of an exchange.

#include "FakeLink.h"
#include "RecordingWindow.h"

#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <thread>

using namespace devicetest;

namespace {

const QString kRspText = QStringLiteral("No Command Specific Errors");
const QString kCommFailed = QStringLiteral("Error: Communication failed.");
const QString kBusy = QStringLiteral("Error: Device is busy.");
const QString kNotImplemented = QStringLiteral("Error: Command is not implemented.");
const QString kNoResponse = QStringLiteral("Error: No response.");

// AllOff and Lamp use the same message: lParam 1 turns all lamps off, while lParam 0 lights the
// lamp numbered in wParam.
Received AllOff() { return Msg(VrInfo::MsgInfoLight, 0, 1); }
Received Lamp(int n) { return Msg(VrInfo::MsgInfoLight, static_cast<WPARAM>(n), 0); }
Received ClearTree() { return Msg(VrInfo::MsgClearStatusTree, 1, 0); }
Received Text(const QString& t) { return Msg(VrInfo::MsgInfoPane, 1, 0, t); }

// Pane texts arrive as pointers; compare the texts, not the addresses.
std::vector<Received> Normalised(std::vector<Received> messages)
{
    // Text() uses the same 1, so whole lists can be compared with ==.
    for (Received& r : messages)
        if (r.message == VrInfo::MsgInfoPane)
            r.wParam = 1;
    return messages;
}

// Connects a recording pane to VrInfo and gives this thread a last exchange with a known text. A
// test that expects some other text thereby proves that it came from the reply or the cell and not
// from the thread.
class InfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VrInfo::SetInfoHwnd(pane.handle);
        // ParseAlarmCode shows the text of the calling thread's last exchange.
        HartReply last;
        last.result = 0xF0;
        last.textId = ErrCodeId::NoCommandSpecificErrors;
        HartSetLastExchange(last);
    }
    // A reply as the link hands it over, with the fake link's status bytes.
    HartReply Reply(BYTE result)
    {
        HartReply reply;
        reply.result = result;
        // Only an answered exchange has status bytes and a text; for other results the reply keeps
        // its defaults, as in FakeLink::Transact.
        if (result == 0xF0) {
            reply.responseCode = link.status[0];
            reply.deviceStatus = link.status[1];
            reply.textId = link.textId;
        }
        return reply;
    }
    // The pane is destroyed after this, so VrInfo must stop sending to its handle first.
    void TearDown() override { VrInfo::SetInfoHwnd(0); }

    FakeLink link;
    RecordingWindow pane;
};

// One pair of status bytes with everything ParseAlarmCode should do for it: the messages in order,
// the returned byte and the more-status flag. The name becomes part of the test's name.
struct AlarmCase {
    const char* name;
    BYTE status[2];
    int initTree;
    std::vector<Received> expected;
    BYTE result;
    int moreStatus;
};

class ParseAlarmCodeTest : public InfoTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(ParseAlarmCodeTest, SendsThePaneItsSequence)
{
    const AlarmCase& c = GetParam();
    // Neither 0 nor 1, the values expected below, so a call that left the flag alone would fail.
    VrInfo::m_bMoreStatusHappened = 7;
    const BYTE result = VrInfo::ParseAlarmCode(c.status, c.initTree, 0xE0E1);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(VrInfo::m_bMoreStatusHappened.load(), c.moreStatus);
    EXPECT_EQ(Normalised(pane.Messages()), c.expected);
}

// Bit 0x80 of the first byte marks a communication error, and the second byte is then ignored. Its
// other bits light lamps: 0x40 lamp 9, 0x20 lamp 10, 0x10 lamp 11, 0x08 lamp 12, 0x02 lamp 14;
// thus 0x85 lights only lamp 8, as 0x04 and 0x01 have none. Otherwise the second byte lights lamps
// 0 to 7 from its highest bit down, so 0x81 gives 0 and 7. With 0x10 set the more-status flag
// becomes 1; without it the tree is cleared at that point, between lamps 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    StatusBytes, ParseAlarmCodeTest,
    ::testing::Values(
        AlarmCase{"Clean", {0, 0}, 0, {AllOff(), ClearTree(), Text(kRspText)}, 0xF0, 0},
        AlarmCase{"BuildsTreeFirst", {0, 0}, 1,
                  {AllOff(), Msg(VrInfo::MsgInitStatusTree, 1, 0xE0E1), ClearTree(), Text(kRspText)}, 0xF0, 0},
        AlarmCase{"CommErrorIgnoresDeviceStatus", {0x80 | 0x40 | 0x02, 0xFF}, 0,
                  {AllOff(), Lamp(8), Lamp(9), Lamp(14), Text(kCommFailed)}, 0xFF, 0},
        AlarmCase{"CommErrorAllBits", {0xFF, 0}, 0,
                  {AllOff(), Lamp(8), Lamp(9), Lamp(10), Lamp(11), Lamp(12), Lamp(14), Text(kCommFailed)}, 0xFF, 0},
        AlarmCase{"CommErrorBitsWithoutLamps", {0x85, 0}, 0, {AllOff(), Lamp(8), Text(kCommFailed)}, 0xFF, 0},
        AlarmCase{"NotImplemented", {0x40, 0x10}, 0, {AllOff(), Text(kNotImplemented)}, 0xFF, 0},
        AlarmCase{"Busy", {0x20, 0x80}, 0, {AllOff(), Text(kBusy)}, 0xFF, 0},
        AlarmCase{"WarningAccepted", {14, 0x10}, 0, {AllOff(), Lamp(3), Text(kRspText)}, 0xF0, 1},
        AlarmCase{"EveryDeviceBit", {0, 0xFF}, 0,
                  {AllOff(), Lamp(0), Lamp(1), Lamp(2), Lamp(3), Lamp(4), Lamp(5), Lamp(6), Lamp(7), Text(kRspText)},
                  0xF0, 1},
        AlarmCase{"ErrorCodeWithDeviceBits", {5, 0x81}, 0, {AllOff(), Lamp(0), ClearTree(), Lamp(7), Text(kRspText)},
                  0xFF, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoTest, NoAnswerShowsNoResponseAndLeavesTheCodeAlone)
{
    for (DWORD result : {0xFEu, 0xFDu, 0xFCu}) {
        pane.Clear();
        // A marker value: without an answer there is no response code, and the caller's variable
        // must keep what it held.
        DWORD code = 0x1234;
        EXPECT_EQ(VrInfo::ProcessRspCode(3, Reply(static_cast<BYTE>(result)), &code), 0xFF) << result;
        EXPECT_EQ(code, 0x1234u);
        // The empty text comes first and wipes the previous message from the pane.
        EXPECT_EQ(Normalised(pane.Messages()), (std::vector{Text({}), Text(kNoResponse)})) << result;
    }
}

TEST_F(InfoTest, AnswerIsStoredInTheSystemManagersCell)
{
    // Becomes the system manager on construction, which is how ProcessRspCode finds cell 3 without
    // being given a manager.
    VrDeviceMgr mgr;
    mgr.GetDeviceAt(3)->m_wTypeCode = 0xE0E1;
    link.status[0] = 0;
    link.status[1] = 0x40;
    DWORD code = 0x1234;
    EXPECT_EQ(VrInfo::ProcessRspCode(3, Reply(0xF0), &code), 0xF0);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(mgr.GetDeviceAt(3)->m_byRspCode.load(), 0);
    EXPECT_EQ(mgr.GetDeviceAt(3)->m_byDevStatus.load(), 0x40);
    // The reply's text comes first, then the sequence of ParseAlarmCode: 0x40 lights lamp 1, and
    // the tree is cleared because 0x10 is not set.
    EXPECT_EQ(Normalised(pane.Messages()),
              (std::vector{Text({}), Text(kRspText), AllOff(), Lamp(1), ClearTree(), Text(kRspText)}));
}

TEST_F(InfoTest, ErrorResponseCodeIsReportedAndRefused)
{
    VrDeviceMgr mgr;
    link.status[0] = 7;
    // Differs from the text set in SetUp, so the check at index 1, after the empty text, shows
    // which source was used.
    link.textId = ErrCodeId::WriteProtected;
    DWORD code = 0;
    EXPECT_EQ(VrInfo::ProcessRspCode(5, Reply(0xF0), &code), 0xFF);
    EXPECT_EQ(code, 7u);
    // The reply's own text, not the thread's last exchange's.
    EXPECT_EQ(Normalised(pane.Messages()).at(1), Text(QStringLiteral("Error: In Write Protect Mode")));
    // The code is stored in the cell even though the call returns 0xFF.
    EXPECT_EQ(mgr.GetDeviceAt(5)->m_byRspCode.load(), 7);
}

TEST_F(InfoTest, AddressOutsideTheLoopShowsTheTextOnly)
{
    VrDeviceMgr mgr;
    link.status[0] = 0;
    // Would light lamp 0 if it were processed; the expected list has no lamp message.
    link.status[1] = 0x80;
    for (int address : {64, -1}) {
        pane.Clear();
        // Refused despite a clean response code, because no cell belongs to the address. The null
        // pointer shows that a caller need not ask for the code.
        EXPECT_EQ(VrInfo::ProcessRspCode(address, Reply(0xF0), nullptr), 0xFF);
        EXPECT_EQ(Normalised(pane.Messages()), (std::vector{Text({}), Text(kRspText)}));
    }
    // Makes sure that no cell was written in place of the missing one.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(mgr.GetDeviceAt(i)->m_byDevStatus.load(), 0) << i;
}

TEST_F(InfoTest, AWorkerHandsThePaneItsMessagesWithoutWaitingForIt)
{
    VrDeviceMgr mgr;
    link.status[0] = 0;
    link.status[1] = 0x40;
    BYTE result = 0;
    // This (the pane's) thread handles no event while the worker reports: it must not wait for it.
    std::thread worker([&] { result = VrInfo::ProcessRspCode(3, Reply(0xF0), nullptr); });
    // If the worker waited for the pane to handle a message, this join would never return, because
    // the pane's thread is blocked right here. It also makes the plain result variable readable
    // without a race.
    worker.join();
    EXPECT_EQ(result, 0xF0);
    EXPECT_TRUE(pane.Messages().empty());
    // Delivers the queued messages, in the order the worker sent them.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Normalised(pane.Messages()),
              (std::vector{Text({}), Text(kRspText), AllOff(), Lamp(1), ClearTree(), Text(kRspText)}));
    EXPECT_EQ(mgr.GetDeviceAt(3)->m_byDevStatus.load(), 0x40);
}

TEST_F(InfoTest, TheSelectionShowsTheDevicesOwnLastAnswer)
{
    VrDeviceMgr mgr;
    link.status[0] = 7;
    link.status[1] = 0x10;
    link.textId = ErrCodeId::WriteProtected;
    // Leaves the codes and the text in cell 5, which ShowDeviceStatus then reads without a new
    // exchange.
    VrInfo::ProcessRspCode(5, Reply(0xF0), nullptr);
    pane.Clear();
    // The selecting (UI) thread's own last exchange holds another text.
    EXPECT_EQ(VrInfo::ShowDeviceStatus(5, 1, 0xE0E1), 0xFF);
    // Status 0x10 lights lamp 3 and keeps the tree, so no clear message follows the one that
    // builds it.
    EXPECT_EQ(Normalised(pane.Messages()),
              (std::vector{AllOff(), Msg(VrInfo::MsgInitStatusTree, 1, 0xE0E1), Lamp(3),
                           Text(QStringLiteral("Error: In Write Protect Mode"))}));
    EXPECT_EQ(VrInfo::m_bMoreStatusHappened.load(), 1);
}

TEST_F(InfoTest, SingleMessageHelpers)
{
    // The two calls yield a single message between them.
    VrInfo::HideMoreStatusInfo(false);
    VrInfo::HideMoreStatusInfo(true);
    VrInfo::CleanInfoPane();
    VrInfo::TimerLockInfo(true);
    VrInfo::TimerLockInfo(false);
    EXPECT_EQ(pane.Messages(),
              (std::vector{Msg(VrInfo::MsgHideMoreStatusInfo, 1, 0), AllOff(), Msg(VrInfo::MsgInfoTimer, 1, 0),
                           Msg(VrInfo::MsgInfoTimer, 0, 0)}));
}

TEST_F(InfoTest, NoPaneNoMessages)
{
    VrInfo::SetInfoHwnd(0);
    const BYTE status[2] = {0, 0x10};
    // The result and the flag are still worked out with no pane to show them: 0x10 sets the flag
    // and response code 0 gives 0xF0.
    EXPECT_EQ(VrInfo::ParseAlarmCode(status, 1, 1), 0xF0);
    EXPECT_EQ(VrInfo::m_bMoreStatusHappened.load(), 1);
    EXPECT_TRUE(pane.Messages().empty());
}

} // namespace
