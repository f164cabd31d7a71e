// The frame monitor's window: row colours per exchange, pause, clear, copy, select all and top
// most; and Show Command of the main frame with its edition rule and the monitor's end.

#include "AppFixture.h"
#include "ManualClock.h"

#include "app/AppMessages.h"
#include "app/DlgCmdShow.h"
#include "app/MainFrame.h"
#include "app/TalvikApp.h"
#include "app/ThreadCmdShow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <memory>

namespace {

using testsupport::PumpUntil;

// The dialog is given a header and the bytes, with no separate direction, so the tag at the end of
// the header decides a row's colour and whether it begins an exchange.
const QString kSendHeader = QStringLiteral("10:00:00:000  10:00:00:020     Send");
const QString kRecvHeader = QStringLiteral("10:00:00:100  10:00:00:150     Recv");
const QString kBackHeader = QStringLiteral("10:00:01:000  10:00:01:050     BACK");

// Tests the window by itself: lines are added directly, without a monitor thread, a queue or a
// link.
class CmdShowDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateModeless());
        list = dialog.List();
        ASSERT_NE(list, nullptr);
    }

    void AddRows(const QStringList& headers)
    {
        // The data text carries the row count at the time of adding, so the third row reads FF 02.
        // The number stays with the line when others are removed, which shows what was cleared or
        // copied.
        for (const QString& h : headers)
            dialog.AddLine(h, QStringLiteral("FF %1 ").arg(list->rowCount(), 2, 10, QLatin1Char('0')));
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        // Each select below adds to the selection, so the old one has to go first.
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts << list->item(row, column)->text();
        return texts;
    }
    void Click(int id)
    {
        auto* button = dialog.GetDlgItemAs<QAbstractButton>(id);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    CDlgCmdShow dialog;
    QTableWidget* list = nullptr;
};

TEST_F(CmdShowDialogTest, StartsWithItsTextsAndColumns)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Command Show"));
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("Type"));
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("Data"));
    // The width is a minimum: the column may be wider where the font needs more room for the
    // stamps and the tag.
    EXPECT_GE(list->columnWidth(0), CDlgCmdShow::kTypeColumnWidth);
    EXPECT_EQ(list->columnWidth(1), 1000);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(list->showGrid());
    EXPECT_EQ(dialog.GetDlgItemText(CDlgCmdShow::kIdClear), QStringLiteral("Clear"));
    // The button is labelled with what a click will do, so a running list shows Stop and a paused
    // one Start.
    EXPECT_EQ(dialog.GetDlgItemText(CDlgCmdShow::kIdStartStop), QStringLiteral("Stop"));
    EXPECT_FALSE(dialog.IsPaused());
}

TEST_F(CmdShowDialogTest, TypeColumnHoldsEachDirectionBesideItsStamps)
{
    AddRows({kSendHeader, kRecvHeader, kBackHeader});
    // The list draws a cell's text inside a focus-frame margin and a pixel on either side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString header = list->item(row, 0)->text();
        // Compared with the width actually drawn, so that the tag at the end of the header is not
        // cut off in the font in use.
        const int needed = list->fontMetrics().horizontalAdvance(header) + 2 * margin;
        EXPECT_LE(needed, list->visualRect(list->model()->index(row, 0)).width()) << header.toStdString();
    }
}

TEST_F(CmdShowDialogTest, ARequestAndItsAnswerShareAColourThatAlternatesPerExchange)
{
    AddRows({kSendHeader, kRecvHeader, kSendHeader, kRecvHeader, kBackHeader, kSendHeader, kRecvHeader});
    const QColor odd = CDlgCmdShow::kOddExchangeColour;
    const QColor burst = CDlgCmdShow::kBurstColour;
    const QColor plain; // invalid: the list's own colour
    // A Send opens an exchange and its Recv takes the same colour. The first and third exchanges
    // are coloured and the second is plain. The burst row has its own colour and does not count,
    // so the Send after it opens exchange three.
    const QColor expected[] = {odd, odd, plain, plain, burst, odd, odd};
    ASSERT_EQ(list->rowCount(), 7);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 2; ++column) {
            // A plain row has no foreground of its own. The role is then invalid and gives an
            // invalid colour, equal to plain above.
            const QVariant fg = list->item(row, column)->data(Qt::ForegroundRole);
            const QColor shown = fg.isValid() ? fg.value<QBrush>().color() : QColor();
            EXPECT_EQ(shown, expected[row]) << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(dialog.ExchangeCount(), 3);
}

TEST_F(CmdShowDialogTest, ThePausedListDropsLinesUntilStartedAgain)
{
    AddRows({kSendHeader});
    Click(CDlgCmdShow::kIdStartStop);
    EXPECT_TRUE(dialog.IsPaused());
    EXPECT_EQ(dialog.GetDlgItemText(CDlgCmdShow::kIdStartStop), QStringLiteral("Start"));
    AddRows({kRecvHeader, kSendHeader, kRecvHeader});
    EXPECT_EQ(list->rowCount(), 1);
    // The Send among the dropped lines does not count as an exchange either.
    EXPECT_EQ(dialog.ExchangeCount(), 1);

    Click(CDlgCmdShow::kIdStartStop);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgCmdShow::kIdStartStop), QStringLiteral("Stop"));
    AddRows({kSendHeader});
    // The lines missed during the pause do not come back after the restart.
    EXPECT_EQ(Column(0), (QStringList{kSendHeader, kSendHeader}));
}

TEST_F(CmdShowDialogTest, ClearRemovesTheSelectedRowsOrAllRows)
{
    AddRows({kSendHeader, kRecvHeader, kSendHeader, kRecvHeader, kSendHeader});
    SelectRows({1, 2});
    Click(CDlgCmdShow::kIdClear);
    // The remaining rows keep their own data, so the gap between 00 and 03 shows that rows 1 and 2
    // are the ones that went.
    EXPECT_EQ(Column(1), (QStringList{"FF 00 ", "FF 03 ", "FF 04 "}));

    // With nothing selected, the same button empties the whole list.
    list->clearSelection();
    Click(CDlgCmdShow::kIdClear);
    EXPECT_EQ(list->rowCount(), 0);
}

TEST_F(CmdShowDialogTest, CopyPutsTheSelectedRowsTopToBottomOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    AddRows({kSendHeader, kRecvHeader, kSendHeader});
    clipboard->setText(QStringLiteral("before"));
    list->clearSelection();
    Click(CDlgCmdShow::kIdCopy);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")); // nothing selected: nothing copied

    // Selected from the bottom up, yet the copied text must follow the order of the list.
    SelectRows({2, 0});
    Click(CDlgCmdShow::kIdCopy);
    EXPECT_EQ(clipboard->text(), kSendHeader + "        FF 00 \r\n" + kSendHeader + "        FF 02 \r\n");

    // Ctrl+Delete in the list copies through the dialog's own message.
    clipboard->setText(QStringLiteral("before"));
    SelectRows({1});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    // sendEvent delivers the key press at once, but the copy waits for a posted message. The
    // clipboard is therefore unchanged until the event loop runs.
    QApplication::sendEvent(list, &press);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")); // posted, not yet handled
    ASSERT_TRUE(PumpUntil([&] { return clipboard->text() != QStringLiteral("before"); }));
    EXPECT_EQ(clipboard->text(), kRecvHeader + "        FF 01 \r\n");
    EXPECT_EQ(list->rowCount(), 3); // Delete did not remove anything
}

TEST_F(CmdShowDialogTest, SelectAllAndTopMostFollowTheirBoxes)
{
    AddRows({kSendHeader, kRecvHeader, kSendHeader});
    // The box toggles with each click: the first one selects all rows, the second one clears the
    // selection.
    Click(CDlgCmdShow::kIdSelectAll);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3);
    Click(CDlgCmdShow::kIdSelectAll);
    EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());

    // Qt hides a widget when its window flags change. The dialog is shown first so that the checks
    // below prove it becomes visible again after each change.
    dialog.show();
    Click(CDlgCmdShow::kIdTopMost);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.isVisible());
    Click(CDlgCmdShow::kIdTopMost);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.isVisible());
}

// Reports a fixed screen size, so that start-up does not depend on the display the tests run on.
class StartedApp : public VrTalvikApp {
protected:
    QSize ScreenSize() const override { return QSize(1920, 1080); }
};

// Runs the whole program in the scratch folder. A test that needs a switch writes it before Start,
// so that it is in place when the program initialises.
class ShowCommandTest : public ProgramFolderTest {
protected:
    void Start()
    {
        ASSERT_TRUE(app.InitInstance());
        frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The program ends before the base class resets the program folder, so its shutdown still
        // runs with the scratch folder set.
        app.ExitInstance();
        ProgramFolderTest::TearDown();
    }
    void ShowCommand()
    {
        QAction* action = frame->CommandAction(AppCmd::ShowCommand);
        // Triggering a disabled action does nothing, so without this check a test could pass or
        // fail for the wrong reason.
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }

    StartedApp app;
    VrMainFrame* frame = nullptr;
};

TEST_F(ShowCommandTest, OpensOneMonitorAndEndsItWhenItsWindowCloses)
{
    Start();
    ShowCommand();
    CThreadCmdShow* monitor = frame->CmdShowThread();
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(monitor->Dialog(), nullptr);
    EXPECT_TRUE(monitor->Dialog()->isVisible());
    // Without a parent the monitor is a top-level window of its own, so the frame has to end it
    // explicitly when it closes.
    EXPECT_EQ(monitor->Dialog()->parentWidget(), nullptr);
    EXPECT_TRUE(monitor->IsRunning());

    // A second Show Command brings the same monitor forward.
    monitor->Dialog()->hide();
    ShowCommand();
    EXPECT_EQ(frame->CmdShowThread(), monitor);
    EXPECT_TRUE(monitor->Dialog()->isVisible());

    monitor->Dialog()->close();
    // The monitor is not required to be gone when close returns; its end may come through the
    // event loop, so the test waits for it.
    ASSERT_TRUE(PumpUntil([&] { return frame->CmdShowThread() == nullptr; }));

    // Reopening starts a new monitor with an empty list.
    ShowCommand();
    ASSERT_NE(frame->CmdShowThread(), nullptr);
    EXPECT_EQ(frame->CmdShowThread()->Dialog()->List()->rowCount(), 0);
}

TEST_F(ShowCommandTest, TheEditionWithoutMonitorOnlySaysSo)
{
    SetSwitch(QStringLiteral("Pelvar"), QStringLiteral("VESTRA"), 1);
    Start();
    testsupport::PromptRecorder prompts;
    // The menu action stays enabled in this edition. Choosing it leads to the message box and no
    // monitor is created.
    ShowCommand();
    EXPECT_EQ(frame->CmdShowThread(), nullptr);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, QStringLiteral("VESTRA is not supported!"));
}

TEST_F(ShowCommandTest, ClosingTheFrameEndsAnOpenMonitor)
{
    Start();
    ShowCommand();
    ASSERT_NE(frame->CmdShowThread(), nullptr);
    frame->close();
    // Checked without running the event loop in between: the frame must have ended the monitor by
    // the time close returns.
    EXPECT_EQ(frame->CmdShowThread(), nullptr);
}

} // namespace
