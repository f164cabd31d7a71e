/*
 * Checks the order in which the main frame drives its tree pane and active page. A recording tree
 * and a recording page write each call into one shared log, so a single comparison covers calls to
 * both. TestFrame puts the recording tree in through CreateTreePane, and SetUp adds the page,
 * activates it and clears the log, so a test sees just the calls its own message causes. Commands
 * and messages are sent to the frame with SendMessage, as the running program would receive them.
 */
#include "AppFixture.h"

#include "app/AppMessages.h"
#include "app/DeviceTreePane.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "platform/DialogTemplate.h"
#include "platform/StatusBar.h"

#include <QAction>

#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Stands in for the real tree pane without touching a port or a device. Calls that act are logged,
// while the online-only switch is kept as a plain flag that tests read directly.
class RecordingTree : public QWidget, public VrDeviceTreePane {
public:
    RecordingTree(QWidget* parent, Log* log) : QWidget(parent), log_(log) {}
    QWidget* Widget() override { return this; }
    bool CanScan() const override { return true; }
    void SearchDevices() override { log_->push_back("search"); }
    bool IsOnlineOnly() const override { return onlineOnly; }
    void ToggleOnlineOnly() override { onlineOnly = !onlineOnly; }
    void KillBlinkTimer() override { log_->push_back("kill blink timer"); }
    void StopScan() override { log_->push_back("stop scan"); }
    void OnScanFinished() override { log_->push_back("scan finished"); }
    void OpenSerialPort() override { log_->push_back("open port"); }
    void CloseSerialPort() override { log_->push_back("close port"); }
    bool onlineOnly = true;

private:
    Log* log_;
};

constexpr UINT kPageTemplateId = 59901;
// Registered during static initialisation, so the template exists before any RecordingPage asks
// for it by its number.
const platform::DialogTemplateRegistrar kPageTemplate(
    {kPageTemplateId, "TEST_LIFECYCLE_PAGE", [](QWidget* w) { w->setWindowTitle(QStringLiteral("Page")); }});

class RecordingPage : public CTablePage {
public:
    explicit RecordingPage(Log* log) : CTablePage(kPageTemplateId), log_(log) {}
    // Logging from the destructor lets the closing test see when the page is really deleted, not
    // just removed from the tabs.
    ~RecordingPage() override { log_->push_back("page deleted"); }

private:
    void OnPageStop() override { log_->push_back("page stop"); }
    void OnPageSelected() override { log_->push_back("page selected"); }
    void OnPageRefresh() override { log_->push_back("page refresh"); }
    Log* log_;
};

class TestFrame : public VrMainFrame {
public:
    explicit TestFrame(Log* log) : log_(log) {}
    RecordingTree* tree = nullptr;

protected:
    // A virtual call from the base constructor would not reach this override, so the pane has to
    // be made later; the tests rely on Create having filled in tree.
    VrDeviceTreePane* CreateTreePane(QWidget* parent) override
    {
        // The pane is a child of the given parent, which deletes it; the tree member is just a
        // view of it and must not be used after the frame is gone.
        tree = new RecordingTree(parent, log_);
        return tree;
    }

private:
    Log* log_;
};

class FrameLifecycleTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        frame = std::make_unique<TestFrame>(&log);
        ASSERT_TRUE(frame->Create());
        CTableControl& tabs = frame->TabView()->TableControl();
        auto* page = new RecordingPage(&log);
        ASSERT_TRUE(page->Create(kPageTemplateId, &tabs));
        ASSERT_GE(tabs.AddPage(QStringLiteral("Page"), 1, page), 0);
        tabs.ActivatePage(0);
        ASSERT_EQ(frame->TabView()->GetActivePage(), page);
        // Activating the page has already logged calls, which would otherwise stand in front of
        // what the tests expect.
        log.clear();
    }

    // Must stay above frame: members are destroyed in reverse order, and the page and the tree
    // write to this log through a plain pointer.
    Log log;
    std::unique_ptr<TestFrame> frame;
};

TEST_F(FrameLifecycleTest, ReopeningThePortStopsThePageAndTheScanFirst)
{
    frame->SendMessage(AppMsg::MsgReopenPort, 0, 0);
    // The page and the scan both use the port, so they stop before it is opened again; the page is
    // selected anew last, once the tree has been rebuilt.
    EXPECT_EQ(log, (Log{"page stop", "kill blink timer", "stop scan", "open port", "scan finished", "page selected"}));
}

TEST_F(FrameLifecycleTest, StopSearchingEndsTheScanAndRebuilds)
{
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::StopSearching, 0), 0);
    // Unlike reopening the port, this leaves the page and the port alone.
    EXPECT_EQ(log, (Log{"kill blink timer", "stop scan", "scan finished"}));
    log.clear();
    // The flag starts as true, so one command turns it off, and the menu action must follow it.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::OnlineOnly, 0), 0);
    EXPECT_FALSE(frame->tree->onlineOnly);
    EXPECT_FALSE(frame->CommandAction(AppCmd::OnlineOnly)->isChecked());
}

TEST_F(FrameLifecycleTest, ReloadAndStopGoToTheActivePage)
{
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::Reload, 0), 0);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(AppCmd::Stop, 0), 0);
    EXPECT_EQ(log, (Log{"page refresh", "page stop"}));
}

TEST_F(FrameLifecycleTest, ClosingTakesTheSystemDownInOrder)
{
    // Shows that the lock can be taken while the frame lives, so the failure after the frame is
    // gone means something. It is released at once so that closing does not meet a held lock.
    ASSERT_TRUE(VrLock::TryLock(0));
    VrLock::UnLock();
    frame->close();
    // The scan ends before its port closes, and the page goes last.
    EXPECT_EQ(log, (Log{"kill blink timer", "stop scan", "close port", "page deleted"}));
    EXPECT_EQ(frame->TabView()->TableControl().GetPageCount(), 0);
    EXPECT_EQ(frame->InfoView()->GetSafeHwnd(), 0u);
    frame.reset();
    // The device lock is closed with the frame.
    EXPECT_EQ(VrLock::TryLock(0), 0);
    EXPECT_EQ(log.size(), 4u); // the destructor does not run the take-down twice
}

TEST_F(FrameLifecycleTest, CommunicationLampOpensTheCollapsedPane)
{
    ASSERT_TRUE(frame->IsMiniWarning());
    // Lamp value 3 leaves the pane collapsed and 9 opens it, so not every lamp message may expand
    // the pane.
    frame->InfoView()->SendMessage(AppMsg::MsgInfoLight, 3, 0);
    EXPECT_TRUE(frame->IsMiniWarning());
    frame->InfoView()->SendMessage(AppMsg::MsgInfoLight, 9, 0);
    EXPECT_FALSE(frame->IsMiniWarning());
    const QString text = QStringLiteral("Device busy");
    // The message carries the address of the string, so text must stay alive during the call. The
    // status bar shows it with two spaces in front.
    frame->InfoView()->SendMessage(AppMsg::MsgInfoPane, reinterpret_cast<WPARAM>(&text), 0);
    EXPECT_EQ(frame->StatusBarPanes()->GetPaneText(0), QStringLiteral("  Device busy"));
}

} // namespace
