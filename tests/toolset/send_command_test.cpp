/*
 * The dialog, device manager and link code run here against a simulated HART device on a
 * pseudo-terminal, and the tests compare what the dialog shows with the frames the simulator
 * logged. The fixture brings up the simulator and the link; a test then scans if it needs the
 * device's long address, opens the dialog and sends. Outcomes arrive through the UI event loop, so
 * waiting means pumping events. The simulator logs on its own schedule, so request counts are
 * taken after the log has settled.
 */
#include "toolset/ToolsetTexts.h"
#include "PumpUntil.h"
#include "toolset/VrSendCmdDlg.h"

#include "PromptRecorder.h"
#include "TempDir.h"

#include "base/VrLock.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartLinkTuning.h"
#include "platform/ProgramFolder.h"
#include "platform/Profile.h"
#include "sim/Loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <chrono>
#include <memory>

namespace {

constexpr BYTE kDeviceAddress = 3;
constexpr BYTE kSilentAddress = 5;

// One frame as the simulator logged it (its answers with their preambles).
struct Frame {
    bool isLong = false;
    int address = -1; // short frames only
    // Stays -1 when the frame is too short to decode.
    int command = -1;
    hartsim::Bytes payload; // the bytes its byte count covers
};

// Skips the preambles and finds the fields by position. A frame FF FF 02 83 00 00 plus checksum
// decodes as short, address 3, command 0, empty payload.
Frame Decode(const hartsim::Bytes& wire)
{
    Frame f;
    std::size_t start = 0;
    while (start < wire.size() && wire[start] == 0xFF)
        ++start;
    const hartsim::Bytes b(wire.begin() + static_cast<long>(start), wire.end());
    if (b.size() < 4)
        return f;
    f.isLong = (b[0] & 0x80) != 0;
    // The command follows the delimiter and either five address bytes or one.
    const std::size_t cmdAt = f.isLong ? 6 : 2;
    if (b.size() < cmdAt + 2)
        return f;
    if (!f.isLong)
        f.address = b[1] & 0x3F;
    f.command = b[cmdAt];
    const std::size_t count = b[cmdAt + 1];
    // Limits the payload to the bytes present when the count claims more; with a correct count
    // this leaves out the checksum.
    const std::size_t end = std::min(b.size(), cmdAt + 2 + count);
    f.payload.assign(b.begin() + static_cast<long>(cmdAt + 2), b.begin() + static_cast<long>(end));
    return f;
}

// Writes bytes the way the dialog shows them, so the texts can be compared directly. Passing 2 as
// the start drops the two status bytes of an answer.
QString Hex(const hartsim::Bytes& bytes, std::size_t from)
{
    QString text;
    for (std::size_t i = from; i < bytes.size(); ++i)
        text += QString::asprintf("%02X ", bytes[i]);
    return text;
}

// Holds everything a send needs. The link and its settings are process-wide, so TearDown has to
// undo what SetUp and the tests change, or the next test would start with them.
class SendCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        // The temporary path has no trailing separator, so one is added. SetRetryWindow writes
        // Setting.ini into this same folder.
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
        // Zero is the starting point for tests that expect a single request; tests about repeating
        // write their own window.
        SetRetryWindow(0);
        VrLock::SetUpLock();
        // Long enough for an answering device under any load; the silent-device test shortens it.
        fieldlink::SetAnswerWait(std::chrono::milliseconds(2000));
        fieldlink::SetUsbOpenDelay(0);

        hartsim::Device d;
        d.hartRevision = 7;
        d.pollingAddress = kDeviceAddress;
        d.deviceId = 0x0A0B0C;
        // This is the second byte of the "00 40 " that the tests expect in the response code box.
        d.status = 0x40;
        loop.addDevice(d);
        loop.start();
        ASSERT_TRUE(InitHartComm(QString::fromStdString(loop.ptyPath())));
    }

    void TearDown() override
    {
        // The dialog and the manager go while the link and the simulator still run; the link's
        // threads and port reader end next, and the simulator last.
        dlg.reset();
        mgr.reset();
        HartReturnAllThread();
        fieldlink::EndPortReader();
        loop.stop();
        fieldlink::SetAnswerWait(fieldlink::kDefaultAnswerWait);
        fieldlink::SetUsbOpenDelay(fieldlink::kDefaultUsbOpenDelayMs);
        platform::SetProgramFolder(QString());
    }

    // The retry window of Setting.ini, in whole seconds.
    void SetRetryWindow(int seconds)
    {
        platform::WritePrivateProfileString(QStringLiteral("HartCommandSend"), QStringLiteral("RetryTimeOver"),
                                            QString::number(seconds), folder.file(QStringLiteral("Setting.ini")));
    }

    // Scans the device as the device tree does, so its record holds its long address.
    void Scan()
    {
        mgr = std::make_unique<VrDeviceMgr>();
        // Only this address is marked here for the scan.
        mgr->GetDeviceAt(kDeviceAddress)->m_bScan = 1;
        mgr->ScanOnLine();
        ASSERT_TRUE(PumpUntil([&] { return !mgr->IsScanning(); }));
        ASSERT_EQ(mgr->GetDeviceAt(kDeviceAddress)->m_bOnLine.load(), 1);
        ClearLog();
    }

    // The simulator writes an answer before it logs it, so the program may show an answer whose
    // log entry is still to come: wait until every frame it took off the line is dealt with.
    void SettleLog()
    {
        // The simulator's count runs on when the log is cleared, so the cleared frames are added
        // back: with 4 cleared and 1 logged since, the wait is for 5.
        const std::uint64_t taken = framesBeforeClear + Frames(hartsim::LogDirection::Received).size();
        ASSERT_TRUE(loop.waitProcessedFrames(taken, std::chrono::seconds(10)));
    }

    void ClearLog()
    {
        SettleLog();
        // Counted after settling and before clearing; the other way round the frames would be lost
        // from the total and SettleLog would wait for too few.
        framesBeforeClear += Frames(hartsim::LogDirection::Received).size();
        loop.log().clear();
    }

    void OpenDialog()
    {
        dlg.reset(GetSendCmdDlg(nullptr));
        ASSERT_NE(dlg, nullptr);
    }

    // Types the three texts and clicks Send.
    void Send(const char* polling, const char* command, const char* data = "")
    {
        dlg->GetDlgItemAs<QLineEdit>(VrSendCmdDlg::kIdPolling)->setText(QString::fromLatin1(polling));
        dlg->GetDlgItemAs<QLineEdit>(VrSendCmdDlg::kIdCommand)->setText(QString::fromLatin1(command));
        dlg->GetDlgItemAs<QPlainTextEdit>(VrSendCmdDlg::kIdData)->setPlainText(QString::fromLatin1(data));
        // Delivers the same command message as a click on the button. It does not wait for the
        // answer, so callers pump events or look at IsSending() themselves.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(VrSendCmdDlg::kIdSend, BN_CLICKED), 0);
    }

    // Sends and waits until the dialog has shown the outcome.
    void SendAndWait(const char* polling, const char* command, const char* data = "")
    {
        // The marker differs from any outcome, including the empty box of a silent device and a
        // repeat of the previous status bytes, so a change of text means this send has finished.
        RspCodeBox()->setText(QStringLiteral("(before)"));
        Send(polling, command, data);
        // A quick answer may already have ended the send here, so only the shown outcome counts.
        ASSERT_TRUE(PumpUntil([&] { return RspCodeBox()->text() != QStringLiteral("(before)"); }));
        SettleLog();
    }

    QLineEdit* RspCodeBox() const { return dlg->GetDlgItemAs<QLineEdit>(VrSendCmdDlg::kIdRspCode); }
    QString Received() const { return dlg->GetDlgItemAs<QPlainTextEdit>(VrSendCmdDlg::kIdReceived)->toPlainText(); }

    std::vector<Frame> Frames(hartsim::LogDirection direction)
    {
        std::vector<Frame> out;
        for (const hartsim::LogEntry& e : loop.log().entries())
            if (e.direction == direction)
                out.push_back(Decode(e.bytes));
        return out;
    }

    template <class Pred>
    bool PumpUntil(Pred done, int guardMs = 20000)
    {
        // The qualified name reaches the free function; unqualified, this member would call
        // itself. Its guard is 20 seconds instead of 60.
        return testsupport::PumpUntil(done, guardMs);
    }

    testsupport::TempDir folder;
    // Installed with the fixture, before any dialog exists, so a message box is answered at once
    // instead of waiting for a user.
    testsupport::PromptRecorder prompts;
    hartsim::Loop loop;
    std::unique_ptr<VrDeviceMgr> mgr;
    std::unique_ptr<VrSendCmdDlg> dlg;
    std::uint64_t framesBeforeClear = 0; // frames the simulator took off the line before the last clear
};

TEST_F(SendCommandTest, SendsCommandZeroAndThenALongFrameCommandToAScannedDeviceAndShowsTheAnswers)
{
    Scan();
    OpenDialog();
    EXPECT_EQ(dlg->GetDlgItemText(VrSendCmdDlg::kIdPolling), QStringLiteral("0"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Send Command"));

    SendAndWait("3", "0");
    std::vector<Frame> requests = Frames(hartsim::LogDirection::Received);
    std::vector<Frame> answers = Frames(hartsim::LogDirection::Sent);
    ASSERT_EQ(requests.size(), 1u);
    // Command 0 goes out in the short form with the polling address, even though the scan has
    // already stored the long one.
    EXPECT_FALSE(requests[0].isLong);
    EXPECT_EQ(requests[0].address, kDeviceAddress);
    EXPECT_EQ(requests[0].command, 0);
    EXPECT_TRUE(requests[0].payload.empty());
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_GE(answers[0].payload.size(), 3u);
    EXPECT_EQ(RspCodeBox()->text(), QStringLiteral("00 40 "));
    // The two status bytes appear in the response code box, so the received text is compared from
    // the third payload byte on.
    EXPECT_EQ(Received(), Hex(answers[0].payload, 2));
    EXPECT_TRUE(Received().startsWith(QStringLiteral("FE ")));

    ClearLog();
    SendAndWait("3", "13");
    requests = Frames(hartsim::LogDirection::Received);
    answers = Frames(hartsim::LogDirection::Sent);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].isLong);
    EXPECT_EQ(requests[0].command, 13);
    ASSERT_EQ(answers.size(), 1u);
    // Two status bytes and the 21 data bytes of command 13.
    EXPECT_EQ(answers[0].payload.size(), 2u + 21u);
    EXPECT_EQ(RspCodeBox()->text(), QStringLiteral("00 40 "));
    EXPECT_EQ(Received(), Hex(answers[0].payload, 2));
    EXPECT_TRUE(prompts.Boxes().empty());
}

TEST_F(SendCommandTest, SendsTheTypedDataBytes)
{
    Scan();
    OpenDialog();
    // Lower case and a line break are accepted separators and digits; the wire must carry just the
    // three values.
    SendAndWait("3", "1", "01 a2\nFF");
    const std::vector<Frame> requests = Frames(hartsim::LogDirection::Received);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, 1);
    EXPECT_EQ(requests[0].payload, (hartsim::Bytes{0x01, 0xA2, 0xFF}));
    EXPECT_FALSE(RspCodeBox()->text().isEmpty());
}

TEST_F(SendCommandTest, RefusedInputShowsItsTextAndSendsNothing)
{
    // No scan is needed, since these texts must be refused before anything is sent.
    OpenDialog();
    struct Case {
        const char* polling;
        const char* command;
        const char* data;
        const char* text;
    } const cases[] = {
        {"", "0", "", "Please input polling number."},
        {"3", "", "", "Please input command code."},
        {"3", "12 3G", "", "Please input number(0-255) on the command code."},
        {"3", "300", "", "Command number not bigger than 255."},
        {"3", "0255", "", "Command number not bigger than 255."},
        {"64", "0", "", "Polling number is between 0 and 63."},
        {"3", "1", "01 0G 03",
         "Please input the data as pairs of hexadecimal digits (00-FF), separated by spaces."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.polling << " / " << c.command << " / " << c.data);
        const std::size_t before = prompts.Boxes().size();
        Send(c.polling, c.command, c.data);
        EXPECT_FALSE(dlg->IsSending());
        const auto boxes = prompts.Boxes();
        // Each refusal must add exactly one box, so a second message for the same input fails too.
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, QString::fromLatin1(c.text));
    }
    // Give a send that should not have started the time to reach the wire.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frames(hartsim::LogDirection::Received).empty());
}

TEST_F(SendCommandTest, NoAnswerRepeatsWithinTheRetryWindowAndShowsNoEarlierAnswer)
{
    Scan();
    OpenDialog();
    // Fills the boxes first; otherwise finding them empty after the silent send would prove
    // nothing.
    SendAndWait("3", "0");
    ASSERT_EQ(RspCodeBox()->text(), QStringLiteral("00 40 "));

    // A window of one whole second lasts one to two seconds: several answer waits of 150 ms.
    fieldlink::SetAnswerWait(std::chrono::milliseconds(150));
    SetRetryWindow(1);
    // Removes the request to address 3, which would fail the address check in the loop below.
    ClearLog();
    SendAndWait("5", "0");
    EXPECT_EQ(RspCodeBox()->text(), QString());
    EXPECT_EQ(Received(), QString());
    const std::vector<Frame> requests = Frames(hartsim::LogDirection::Received);
    // Six waits of 150 ms fit into one second, but only two requests are demanded, which leaves
    // room for a slow machine.
    ASSERT_GE(requests.size(), 2u) << "a command without an answer is sent again";
    for (const Frame& f : requests) {
        EXPECT_EQ(f.address, kSilentAddress);
        EXPECT_EQ(f.command, 0);
    }
}

TEST_F(SendCommandTest, AnErrorAnswerIsShownAndNotRepeated)
{
    Scan();
    OpenDialog();
    // Command 6 with no data is too short: the device answers with response code 5.
    SendAndWait("3", "6");
    EXPECT_EQ(Frames(hartsim::LogDirection::Received).size(), 1u);
    // Only the response code is compared; the device status behind it is left open.
    EXPECT_TRUE(RspCodeBox()->text().startsWith(QStringLiteral("05 ")));
}

TEST_F(SendCommandTest, DestroyingTheDialogStopsASendThatWaitsForAnAnswer)
{
    // With a 30 second window the send is still under way when the dialog is destroyed.
    SetRetryWindow(30);
    fieldlink::SetAnswerWait(fieldlink::kDefaultAnswerWait);
    OpenDialog();
    Send("5", "0");
    ASSERT_TRUE(dlg->IsSending());
    // Nothing has been cleared in this test, so a total of one means that the request has reached
    // the simulator.
    ASSERT_TRUE(loop.waitProcessedFrames(1, std::chrono::seconds(5)));
    dlg.reset();
    const std::size_t sent = Frames(hartsim::LogDirection::Received).size();
    // A second frame is tolerated because a repeat may already be on its way when the dialog goes.
    EXPECT_LE(sent, 2u) << "the send went on repeating after the dialog was gone";
    QCoreApplication::processEvents();
    // Running the queued events first shows that none of them starts another send.
    EXPECT_EQ(Frames(hartsim::LogDirection::Received).size(), sent);
}

} // namespace
