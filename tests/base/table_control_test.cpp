/*
 * Drives the tab control with real pages and watches which page is shown, which is told of a
 * switch and who deletes it. Pages write their activation messages to a shared log, which the
 * fixture empties before each test, and the owner window records the commands that reach it. The
 * geometry tests need no fixture: they compare page rectangles with numbers worked out by hand.
 * The last test places a progress bar on a status bar pane and feeds it the messages a page would
 * send.
 */
#include "base/StatusProgress.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

namespace {

constexpr UINT kTemplate = 64201;
constexpr int kButton = 1201;
platform::DialogTemplateRegistrar g_tpl({kTemplate, "IDD_TAB_PAGE", [](QWidget* w) {
                                             auto* b = new QPushButton("Go", w);
                                             platform::SetControlId(b, kButton);
                                         }});

std::vector<std::string> g_log;

// Logs its name with the message number, so one vector shows both who was told and in what order.
class LogPage : public CTablePage {
public:
    explicit LogPage(std::string name, QWidget* host) : CTablePage(kTemplate), name_(std::move(name))
    {
        Create(kTemplate, host);
    }
    // The window goes here, while the overrides of this class still apply; in the base destructor
    // virtual calls would no longer reach them.
    ~LogPage() override { DestroyWindow(); }
    using CTablePage::EnableRouteCommand;

private:
    void OnPageActive() override { g_log.push_back(name_ + ":1125"); }
    void OnPageDeActive() override { g_log.push_back(name_ + ":1126"); }
    std::string name_;
};

// Stands at the end of the command route: what arrives here has passed through the page and the
// control.
class Owner : public QWidget, public platform::Window {
public:
    Owner() : Window(this) { CreateHandle(); }
    ~Owner() override { DestroyWindow(); }
    std::vector<WPARAM> commands;

protected:
    BOOL OnCommand(WPARAM w, LPARAM) override
    {
        commands.push_back(w);
        return TRUE;
    }
};

struct TabTest : ::testing::Test {
    TabTest()
    {
        g_log.clear();
        owner.resize(400, 300);
        tabs = new CTableControl(&owner);
        tabs->resize(400, 300);
    }
    // Declared first, so it is in place before the windows are made and outlives them.
    testsupport::ManualClock clock; // the 20 ms pause of 1125 costs nothing
    Owner owner;
    CTableControl* tabs;
};

TEST_F(TabTest, FirstPageIsShownWithoutMessagesOthersStayHidden)
{
    auto* a = new LogPage("a", &owner);
    auto* b = new LogPage("b", &owner);
    EXPECT_EQ(tabs->AddPage("A", 7, a), 0);
    EXPECT_EQ(tabs->AddPage("B", 7, b), 1);
    EXPECT_EQ(tabs->AddPage("C", 8, static_cast<CTablePage*>(nullptr)), -1);
    EXPECT_EQ(tabs->GetPageCount(), 2);
    EXPECT_FALSE(a->isHidden());
    EXPECT_TRUE(b->isHidden());
    EXPECT_TRUE(g_log.empty());
    // Both pages carry ID 7 at this point, and the lookup returns the first of them.
    EXPECT_EQ(tabs->GetPageIndex(7), 0);
    // Setting an ID hands back the one it replaces.
    EXPECT_EQ(tabs->SetPageID(1, 9), 7);
    EXPECT_EQ(tabs->GetPageID(1), 9);
    EXPECT_EQ(tabs->GetPageID(2), -1);
    QString title;
    EXPECT_TRUE(tabs->GetPageTitle(1, title));
    EXPECT_EQ(title, "B");
    EXPECT_FALSE(tabs->GetPageTitle(2, title));
}

TEST_F(TabTest, ALockedPageCannotBeLeftByTheUser)
{
    auto* a = new LogPage("a", &owner);
    auto* b = new LogPage("b", &owner);
    tabs->AddPage("A", 0, a);
    tabs->AddPage("B", 1, b);
    // The lock is consulted after the page has been told: each refused attempt still logs 1126 for
    // page a, and b gets no 1125 because the switch never happens.
    a->PageLock();
    EXPECT_FALSE(tabs->SelectTabByUser(1));
    EXPECT_FALSE(tabs->SelectTabByUser(1));
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:1126", "a:1126"}));

    g_log.clear();
    a->PageUnLock();
    EXPECT_TRUE(tabs->SelectTabByUser(1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:1126", "b:1125"}));
    EXPECT_TRUE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(tabs->GetActivePage(), b);

    g_log.clear();
    b->PageLock();
    // Unlike SelectTabByUser, ActivatePage ignores the lock and sends neither message. Choosing
    // the page already shown succeeds too, while an index past the end fails and leaves the
    // selection alone.
    EXPECT_TRUE(tabs->ActivatePage(0)) << "a switch by program asks no one";
    EXPECT_TRUE(tabs->ActivatePage(0));
    EXPECT_FALSE(tabs->ActivatePage(2));
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(tabs->GetCurSel(), 0);
}

TEST_F(TabTest, RemoveAndCleanDeleteEveryPageWindowDestructionOnlyItsOwn)
{
    // A QPointer turns null when its object is deleted, which lets the test observe deletion
    // without touching a dead page.
    QPointer<CTablePage> a = new LogPage("a", &owner);
    QPointer<CTablePage> b = new LogPage("b", &owner);
    QPointer<CTablePage> c = new LogPage("c", &owner);
    tabs->AddPage("A", 0, a.data());
    tabs->AddPage("B", 1, b.data());
    tabs->AddPage("C", 2, c.data());
    tabs->ActivatePage(2);
    EXPECT_TRUE(tabs->RemovePage(2));
    EXPECT_EQ(tabs->GetCurSel(), 1) << "the tab before the removed last one is shown";
    EXPECT_TRUE(c.isNull());
    EXPECT_FALSE(tabs->RemovePage(2));
    tabs->CleanPage();
    EXPECT_EQ(tabs->GetPageCount(), 0);
    EXPECT_TRUE(a.isNull() && b.isNull()) << "CleanPage deletes the pages handed in";

    QPointer<CTablePage> kept = new LogPage("k", &owner);
    tabs->AddPage("K", 0, kept.data());
    // Given a template number instead of a page, the control makes the page itself and so owns it.
    // An unregistered number yields -1 and adds no tab.
    EXPECT_EQ(tabs->AddPage("T", 1, kTemplate), 1);
    EXPECT_EQ(tabs->AddPage("X", 2, 64299u), -1);
    QPointer<CTablePage> own = tabs->GetPage(1);
    ASSERT_FALSE(own.isNull());
    delete tabs;
    EXPECT_TRUE(own.isNull()) << "a page the control made goes with it";
    ASSERT_FALSE(kept.isNull()) << "the caller's page survives the control's window";
    // The page object outlives the control but its window does not, so the caller is left with an
    // object to delete and no handle to use.
    EXPECT_EQ(kept->GetSafeHwnd(), 0u);
    delete kept.data();
}

TEST_F(TabTest, PageCommandsRouteThroughTheControlToItsParent)
{
    auto* a = new LogPage("a", &owner);
    tabs->AddPage("A", 0, a);
    a->GetDlgItemAs<QPushButton>(kButton)->click();
    EXPECT_TRUE(owner.commands.empty()) << "routing is off by default";
    a->EnableRouteCommand(true);
    a->GetDlgItemAs<QPushButton>(kButton)->click();
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0], MAKEWPARAM(kButton, BN_CLICKED));
}

TEST(TabGeometry, PageRectFollowsTheTabStrip)
{
    struct Case { DWORD style; int rows; QSize tab; QRect page; };
    // The strip takes rows times the tab's thickness, and 4 pixels stay free on each side. Two
    // vertical rows of 30 take 60, so x is 60 + 4 = 64 and the width 400 - 60 - 8 = 332. One
    // horizontal row of 24 gives y = 28 and height 300 - 24 - 8 = 268. TCS_RIGHT and TCS_BOTTOM
    // move the strip to the far side, so the page starts at 4 with the same size.
    const Case cases[] = {
        {TCS_VERTICAL, 2, {30, 80}, {64, 4, 332, 292}},
        {TCS_VERTICAL | TCS_RIGHT, 2, {30, 80}, {4, 4, 332, 292}},
        {0, 1, {80, 24}, {4, 28, 392, 268}},
        {TCS_BOTTOM, 1, {80, 24}, {4, 4, 392, 268}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTableControl::PageRect(c.style, c.rows, c.tab, 400, 300), c.page) << c.style;
}

// Fixes the row count and tab size, which would otherwise depend on the real tab strip, so that
// ResizeDialog must arrive at the first rectangle of the table above.
class TwoRowTabs : public CTableControl {
protected:
    int GetRowCount() const override { return 2; }
    QRect GetItemRect(int) const override { return QRect(0, 0, 30, 80); }
};

TEST(TabGeometry, ResizeDialogPlacesThePage)
{
    testsupport::ManualClock clock;
    TwoRowTabs tabs;
    tabs.SetTabStyle(TCS_VERTICAL);
    QWidget host;
    auto* page = new CTablePage(kTemplate);
    page->Create(kTemplate, &host);
    tabs.AddPage("A", 0, page);
    tabs.ResizeDialog(0, 400, 300);
    EXPECT_EQ(page->geometry(), QRect(64, 4, 332, 292));
    // An index without a page must leave the placed page where it was.
    tabs.ResizeDialog(-1, 10, 10);
    EXPECT_EQ(page->geometry(), QRect(64, 4, 332, 292));
}

TEST(StatusProgress, SitsOnItsPaneAndZeroHidesIt)
{
    QWidget frame;
    auto* bar = new platform::StatusBar(&frame);
    const UINT panes[] = {100, 101};
    bar->SetIndicators(panes, 2);
    bar->SetPaneWidth(1, 0);
    bar->SetPaneText(1, "busy");
    bar->resize(400, 24);
    CStatusProgress never;
    never.Reposition(); // no window: nothing happens

    CStatusProgress progress;
    // The bar finds its pane by ID 101, which is index 1, and clears that pane's text so that
    // "busy" does not remain beneath it.
    EXPECT_TRUE(progress.Create(bar, 101, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(progress.geometry(), QRect(bar->width(), 0, 1, bar->height())) << "a pane of no size";
    EXPECT_EQ(bar->GetPaneText(1), "");
    bar->SetPaneWidth(1, 120);
    frame.show();
    QCoreApplication::processEvents();
    // The bar is told to move after the pane has its width and the frame has been laid out; before
    // that, GetItemRect has no useful size to copy.
    progress.Reposition();
    EXPECT_EQ(progress.geometry(), bar->GetItemRect(1));
    EXPECT_FALSE(progress.geometry().isEmpty());

    progress.OnProgressMessage(CTablePage::MsgSetProgress, 40);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.value(), 40);
    // One step adds 10, from 40 to 50. Setting 0 hides the bar instead of showing it empty.
    progress.OnProgressMessage(CTablePage::MsgStepProgress, 0);
    EXPECT_EQ(progress.value(), 50);
    progress.OnProgressMessage(CTablePage::MsgSetProgress, 0);
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
