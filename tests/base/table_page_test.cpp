/*
 * Follows a page from a window message to its hooks, both directly and through the worker threads
 * that talk to a device under VrLock. A probe page counts its hooks and can hold a worker in the
 * middle of its job, so the tests can look at the lock and the threads at a chosen moment. Worker
 * steps that finish on the UI thread need the test to pump messages, and several tests rely on
 * pumping or on deliberately not doing so. The rest covers progress posted to the main window and
 * combo boxes filled from code tables.
 */
#include "base/Language.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "platform/Event.h"
#include "platform/ProgramFolder.h"
#include "platform/ResourceStrings.h"

#include "ManualClock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QCoreApplication>

#include <atomic>
#include <climits>

namespace {

using testsupport::PumpUntil;

constexpr UINT kPageTemplate = 64101;
platform::DialogTemplateRegistrar g_tpl({kPageTemplate, "IDD_TEST_PAGE", [](QWidget* w) {
                                             w->setWindowTitle("Test page");
                                         }});

// The counters are atomic because hooks such as DoActive run on a worker while the test thread
// reads them. The plain members holdDoActive and devIndexOnActive must be set before the
// activation message is sent, since nothing guards them later.
class ProbePage : public CTablePage {
public:
    ProbePage() : CTablePage(kPageTemplate) {}
    ~ProbePage() override { DestroyWindow(); }

    std::atomic<int> refresh{0}, stop{0}, selected{0}, deactive{0}, localize{0}, openFile{0};
    std::atomic<int> preActive{0}, beginActive{0}, doActive{0}, endActive{0};
    std::atomic<int> beginSetData{0}, doSetData{0}, endSetData{0};
    std::atomic<bool> endRanUnderLock{false};
    platform::Event* holdDoActive = nullptr;
    // A value of -1 means no device, and then activation starts no worker.
    int devIndexOnActive = -1;

    void SetDevIndex(int i) { m_nDevIndex = i; }
    void SetData() { InvokeSetData(); }
    platform::Thread& ActiveThread() { return m_pThdPageActive; }
    // Covers both workers, so waiting for it to turn false also ensures that no thread still uses
    // the page or an event on the test's stack.
    bool Busy() const { return m_pThdPageActive.IsRunning() || m_pThdSetData.IsRunning(); }
    void PressKey(int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        keyPressEvent(&e);
    }

protected:
    // The device index is set here because PreActive runs before the page decides whether to start
    // a worker. Each activation overwrites what SetDevIndex gave.
    void PreActive() override { ++preActive; m_nDevIndex = devIndexOnActive; }
    void BeginActive() override { ++beginActive; }
    void DoActive() override
    {
        ++doActive;
        if (holdDoActive)
            holdDoActive->Wait();
    }
    // Samples the lock inside the hook; checking after the worker has ended would come too late,
    // as the lock is free again by then.
    void EndActive() override { ++endActive; endRanUnderLock = VrLock::IsLocked(); }
    void BeginSetData() override { ++beginSetData; }
    void DoSetData() override { ++doSetData; }
    void EndSetData() override { ++endSetData; endRanUnderLock = VrLock::IsLocked(); }

private:
    void OnPageRefresh() override { ++refresh; }
    void OnPageStop() override { ++stop; }
    void OnPageSelected() override { ++selected; }
    void OnPageDeActive() override { ++deactive; }
    void OnPageLocalize() override { ++localize; }
    void OnPageOpenFile() override { ++openFile; }
};

// The lock is shared by the whole process, so it is set up and cleaned up around each test to keep
// one test's lock from reaching the next.
struct PageTest : ::testing::Test {
    void SetUp() override { VrLock::SetUpLock(); }
    void TearDown() override { VrLock::CleanUpLock(); }
    QWidget host;
};

TEST_F(PageTest, PageMessagesReachTheirHooks)
{
    testsupport::ManualClock clock;
    ProbePage page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    struct Case { UINT msg; std::atomic<int>* counter; };
    const Case cases[] = {
        {CTablePage::MsgPageRefresh, &page.refresh}, {CTablePage::MsgPageStop, &page.stop},
        {CTablePage::MsgPageSelected, &page.selected}, {CTablePage::MsgPageDeactive, &page.deactive},
        {CTablePage::MsgPageLocalize, &page.localize}, {CTablePage::MsgPageOpenFile, &page.openFile},
        {CTablePage::MsgPageActive, &page.preActive},
    };
    // Each counter must be exactly 1 after its own message, so a message that reached a wrong hook
    // first would show up as a 2 or a 0.
    for (const Case& c : cases) {
        EXPECT_EQ(page.SendMessage(c.msg), 0);
        EXPECT_EQ(c.counter->load(), 1) << c.msg;
    }
    EXPECT_TRUE(clock.Waited(20));
    EXPECT_EQ(page.beginActive, 0) << "no device: no activation worker";
}

TEST_F(PageTest, LocalizeWithoutAWindowDoesNothing)
{
    ProbePage page;
    // Goes straight to WindowProc, since a page that was never created has no window to send to.
    EXPECT_EQ(page.WindowProc(CTablePage::MsgPageLocalize, 0, 0), 0);
    EXPECT_EQ(page.localize, 0);
}

TEST_F(PageTest, EnterAndEscapeNeverCloseAPage)
{
    ProbePage page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    host.show();
    page.show();
    page.PressKey(Qt::Key_Return);
    page.PressKey(Qt::Key_Escape);
    page.close();
    EXPECT_TRUE(page.isVisible());
}

TEST_F(PageTest, ActivationRunsItsStepsUnderTheLockOneWorkerAtATime)
{
    testsupport::ManualClock clock;
    ProbePage page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    platform::Event release(true, false);
    page.holdDoActive = &release;
    page.devIndexOnActive = 3;
    page.SendMessage(CTablePage::MsgPageActive);
    // Waits until the worker is held inside DoActive, so the second activation surely meets a
    // running one. PreActive then runs again, giving 2, but no second worker starts and
    // BeginActive stays at 1.
    ASSERT_TRUE(PumpUntil([&] { return page.doActive == 1; }));
    page.SendMessage(CTablePage::MsgPageActive);
    EXPECT_EQ(page.preActive, 2);
    release.Set();
    // Pumping is needed for the end step to reach the UI thread. It must also finish before the
    // test returns, because the worker uses the event on this stack.
    ASSERT_TRUE(PumpUntil([&] { return !page.Busy(); }));
    EXPECT_EQ(page.beginActive, 1);
    EXPECT_EQ(page.endActive, 1);
    EXPECT_TRUE(page.endRanUnderLock);
    EXPECT_FALSE(VrLock::IsLocked());
    EXPECT_TRUE(clock.Waited(100));
}

TEST_F(PageTest, ALockHeldElsewhereDropsTheAttemptWithoutHooks)
{
    testsupport::ManualClock clock;
    ProbePage page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    page.devIndexOnActive = 0;
    // The test itself plays the other holder of the lock. The manual clock lets the worker's 10000
    // ms wait run out at once.
    ASSERT_EQ(VrLock::TryLock(0), 1);
    page.SendMessage(CTablePage::MsgPageActive);
    ASSERT_TRUE(PumpUntil([&] { return !page.Busy(); }));
    EXPECT_TRUE(clock.Waited(10000));
    EXPECT_EQ(page.beginActive + page.doActive + page.endActive, 0);

    page.SetDevIndex(0);
    page.SetData();
    ASSERT_TRUE(PumpUntil([&] { return !page.Busy(); }));
    EXPECT_TRUE(clock.Waited(5));
    // The two jobs differ here: a data set runs BeginSetData before it tries for the lock, so that
    // hook counts 1 even though the attempt is dropped after a 5 ms wait. Activation takes the
    // lock first and runs none of its steps.
    EXPECT_EQ(page.beginSetData, 1);
    EXPECT_EQ(page.doSetData + page.endSetData, 0);
    EXPECT_TRUE(VrLock::IsLocked()) << "the holder keeps its lock";
    VrLock::UnLock();
}

TEST_F(PageTest, DataSetNeedsADeviceAndEndsOnTheUiThreadUnderTheLock)
{
    testsupport::ManualClock clock;
    ProbePage page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    // Without a device index the call returns before any hook, so the count is still 0 when the
    // real attempt follows.
    page.SetData();
    EXPECT_EQ(page.beginSetData, 0);
    page.SetDevIndex(0);
    page.SetData();
    ASSERT_TRUE(PumpUntil([&] { return !page.Busy(); }));
    EXPECT_EQ(page.beginSetData, 1);
    EXPECT_EQ(page.doSetData, 1);
    EXPECT_EQ(page.endSetData, 1);
    EXPECT_TRUE(page.endRanUnderLock);
    EXPECT_FALSE(VrLock::IsLocked());
}

TEST_F(PageTest, CleanThreadEndsAWorkerWaitingInItsSendAndFreesItsLock)
{
    ProbePage page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    page.devIndexOnActive = 1;
    page.SendMessage(CTablePage::MsgPageActive);
    // The UI thread does not pump: the worker waits in its send of 1136 holding the lock.
    while (page.doActive == 0)
        std::this_thread::yield();
    // The worker may be just short of its send or already blocked in it, as the counter rises
    // before DoActive returns. CleanThread must end it in either state and release the lock it
    // took. A plain join would hang, because this thread is the one that would have to answer the
    // send.
    page.CleanThread(page.ActiveThread());
    EXPECT_FALSE(page.Busy());
    EXPECT_FALSE(VrLock::IsLocked());
    // Pumps now to show that the abandoned send does not arrive late and run EndActive for a job
    // that was stopped.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.endActive, 0);

    page.CleanThread(page.ActiveThread()); // already ended: nothing more
    // The test now holds the lock itself, so if cleaning an idle thread released it, IsLocked
    // would turn false.
    ASSERT_EQ(VrLock::TryLock(0), 1);
    platform::Thread idle;
    page.CleanThread(idle);
    EXPECT_TRUE(VrLock::IsLocked()) << "a worker that never ran releases nothing";
    VrLock::UnLock();
}

TEST_F(PageTest, CleanThreadLeavesAnotherPartysLockHeld)
{
    ProbePage page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    ASSERT_EQ(VrLock::TryLock(0), 1); // another party is talking to the loop
    page.devIndexOnActive = 1;
    page.SendMessage(CTablePage::MsgPageActive); // the worker waits for the lock
    // No manual clock is used here, so the wait for the lock takes real time and the worker is
    // still in it when CleanThread is called. Stopping it may release only a lock it had obtained,
    // and this one belongs to the test.
    ASSERT_TRUE(page.Busy());
    page.CleanThread(page.ActiveThread());
    EXPECT_FALSE(page.Busy());
    EXPECT_TRUE(VrLock::IsLocked()) << "stopping a waiting worker freed the other party's lock";
    EXPECT_EQ(page.beginActive, 0);
    VrLock::UnLock();
    EXPECT_FALSE(VrLock::IsLocked());
}

// Registers itself as the main window, where pages post their progress, and records messages in
// order of arrival.
class MainWindow : public QWidget, public platform::Window {
public:
    MainWindow() : Window(this) { CreateHandle(); platform::SetMainWindow(GetSafeHwnd()); }
    ~MainWindow() override { DestroyWindow(); }
    std::vector<std::pair<UINT, WPARAM>> got;

protected:
    bool OnMessage(UINT msg, WPARAM w, LPARAM, LRESULT&) override
    {
        got.emplace_back(msg, w);
        return true;
    }
};

TEST_F(PageTest, ProgressIsPostedToTheMainWindow)
{
    MainWindow main;
    ProbePage page;
    platform::Thread worker;
    worker.Start([&] {
        page.SetProgress(40);
        page.StepProgress();
        page.SetProgress(0);
    });
    // Joining before pumping works only because progress is posted: with a send, the worker would
    // wait for this thread while this thread waited for the worker.
    worker.Join();
    ASSERT_TRUE(PumpUntil([&] { return main.got.size() == 3; }));
    EXPECT_EQ(main.got[0], std::make_pair(CTablePage::MsgSetProgress, WPARAM(40)));
    EXPECT_EQ(main.got[1], std::make_pair(CTablePage::MsgStepProgress, WPARAM(0)));
    EXPECT_EQ(main.got[2], std::make_pair(CTablePage::MsgSetProgress, WPARAM(0)));
}

// Codes start at 10, so a code can't be mistaken for its row index: code 22 is row 12.
const NumStrPair kRows[] = {{10, "a"}, {11, "b"}, {12, "c"}, {13, "d"}, {14, "e"}, {15, "f"},
                            {16, "g"}, {17, "h"}, {18, "i"}, {19, "j"}, {20, "k"}, {21, "l"},
                            {22, "m"}, {23, "n"}};

class ComboPage : public CTablePage {
public:
    using CTablePage::InitComboStringNoClean;
};

TEST(PageCombos, FiltersPickTheirRowsWithCodesAsData)
{
    struct Case { int rows; int filter; std::vector<int> codes; };
    // Filters choose by row position. Filter 0 takes rows 0 and 1, filter 1 takes row 12, and
    // filter 2 takes the others, rows 2 to 11 and 13. With 12 rows the last index is 11, so filter
    // 1 finds nothing, and one row leaves filter 0 with code 10 alone.
    const Case cases[] = {
        {14, 0, {10, 11}}, {1, 0, {10}}, {14, 1, {22}}, {12, 1, {}}, {14, 2, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23}}, {0, 2, {}},
    };
    ComboPage page;
    for (const Case& c : cases) {
        QComboBox box;
        page.InitComboStringWithData(box, CodeTable(kRows, c.rows), c.filter);
        std::vector<int> codes;
        for (int i = 0; i < box.count(); ++i)
            codes.push_back(box.itemData(i).toInt());
        EXPECT_EQ(codes, c.codes) << c.rows << " rows, filter " << c.filter;
    }
}

TEST(PageCombos, TableOrderFillAndCodeOfTheSelection)
{
    ComboPage page;
    QComboBox box;
    box.addItem("stale");
    page.InitComboString(box, CodeTable(kRows, 3));
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), "c");
    // INT_MIN stands for no code, both with nothing selected and, below, when the selected second
    // entry lies outside a table of one row.
    box.setCurrentIndex(-1);
    EXPECT_EQ(page.GetComboCode(box, CodeTable(kRows, 3)), INT_MIN);
    box.setCurrentIndex(1);
    EXPECT_EQ(page.GetComboCode(box, CodeTable(kRows, 3)), 11);
    EXPECT_EQ(page.GetComboCode(box, CodeTable(kRows, 1)), INT_MIN);
}

TEST(PageCombos, ListByFirstIdIsTranslatedFromTheGlobalSectionThenOwnTable)
{
    // A program folder whose language file translates the first two entries of the list.
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lang")));
    QFile file(dir.file(QStringLiteral("lang/de_DE.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Language>"
               "<Group name=\"global\"><IDS id=\"980001\">Linear</IDS><IDS id=\"980002\">Quadratwurzel</IDS></Group>"
               "<Group name=\"other\"><IDS id=\"980003\">not this section</IDS></Group></Language>");
    // Closing writes out buffered text, so SetLanguage finds the complete file.
    file.close();
    platform::SetProgramFolder(dir.path());
    ASSERT_TRUE(SetLanguage(1031));

    // The third entry has no translation: the page's own table wins over an earlier module's.
    const platform::StringTableRegistrar other("VrOtherPlugin", {{980003, u"other plug-in"}});
    // Registered after the other module's table, so a search that took the first match for 980003
    // would return the wrong text. Its entry for 980001 must lose to the language file.
    const platform::StringTableRegistrar own(TALVIK_THIS_MODULE, {{980001, u"Linear (English)"}, {980003, u"Special curve"}});
    ComboPage page;
    QComboBox box;
    // Row n takes the text with ID 980001 + n, so three rows use 980001 to 980003 and the letters
    // in kRows don't appear.
    page.InitComboString(box, CodeTable(kRows, 3), 980001);
    // The program folder is global too, so it is reset before the temporary folder disappears.
    platform::SetProgramFolder(QString());

    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    EXPECT_EQ(texts, (QStringList{"Linear", "Quadratwurzel", "Special curve"})) << texts.join('|').toStdString();
}

} // namespace
