// The frame monitor on a live link: Fieldlink on a pty against the simulated field device, the
// monitor fed by the link's callback.

#include "ManualClock.h"
#include "TempDir.h"

#include "app/CmdShowFeed.h"
#include "app/CmdShowQueue.h"
#include "app/DlgCmdShow.h"
#include "app/ThreadCmdShow.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartLinkTuning.h"
#include "platform/ProgramFolder.h"
#include "sim/Loop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTableWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using std::chrono::milliseconds;
using testsupport::PumpUntil;

// The times come from a live link, so the form is checked and not the values: two stamps, two
// blanks between them, five blanks and the direction tag.
const QRegularExpression kHeaderForm(
    QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d  \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d     (Send|Recv|BACK)$"));
// The request for command 0 at polling address 0. The number of preamble bytes is left open, from
// two upwards.
const QRegularExpression kCommandZeroRequest(QStringLiteral("^(FF ){2,}02 80 00 00 82 $"));

// Holds an open link to one simulated device, with the monitor's callback installed. A monitor
// exists once a test calls Open, so a test can decide when frames begin to be shown.
class CmdShowLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
        QFile settings(folder.file(QStringLiteral("VrSetting.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.close();
        // This wait and the open delay are kept outside the fixture, so TearDown puts both
        // defaults back for the tests that follow.
        fieldlink::SetAnswerWait(fieldlink::kDefaultAnswerWait);
        fieldlink::SetUsbOpenDelay(0);
        hartsim::Device device;
        device.pollingAddress = 0;
        device.hartRevision = 5;
        device.deviceId = 0x00ABCD;
        deviceIndex = loop.addDevice(device);
        // Each answer a little after its request, so the request's line is taken first.
        loop.addFault({hartsim::FaultKind::Slow, -1, -1, 15});
        loop.start();
        ASSERT_TRUE(InitHartComm(QString::fromStdString(loop.ptyPath())));
        SetHartFrameMonitor(&CmdShowCallback);
    }
    void TearDown() override
    {
        // The order goes from user to source: the monitor ends first, then the callback is taken
        // off the link, then the link's threads and reader end, and the simulated device stops
        // last.
        EndCommandMonitor(monitor);
        SetHartFrameMonitor(nullptr);
        HartReturnAllThread();
        fieldlink::EndPortReader();
        loop.stop();
        fieldlink::SetAnswerWait(fieldlink::kDefaultAnswerWait);
        fieldlink::SetUsbOpenDelay(fieldlink::kDefaultUsbOpenDelayMs);
        platform::SetProgramFolder(QString());
    }

    // A test hands in its own queue when it needs a small capacity or has to look at the drop
    // count.
    void Open(std::shared_ptr<CmdShowQueue> queue = nullptr)
    {
        monitor = std::make_unique<CThreadCmdShow>(std::move(queue));
        ASSERT_TRUE(monitor->InitInstance());
        // The list belongs to the dialog, so this pointer is stale once the monitor has ended,
        // until Open is called again.
        list = monitor->Dialog()->List();
    }
    // Rows arrive through the event loop, so it has to run while waiting. More than n rows also
    // satisfy the wait; tests that need an exact number check it afterwards.
    bool WaitRows(int n) { return PumpUntil([&] { return list->rowCount() >= n; }); }
    QString Header(int row) const { return list->item(row, 0)->text(); }
    QString Bytes(int row) const { return list->item(row, 1)->text(); }
    void Click(int id) { monitor->Dialog()->GetDlgItemAs<QAbstractButton>(id)->click(); }
    void SelectRows(std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    testsupport::TempDir folder;
    hartsim::Loop loop;
    int deviceIndex = 0;
    std::unique_ptr<CThreadCmdShow> monitor;
    QTableWidget* list = nullptr;
};

TEST_F(CmdShowLinkTest, ShowsEachRequestAndAnswerOfAFewSends)
{
    Open();
    // Command 0 goes first because its answer tells the long address that 13 and 12 are sent to.
    // These tests take the result 0xF0 as an answered command.
    for (WORD command : {0, 13, 12})
        ASSERT_EQ(HartSendCmd(command, 0, nullptr, 0), 0xF0) << command;
    // Three commands with a request and an answer each make six rows, so even rows are requests
    // and odd rows are answers.
    ASSERT_TRUE(WaitRows(6));
    EXPECT_EQ(list->rowCount(), 6);
    for (int row = 0; row < list->rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(kHeaderForm.match(Header(row)).hasMatch()) << Header(row).toStdString();
        EXPECT_TRUE(Header(row).endsWith(row % 2 == 0 ? QStringLiteral("    Send") : QStringLiteral("    Recv")));
    }
    EXPECT_TRUE(kCommandZeroRequest.match(Bytes(0)).hasMatch()) << Bytes(0).toStdString();
    // The answer of address 0 to command 0, then the long-frame request of command 13.
    EXPECT_TRUE(Bytes(1).contains(QStringLiteral("06 80 00 "))) << Bytes(1).toStdString();
    // 82 is the request delimiter 02 with the long-address bit 80 set.
    EXPECT_TRUE(Bytes(2).contains(QStringLiteral(" 82 "))) << Bytes(2).toStdString();
    EXPECT_EQ(monitor->Dialog()->ExchangeCount(), 3);

    // Copy and clear work on the selected rows of real frames.
    SelectRows({1, 2});
    Click(CDlgCmdShow::kIdCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              Header(1) + "        " + Bytes(1) + "\r\n" + Header(2) + "        " + Bytes(2) + "\r\n");
    // Rows 1 and 2 are still selected from the copy. Clear removes them, so the old row 5 becomes
    // row 3.
    const QString first = Bytes(0), last = Bytes(5);
    Click(CDlgCmdShow::kIdClear);
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(Bytes(0), first);
    EXPECT_EQ(Bytes(3), last);
}

TEST_F(CmdShowLinkTest, BurstFramesAreShownAsBack)
{
    Open();
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    loop.setBurst(deviceIndex, true, 1, 30);
    ASSERT_TRUE(PumpUntil([&] {
        for (int row = 0; row < list->rowCount(); ++row) {
            if (Header(row).endsWith(QStringLiteral("    BACK")))
                return true;
        }
        return false;
    }));
    // No events are handled from here on, so the list cannot change under the loop below. The wait
    // has already found a burst row, so at least one colour is checked.
    loop.setBurst(deviceIndex, false);
    for (int row = 0; row < list->rowCount(); ++row) {
        if (Header(row).endsWith(QStringLiteral("    BACK"))) {
            EXPECT_EQ(list->item(row, 0)->foreground().color(), CDlgCmdShow::kBurstColour);
        }
    }
}

TEST_F(CmdShowLinkTest, LinesOfFramesSentWhilePausedAreDropped)
{
    Open();
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    ASSERT_TRUE(WaitRows(2));
    Click(CDlgCmdShow::kIdStartStop);
    ASSERT_TRUE(monitor->Dialog()->IsPaused());
    // Delivered also counts lines that the paused window drops. The row count stays at 2 and could
    // not tell when the four lines have passed; resuming too early would let some of them in.
    const std::uint64_t before = monitor->Delivered();
    ASSERT_EQ(HartSendCmd(13, 0, nullptr, 0), 0xF0);
    ASSERT_EQ(HartSendCmd(12, 0, nullptr, 0), 0xF0);
    // The window has been handed the four lines, and dropped them.
    ASSERT_TRUE(PumpUntil([&] { return monitor->Delivered() >= before + 4; }));
    EXPECT_EQ(list->rowCount(), 2);

    Click(CDlgCmdShow::kIdStartStop);
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    ASSERT_TRUE(WaitRows(4));
    EXPECT_EQ(list->rowCount(), 4);
    // Row 2 is the first one added after the restart. It must be the new command 0 request, not
    // the paused command 13.
    EXPECT_TRUE(kCommandZeroRequest.match(Bytes(2)).hasMatch()) << Bytes(2).toStdString();
}

TEST_F(CmdShowLinkTest, TheJoinKeyStaysBlankInTheLinesAndOnTheClipboard)
{
    Open();
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    // Sub-function 7 writes the join key, and the 16 bytes after it are the key. They are all
    // different from 00, so blanking shows.
    const BYTE write[17] = {7, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18,
                            0x29, 0x3A, 0x4B, 0x5C, 0x6D, 0x7E, 0x8F, 0x90};
    HartSendCmd(211, 0, write, sizeof write); // the device may refuse it: only the lines matter
    // D3 is command 211 and 11 is the byte count 17 in hex, then the sub-function and sixteen
    // blanked bytes. An accepted answer also counts two status bytes, giving 13 instead of 11, so
    // the search below finds the request.
    const QString blanked = QStringLiteral("D3 11 07 ") + QStringLiteral("00 ").repeated(16);
    int requestRow = -1;
    ASSERT_TRUE(PumpUntil([&] {
        for (int row = 0; row < list->rowCount(); ++row) {
            if (Bytes(row).contains(QStringLiteral("D3 11 07 ")))
                requestRow = row;
        }
        return requestRow >= 0;
    }));
    EXPECT_TRUE(Bytes(requestRow).contains(blanked)) << Bytes(requestRow).toStdString();

    Click(CDlgCmdShow::kIdSelectAll);
    // Emptied first, so that a copy that did nothing fails the check for the blanked key instead
    // of passing on old text.
    QGuiApplication::clipboard()->setText(QString());
    Click(CDlgCmdShow::kIdCopy);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(blanked));
    for (const char* keyPart : {"A1 B2", "C3 D4", "E5 F6", "8F 90"}) {
        EXPECT_FALSE(copied.contains(QLatin1String(keyPart))) << keyPart;
        for (int row = 0; row < list->rowCount(); ++row)
            EXPECT_FALSE(Bytes(row).contains(QLatin1String(keyPart))) << keyPart << " row " << row;
    }
}

TEST_F(CmdShowLinkTest, AMonitorThatCannotKeepUpNeverHoldsTheLinkBack)
{
    // Room for two blocks, while the five sends below produce ten.
    auto queue = std::make_shared<CmdShowQueue>(2);
    Open(queue);
    // No events are handled while these run: the window takes nothing, the queue fills.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0) << i;
    EXPECT_GT(queue->Dropped(), 0u);
    // What was kept still arrives, in order, without a gap inside a line.
    ASSERT_TRUE(PumpUntil([&] { return queue->Size() == 0 && list->rowCount() > 0; }));
    // An upper bound, since a block taken off the queue may still be on its way to the window when
    // the queue is seen empty.
    EXPECT_LE(list->rowCount(), 10 - static_cast<int>(queue->Dropped()));
    // A full queue refuses the new block, so the very first request is among those kept.
    EXPECT_TRUE(kCommandZeroRequest.match(Bytes(0)).hasMatch()) << Bytes(0).toStdString();
}

TEST_F(CmdShowLinkTest, ClosingTheMonitorDuringTrafficLeavesTheLinkRunning)
{
    Open();
    // Command 1 goes to the long address that command 0 tells.
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    // Sends from a thread of its own, so that this one stays free to run the event loop for the
    // window.
    std::thread sender([&] {
        while (!stop.load()) {
            if (HartSendCmd(1, 0, nullptr, 0) == 0xF0)
                ++answered;
            else
                ++failed;
        }
    });
    ASSERT_TRUE(WaitRows(6));
    EndCommandMonitor(monitor);
    EXPECT_EQ(monitor, nullptr);
    const int atClose = answered.load();
    // The result is kept and checked after the join: returning from here with the sender still
    // joinable would end the whole program.
    const bool goesOn = PumpUntil([&] { return answered.load() >= atClose + 5; });
    stop.store(true);
    sender.join();
    EXPECT_TRUE(goesOn);
    EXPECT_EQ(failed.load(), 0);

    // A new monitor starts empty and shows the link's frames again.
    Open();
    // Frames that passed while no monitor was open are not shown later.
    EXPECT_EQ(list->rowCount(), 0);
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    ASSERT_TRUE(WaitRows(2));
}

} // namespace
