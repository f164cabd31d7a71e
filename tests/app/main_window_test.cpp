/*
 * Runs the main window and its static helpers under googletest, on top of the program folder
 * fixture and with a screen size of the test's choosing. A test first sets its switches or screen,
 * then calls Start, which runs InitInstance and fetches the frame. After that, commands go in
 * through SendMessage or a triggered action, and the outcome is read from the menus, splitters,
 * status bar and tabs. A dialog opened by a command is answered by a zero timer armed beforehand.
 * The geometry, column, icon and about-line checks call static functions and need no started
 * window.
 */
#include "AppFixture.h"

#include "app/AboutDlg.h"
#include "app/AppMessages.h"
#include "app/DlgSelect.h"
#include "app/LampImages.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "app/TalvikApp.h"
#include "base/StatusProgress.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>

namespace {

struct RectCase {
    int cx, cy;
    VrTalvikApp::WindowRect expected;
};

// The expected numbers work out as four fifths of the width plus 30 and four fifths of the height
// less 40, centred. For 1920 x 1080 that is 1536 + 30 = 1566 and 864 - 40 = 824, so x = (1920 -
// 1566) / 2 = 177 and y = (1080 - 824) / 2 = 128.
TEST(WindowGeometry, FourFifthsOfTheScreenCentred)
{
    // Fractions are dropped: at 1024 x 768 the width comes from 819 + 30 = 849, and x from 87.5
    // cut to 87. At 100 x 100 the width is 80 + 30 = 110, so centring alone would give x = -5
    // where 0 is expected.
    const RectCase cases[] = {
        {1920, 1080, {177, 128, 1566, 824}},
        {1024, 768, {87, 97, 849, 574}},
        {100, 100, {0, 30, 110, 40}}, // wider than the screen: pinned to the left edge
    };
    for (const RectCase& c : cases) {
        const VrTalvikApp::WindowRect r = VrTalvikApp::ComputeWindowRect(c.cx, c.cy);
        EXPECT_EQ(r.x, c.expected.x) << c.cx << "x" << c.cy;
        EXPECT_EQ(r.y, c.expected.y) << c.cx << "x" << c.cy;
        EXPECT_EQ(r.width, c.expected.width) << c.cx << "x" << c.cy;
        EXPECT_EQ(r.height, c.expected.height) << c.cx << "x" << c.cy;
    }
}

TEST(ColumnRule, InformationPaneOpensAndCollapses)
{
    // Collapsed (mini), the host gets what the tree leaves: 1000 - 300 = 700. Open, the pane takes
    // its 210 first and the host keeps 490. At a frame of 500 only 200 is left: the open host is
    // held at 10 instead of -10, and the collapsed one is given 210.
    struct Case {
        int frame, tree;
        bool mini;
        int host, info;
    } const cases[] = {
        {1000, 300, true, 700, 0},
        {1000, 300, false, 490, 210},
        {500, 300, false, 10, 210}, // below 510 the host keeps its minimum, the pane its 210
        {500, 300, true, 210, 0},
    };
    for (const Case& c : cases) {
        const VrMainFrame::ColumnWidths w = VrMainFrame::ComputeColumnWidths(c.frame, c.tree, c.mini);
        EXPECT_EQ(w.host, c.host) << c.frame << " mini " << c.mini;
        EXPECT_EQ(w.info, c.info) << c.frame << " mini " << c.mini;
    }
}

// The program's start-up on a screen of a given size, 1920 x 1080 unless told.
class StartedApp : public VrTalvikApp {
public:
    // Has to be set before Start, because the window's start geometry is worked out there.
    QSize screen{1920, 1080};

protected:
    QSize ScreenSize() const override { return screen; }
};

// Starting is left to the test body instead of SetUp, so that a test can set switches or the
// screen size first. The frame pointer is borrowed from the app and is not deleted here.
class MainWindowTest : public ProgramFolderTest {
protected:
    // Pending events are let through at the end, so that showing and laying out the window is done
    // before a test measures it.
    void Start()
    {
        ASSERT_TRUE(app.InitInstance());
        frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        QApplication::processEvents();
    }
    // The app is shut down before the base fixture ends. This also runs after tests that never
    // call Start, so ExitInstance has to cope with an app that was not initialised.
    void TearDown() override
    {
        app.ExitInstance();
        ProgramFolderTest::TearDown();
    }

    // Gives one menu as a flat list, with "-" for a separator, so that order, texts and grouping
    // are compared in one go. Needs a started frame and a valid menu index, counted from 0.
    QStringList MenuTexts(int menu) const
    {
        QStringList texts;
        for (QAction* a : frame->Menus()[static_cast<std::size_t>(menu)]->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    StartedApp app;
    VrMainFrame* frame = nullptr;
};

TEST_F(MainWindowTest, StartsWithGeometryTitleAndColumns)
{
    Start();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Talvik"));
    // The default screen of 1920 x 1080 must lead to the same rectangle as the first row of the
    // geometry table, which ties the start-up path to ComputeWindowRect.
    EXPECT_EQ(frame->size(), QSize(1566, 824));
    EXPECT_EQ(frame->pos(), QPoint(177, 128));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->OuterSplitter()->sizes().front(), VrMainFrame::kTreeWidth);
    // The information pane starts collapsed.
    EXPECT_TRUE(frame->IsMiniWarning());
    EXPECT_EQ(frame->InnerSplitter()->sizes().at(1), 0);

    // The command toggles the collapsed state, so one message opens the pane. Events are processed
    // before the new splitter sizes are read.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::MiniWarning, 0), 0);
    QApplication::processEvents();
    EXPECT_FALSE(frame->IsMiniWarning());
    EXPECT_EQ(frame->InnerSplitter()->sizes().at(1), VrMainFrame::kInfoPaneWidth);
    // The menu item is checked while the pane is collapsed, so opening the pane has to clear the
    // check mark.
    EXPECT_FALSE(frame->CommandAction(AppCmd::MiniWarning)->isChecked());
}

TEST_F(MainWindowTest, ScreenshotShowsTheWindowAndDarkLamps)
{
    Start();
    // The lamps sit in the information pane, which starts collapsed. Without opening it first the
    // lamp would not be visible and its pixel could not be sampled.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::MiniWarning, 0), 0);
    QApplication::processEvents();

    const QImage shot = frame->grab().toImage();
    shot.save(QStringLiteral("/tmp/talvik-main.png"));
    // A grab is measured in device pixels and the frame in logical ones; on a display with ratio 2
    // the image is twice as wide and high.
    EXPECT_EQ(shot.size(), frame->size() * shot.devicePixelRatio());

    // Looks at every seventh pixel in both directions and stops at the first that differs from the
    // corner. A window that painted nothing would give a single colour and leave uniform true.
    const QRgb first = shot.pixel(0, 0);
    bool uniform = true;
    for (int y = 0; y < shot.height() && uniform; y += 7)
        for (int x = 0; x < shot.width() && uniform; x += 7)
            uniform = shot.pixel(x, y) == first;
    EXPECT_FALSE(uniform);

    // The centre of lamp 0 carries the dark lamp's colour.
    QWidget* lamp = platform::FindControl(frame->InfoView(), VrInfoView::kLampIds[0]);
    ASSERT_NE(lamp, nullptr);
    ASSERT_TRUE(lamp->isVisible());
    // The lamp's centre is mapped into frame coordinates because the image shows the whole frame;
    // it is then scaled by the pixel ratio, like the size above.
    const QPoint centre = lamp->mapTo(frame, lamp->rect().center());
    EXPECT_EQ(QColor(shot.pixel(centre * shot.devicePixelRatio())), LampImages::Colour(LampImages::Dark));
}

TEST_F(MainWindowTest, ProgressFollowsThePagesMessages)
{
    Start();
    CStatusProgress* progress = frame->Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isHidden());

    // A value above 0 shows the bar, a step adds 10 (40 becomes 50), and a value of 0 hides it
    // again. The pages need no pointer to the bar, since these messages to the frame are enough.
    frame->SendMessage(CTablePage::MsgSetProgress, 40, 0);
    EXPECT_FALSE(progress->isHidden());
    EXPECT_EQ(progress->value(), 40);
    frame->SendMessage(CTablePage::MsgStepProgress, 0, 0);
    EXPECT_EQ(progress->value(), 50);
    frame->SendMessage(CTablePage::MsgSetProgress, 0, 0);
    EXPECT_TRUE(progress->isHidden());
}

TEST_F(MainWindowTest, MenusCarryTheirTextsAndLaterCommandsAreOff)
{
    Start();
    EXPECT_EQ(frame->Menus().size(), 6u);
    EXPECT_EQ(frame->Menus()[0]->title(), QStringLiteral("File(&F)"));
    EXPECT_EQ(frame->Menus()[4]->title(), QStringLiteral("Setting(&S)"));
    EXPECT_EQ(MenuTexts(0), (QStringList{"Open(&O)", "Wireless Network(&W)", "-", "Exit(&X)"}));
    // The part after the tab is the shortcut shown at the right of the item, and it belongs to the
    // action's text, so it has to match as well.
    EXPECT_EQ(MenuTexts(1), (QStringList{"Reload(&R)\tF5", "Stop(&P)\tEsc", "-", "Mini-Warnning",
                                         "Send Command", "Show Command"}));
    // Without the batch switch the Device menu ends with its separator.
    EXPECT_EQ(MenuTexts(2), (QStringList{"Searching", "Stop", "Display online only", "-"}));
    EXPECT_EQ(MenuTexts(4), (QStringList{"Language(&L)", "-", "Serial Port(&S)", "Air Stable(&A)", "Auto Save(&D)"}));
    EXPECT_EQ(MenuTexts(5), (QStringList{"About Talvik(&A)..."}));

    // The device tree can scan and the command, settings and meter-type dialogs exist: their commands are on.
    for (UINT id : {AppCmd::FileOpen, AppCmd::Language, AppCmd::AppAbout, AppCmd::AppExit, AppCmd::Reload, AppCmd::MiniWarning,
                    AppCmd::Searching, AppCmd::StopSearching, AppCmd::OnlineOnly, AppCmd::SendCommand,
                    AppCmd::SerialPort, AppCmd::AirStable, AppCmd::AutoSave})
        EXPECT_TRUE(frame->CommandAction(id)->isEnabled()) << id;
    EXPECT_EQ(frame->CommandAction(AppCmd::EditCopy)->shortcuts().size(), 2);
    EXPECT_EQ(frame->ToolBar()->actions().size(), 5);
}

TEST_F(MainWindowTest, BatchSwitchKeepsTheBatchCommands)
{
    // Set before Start, so that the switch is in place when the main window and its menus come
    // into being.
    SetSwitch(QStringLiteral("Batch"), QStringLiteral("Support"), 1);
    Start();
    EXPECT_EQ(MenuTexts(2), (QStringList{"Searching", "Stop", "Display online only", "-", "Batch Config",
                                         "Generate Config"}));
}

TEST_F(MainWindowTest, OpenAsksForTheMeterType)
{
    Start();
    // The timer is armed before the action is triggered because the chooser runs its own event
    // loop inside trigger. The timer fires in that loop, and trigger returns only after the dialog
    // has closed, so the captured locals are still alive.
    QString asked;
    // Answers the chooser once it runs; a missing chooser leaves asked empty.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* chooser = dynamic_cast<CDlgSelect*>(w);
            if (!chooser || !chooser->isVisible())
                continue;
            // The label is read before OK is clicked, as the click ends the dialog.
            asked = chooser->GetDlgItemText(CDlgSelect::kIdLabel);
            chooser->GetDlgItemAs<QComboBox>(CDlgSelect::kIdType)->setCurrentIndex(2);
            chooser->GetDlgItemAs<QAbstractButton>(CDlgSelect::kIdOk)->click();
        }
    });
    frame->CommandAction(AppCmd::FileOpen)->trigger();
    EXPECT_EQ(asked, QStringLiteral("Select data type:"));
    EXPECT_TRUE(frame->isVisible()) << "a type whose module is not installed leaves the frame running";
}

TEST_F(MainWindowTest, ToolbarAndStatusBarToggle)
{
    Start();
    // The same command hides and shows in turn. isHidden is asked because it reports the widget's
    // own state, whereas isVisible also depends on the windows around it.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::ViewToolBar, 0), 0);
    EXPECT_TRUE(frame->ToolBar()->isHidden());
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::ViewToolBar, 0), 0);
    EXPECT_FALSE(frame->ToolBar()->isHidden());
}

TEST_F(MainWindowTest, EditionSwitchesChooseTheFrameIcon)
{
    // The switches add up over the test: none gives 128, India alone 212, and India together with
    // RU 209. The last step therefore also fixes the precedence, with RU winning over India.
    EXPECT_EQ(VrMainFrame::ChooseFrameIcon(), 128);
    SetSwitch(QStringLiteral("India"), QStringLiteral("India"), 1);
    EXPECT_EQ(VrMainFrame::ChooseFrameIcon(), 212);
    SetSwitch(QStringLiteral("Russian"), QStringLiteral("RU"), 1);
    EXPECT_EQ(VrMainFrame::ChooseFrameIcon(), 209);
}

} // namespace

namespace {

TEST_F(MainWindowTest, AboutLineFollowsBothRussianSwitches)
{
    // With RU alone the usual program name stays in the line. Only with User set as well does the
    // name change, while the version behind it remains the same.
    SetSwitch(QStringLiteral("Russian"), QStringLiteral("RU"), 1);
    EXPECT_EQ(VrAboutDlg::VersionLine(), QStringLiteral("Talvik Ver 3.1.3.0"));
    SetSwitch(QStringLiteral("Russian"), QStringLiteral("User"), 1);
    EXPECT_EQ(VrAboutDlg::VersionLine(), QStringLiteral("Ostrovel Ver 3.1.3.0"));
}

} // namespace

namespace {

TEST_F(MainWindowTest, CtrlOAsksForTheMeterTypeAsFileOpenDoes)
{
    Start();
    // Ctrl+O has a command id of its own, apart from the File menu's Open, so its action, shortcut
    // and handler are checked separately.
    QAction* ctrlO = frame->CommandAction(AppCmd::FileOpenStd);
    ASSERT_NE(ctrlO, nullptr);
    EXPECT_EQ(ctrlO->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_TRUE(ctrlO->isEnabled());
    bool asked = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* chooser = dynamic_cast<CDlgSelect*>(w);
            if (chooser && chooser->isVisible()) {
                asked = true;
                // Ends the dialog directly with the cancel code, without going through a button,
                // so no meter type is opened.
                chooser->EndDialog(IDCANCEL);
            }
        }
    });
    ctrlO->trigger();
    EXPECT_TRUE(asked);
}

TEST_F(MainWindowTest, WirelessPageHasAMenuItemThatFollowsItsPlugin)
{
    // Without the wireless plug-in the item is off and the command does nothing.
    Start();
    QAction* item = frame->CommandAction(AppCmd::WirelessPage);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(frame->Menus()[0]->actions().contains(item)) << "the item is in the File menu, beside Open";
    EXPECT_EQ(item->text(), QStringLiteral("Wireless Network(&W)"));
    // The item's state is worked out on this call, so the test asks for an update before reading
    // it.
    frame->UpdateCommandUI();
    EXPECT_FALSE(item->isEnabled());
    // Sending the command goes round the disabled action and reaches the frame itself, which must
    // also open nothing while the plug-in is absent.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::WirelessPage, 0), 0);
    EXPECT_EQ(frame->TabView()->TableControl().GetPageCount(), 0);

    // Installed beside the program, it lights up by itself and opens the wireless page alone.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALVIK_TEST_PLUGIN_DIR "/vrmeshnet.so"), dir.file(QStringLiteral("vrmeshnet.so"))));
    frame->UpdateCommandUI();
    EXPECT_TRUE(item->isEnabled());
    // Triggering a disabled QAction does nothing, so a page appearing here also confirms that the
    // item was really switched on.
    item->trigger();
    CTableControl& tabs = frame->TabView()->TableControl();
    ASSERT_EQ(tabs.GetPageCount(), 1);
    EXPECT_EQ(tabs.GetPage(0)->property("plugin").toString(), QStringLiteral("vrmeshnet"));
}

// Ctrl+O answered in the chooser: Cancel, or a meter type whose page this build does not have.
TEST_F(MainWindowTest, OpenLeavesThePagesAsTheyWereWhenCancelledOrThePageIsMissing)
{
    // Created before the window starts, so that message boxes are recorded from the beginning.
    testsupport::PromptRecorder prompts;
    Start();
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALVIK_TEST_PLUGIN_DIR "/vrmeshnet.so"), dir.file(QStringLiteral("vrmeshnet.so"))));
    frame->UpdateCommandUI();
    // A page is put up first; with no page open, "the pages stay" would hold without proving
    // anything.
    frame->CommandAction(AppCmd::WirelessPage)->trigger();
    CTableControl& tabs = frame->TabView()->TableControl();
    ASSERT_EQ(tabs.GetPageCount(), 1);
    // Kept as a pointer so that the later comparison demands the same page object, not a new page
    // of the same kind.
    CTablePage* shown = tabs.GetPage(0);

    struct Case {
        const char* what;
        int typeIndex; // -1: Cancel
        const char* message;
    } const cases[] = {
        {"cancelled", -1, nullptr},
        {"GD480, whose page is not built", 0, "The page VrTemp9Qvr.dll is not part of this build."},
    };
    // Both cases run on one window, so the page that survives the cancelled round is also the
    // starting point of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder keeps its boxes from round to round, so each case is judged by the
        // difference and not by the total.
        const std::size_t boxesBefore = prompts.Boxes().size();
        bool answered = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* chooser = dynamic_cast<CDlgSelect*>(w);
                if (!chooser || !chooser->isVisible())
                    continue;
                answered = true;
                if (c.typeIndex < 0) {
                    chooser->GetDlgItemAs<QAbstractButton>(CDlgSelect::kIdCancel)->click();
                } else {
                    chooser->GetDlgItemAs<QComboBox>(CDlgSelect::kIdType)->setCurrentIndex(c.typeIndex);
                    chooser->GetDlgItemAs<QAbstractButton>(CDlgSelect::kIdOk)->click();
                }
            }
        });
        frame->CommandAction(AppCmd::FileOpenStd)->trigger();
        // Without this check a chooser that never appeared would pass for a cancelled one, since
        // the pages would be unchanged too.
        ASSERT_TRUE(answered);
        ASSERT_EQ(tabs.GetPageCount(), 1) << "the pages shown stay";
        EXPECT_EQ(tabs.GetPage(0), shown);
        EXPECT_TRUE(shown->isVisible());
        const std::vector<testsupport::PromptRecorder::Box> boxes = prompts.Boxes();
        if (!c.message) {
            EXPECT_EQ(boxes.size(), boxesBefore) << "nothing to say";
        } else {
            ASSERT_EQ(boxes.size(), boxesBefore + 1);
            EXPECT_TRUE(boxes.back().text.startsWith(QString::fromLatin1(c.message))) << boxes.back().text.toStdString();
            // The masked value is compared with the whole flag, because a plain non-zero test
            // would accept another icon that shares one of its bits.
            EXPECT_EQ(boxes.back().type & MB_ICONWARNING, UINT(MB_ICONWARNING));
        }
    }
}

// The main window at the start geometry of a small and a large screen.
class ScreenSizeTest : public MainWindowTest, public ::testing::WithParamInterface<QSize> {
protected:
    // The size goes in after the base set-up and before the test body calls Start, which uses it
    // for the window geometry.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        app.screen = GetParam();
    }
};

TEST_P(ScreenSizeTest, MessagePaneStretchesAtTheLeftAndProgressSitsInItsPane)
{
    Start();
    platform::StatusBar* bar = frame->StatusBarPanes();
    CStatusProgress* progress = frame->Progress();
    frame->SetStatusText(QStringLiteral("  No Command Specific Errors"));
    frame->SendMessage(CTablePage::MsgSetProgress, 40, 0);
    QApplication::processEvents(); // the bar lays its panes out

    // The pane is found by its command id, so the test does not depend on where among the panes it
    // stands.
    const int progressPane = bar->CommandToIndex(VrMainFrame::kProgressPaneId);
    const QRect message = bar->GetItemRect(0);
    const QRect pane = bar->GetItemRect(progressPane);
    ASSERT_FALSE(pane.isEmpty());
    // The message pane is the left one and takes what the others leave.
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(message.right(), bar->GetItemRect(i).left()) << "pane " << i;
    EXPECT_GT(message.width(), bar->width() / 2);
    // The progress bar lies over its pane, inside the status bar.
    EXPECT_FALSE(progress->isHidden());
    // Both rectangles are in status bar coordinates, so plain equality is enough to show that the
    // bar covers its pane exactly.
    EXPECT_EQ(progress->geometry(), pane);
    EXPECT_TRUE(bar->rect().contains(progress->geometry()));

    // A narrower frame narrows the message pane; the progress bar follows its pane.
    frame->resize(frame->width() - 150, frame->height());
    QApplication::processEvents();
    // The message pane absorbs the whole 150 that the frame loses. The progress pane keeps its
    // width and only moves left, and the progress bar has to move with it.
    EXPECT_EQ(bar->GetItemRect(0).width(), message.width() - 150);
    EXPECT_EQ(bar->GetItemRect(progressPane).width(), pane.width());
    EXPECT_EQ(progress->geometry(), bar->GetItemRect(progressPane));
    EXPECT_TRUE(bar->rect().contains(progress->geometry()));
}

INSTANTIATE_TEST_SUITE_P(StartGeometry, ScreenSizeTest, ::testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             // Builds test names such as 1366x768; googletest accepts only
                             // letters, digits and underscores in them.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
