/*
 * Checks window messages, timers, events, worker threads and prompts, above all where a worker
 * thread and the UI thread depend on each other. A message or prompt from a worker is carried out
 * on the UI thread, so a test has to pump events until the worker has finished, or nothing would
 * answer it. A stop request must end a send, a sleep or an event wait by itself, because a UI
 * thread that is stopping a worker does not pump.
 */
#include "platform/Event.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"
#include "platform/Thread.h"
#include "platform/WinConst.h"
#include "platform/Window.h"

#include "ManualClock.h"
#include "PromptRecorder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <stop_token>

namespace {

constexpr UINT kMsgAdd = WM_USER + 500;
constexpr UINT kMsgOther = WM_USER + 501;

// A widget that is also a message window. It counts what its handlers receive, so tests can tell a
// message that was handled from one that was only queued.
class Target : public QWidget, public platform::Window {
public:
    Target() : Window(this) { CreateHandle(); }
    // Gives up the handle while the Target part still exists, before its members and base classes
    // are destroyed.
    ~Target() override { DestroyWindow(); }

    std::atomic<int> adds{0};
    std::atomic<int> timerTicks{0};

protected:
    bool OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& r) override
    {
        static constexpr platform::MessageEntry<Target> table[] = {
            {kMsgAdd, &Target::OnAdd},
            {WM_TIMER, &Target::OnTimerMsg},
        };
        // A message missing from the table goes to the base class, which is why kMsgOther yields
        // 0.
        return platform::RunMessageTable(this, table, msg, w, l, r) || Window::OnMessage(msg, w, l, r);
    }

private:
    LRESULT OnAdd(WPARAM w, LPARAM l)
    {
        ++adds;
        return static_cast<LRESULT>(w) + l;
    }
    LRESULT OnTimerMsg(WPARAM id, LPARAM)
    {
        // Only the timer id the test uses is counted, so a tick that arrived with a wrong id would
        // leave the count at 0.
        if (id == 7)
            ++timerTicks;
        return 0;
    }
};

using testsupport::PumpUntil;

TEST(Messages, TableRoutesByNumberAndUnknownMessagesGiveZero)
{
    Target t;
    EXPECT_EQ(t.SendMessage(kMsgAdd, 2, 3), 5);
    EXPECT_EQ(t.SendMessage(kMsgOther, 2, 3), 0);
    EXPECT_EQ(t.adds, 1);
}

TEST(Messages, PostIsQueuedAndDroppedWhenTheWindowDiedFirst)
{
    auto* t = new Target;
    const HWND hwnd = t->GetSafeHwnd();
    EXPECT_TRUE(platform::PostMessage(hwnd, kMsgAdd));
    EXPECT_EQ(t->adds, 0) << "a post must not run at once";
    ASSERT_TRUE(PumpUntil([&] { return t->adds == 1; }));

    // This post is accepted while the window lives, but the window is deleted before events are
    // processed, so the message has no receiver and must be dropped.
    EXPECT_TRUE(platform::PostMessage(hwnd, kMsgAdd));
    delete t;
    QCoreApplication::processEvents();
    EXPECT_FALSE(platform::IsWindow(hwnd));
    EXPECT_FALSE(platform::PostMessage(hwnd, kMsgAdd));
    EXPECT_EQ(platform::SendMessage(hwnd, kMsgAdd, 1, 1), 0);
}

TEST(Messages, CrossThreadSendRunsOnTheWindowThreadAndReturnsItsResult)
{
    Target t;
    std::atomic<LRESULT> result{-1};
    platform::Thread worker;
    worker.Start([&] { result = platform::SendMessage(t.GetSafeHwnd(), kMsgAdd, 40, 2); });
    // The worker's send waits for this thread, so joining without pumping would leave both
    // waiting.
    ASSERT_TRUE(PumpUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(t.adds, 1);
}

TEST(Messages, StoppingASenderEndsItsWaitAndTheHandlerNeverRuns)
{
    Target t;
    // Starts at -1 so that a send which gave up, with 0, differs from one that never returned.
    std::atomic<LRESULT> result{-1};
    platform::Thread worker;
    std::atomic<bool> sending{false};
    worker.Start([&] {
        sending = true;
        result = platform::SendMessage(t.GetSafeHwnd(), kMsgAdd, 40, 2);
    });
    // Makes sure the worker is at its send before the stop; whether the request comes just before
    // or during the wait, the result must be 0.
    while (!sending)
        std::this_thread::yield();
    // The UI thread does not pump while it stops the worker: the send must give up by itself.
    worker.Stop();
    EXPECT_EQ(result, 0);
    // Gives the abandoned message a chance to be delivered, so the count below proves that it was
    // withdrawn.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.adds, 0);
}

TEST(Messages, ASendWaitingForAWindowThatDiesReturnsZero)
{
    auto* t = new Target;
    // Taken before the delete, so the worker uses only the handle and never touches the dead
    // object.
    const HWND hwnd = t->GetSafeHwnd();
    std::atomic<LRESULT> result{-1};
    std::atomic<bool> sending{false};
    platform::Thread worker;
    worker.Start([&] {
        sending = true;
        result = platform::SendMessage(hwnd, kMsgAdd, 1, 1);
    });
    while (!sending)
        std::this_thread::yield();
    delete t;
    ASSERT_TRUE(PumpUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(result, 0);
}

TEST(Messages, TimersDeliverTheirIdUntilKilled)
{
    Target t;
    EXPECT_EQ(t.SetTimer(7, 1), 7u);
    // Two ticks show that the timer repeats and does not fire just once.
    ASSERT_TRUE(PumpUntil([&] { return t.timerTicks >= 2; }));
    EXPECT_TRUE(t.KillTimer(7));
    const int ticks = t.timerTicks;
    QCoreApplication::processEvents();
    EXPECT_EQ(t.timerTicks, ticks);
    // The second kill finds no such timer and says so.
    EXPECT_FALSE(t.KillTimer(7));
}

TEST(Events, AutoResetWakesOneWaitManualResetStaysSet)
{
    testsupport::ManualClock clock;
    // The first argument chooses manual reset, the second whether the event starts out set.
    platform::Event autoEvent(false, true);
    EXPECT_TRUE(autoEvent.Wait(0));
    // The wait above used up the signal, so this one runs its full 50 ms, which the manual clock
    // records.
    EXPECT_FALSE(autoEvent.Wait(50));
    EXPECT_TRUE(clock.Waited(50));

    platform::Event manual(true, false);
    manual.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(3000));
    // The two timed-out waits add up: 50 + 3000 = 3050 ms.
    EXPECT_GE(clock.NowMs(), 3050);
}

TEST(Threads, AStopRequestWakesSleepAndEventWaits)
{
    platform::Event never(true, false);
    // Both flags start as true, so a false afterwards can only come from the interrupted call.
    std::atomic<bool> slept{true};
    std::atomic<bool> signalled{true};
    platform::Thread sleeper;
    platform::Thread waiter;
    sleeper.Start([&] { slept = platform::Sleep(60000); });
    waiter.Start([&] { signalled = never.Wait(); });
    QElapsedTimer elapsed;
    elapsed.start();
    sleeper.Stop();
    waiter.Stop();
    EXPECT_FALSE(slept);
    EXPECT_FALSE(signalled);
    // Far below the 60 seconds of the sleep, yet roomy enough for a slow machine.
    EXPECT_LT(elapsed.elapsed(), 5000);
}

// A worker of the form "while (event.Wait()) { if (!TryLock(...)) continue; ... }" must end once
// it is asked to stop, even when the event stays set: a set event must not read as a signal then.
TEST(Threads, AStoppedCallerIsNotSignalledByASetEvent)
{
    struct Case {
        const char* what;
        bool manualReset;
        DWORD ms;
    };
    const Case cases[] = {
        {"manual reset, no time limit", true, INFINITE},
        {"manual reset, timed", true, 50},
        {"auto reset, no time limit", false, INFINITE},
        {"auto reset, timed", false, 50},
    };
    std::stop_source stopper;
    // Makes this test thread look like a worker that was asked to stop, so the waits can be
    // checked without starting a thread.
    platform::SetCurrentStopToken(stopper.get_token());
    stopper.request_stop();
    for (const Case& c : cases) {
        platform::Event event(c.manualReset, true);
        EXPECT_FALSE(event.Wait(c.ms)) << c.what;
        // For auto reset this also shows that the refused wait did not use up the signal.
        EXPECT_TRUE(event.IsSet()) << c.what << ": the signal stays for a caller that goes on";
    }
    // The token belongs to the thread, which later tests share; left in place, it would make their
    // waits fail.
    platform::SetCurrentStopToken({});

    platform::Event set(true, true);
    EXPECT_TRUE(set.Wait()) << "a caller not asked to stop is signalled";
}

TEST(Threads, OneWorkerAtATimeAndSerialsAreNeverReused)
{
    platform::Event go(true, false);
    platform::Thread worker;
    EXPECT_EQ(worker.Serial(), 0u);
    // The first worker is held at the event, so the second Start meets a running thread and must
    // be refused.
    ASSERT_TRUE(worker.Start([&] { go.Wait(); }));
    EXPECT_FALSE(worker.Start([] {}));
    go.Set();
    worker.Join();
    const auto first = worker.Serial();
    ASSERT_TRUE(worker.Start([] {}));
    worker.Join();
    // The same Thread object gets a new serial for each run, so an old serial cannot be mistaken
    // for the current worker.
    EXPECT_NE(worker.Serial(), first);
    EXPECT_NE(worker.Serial(), platform::CurrentThreadSerial());
}

TEST(Prompts, AWorkerAsksThroughTheUiThreadAndGetsTheRecordedAnswer)
{
    testsupport::PromptRecorder recorder;
    // The answers have to be in place before the worker starts, since it may ask at once.
    recorder.AnswerBox(IDNO);
    recorder.AnswerFile("/tmp/points.txt");
    std::atomic<int> answer{0};
    QString path;
    std::atomic<bool> chosen{false};
    platform::Thread worker;
    worker.Start([&] {
        answer = platform::MessageBox(0, "Save?", "Cal", MB_YESNO | MB_ICONQUESTION);
        platform::FileDialogRequest request;
        request.open = false;
        request.filter = "Text (*.txt)|*.txt||";
        chosen = platform::FileDialog(0, request, path);
    });
    ASSERT_TRUE(PumpUntil([&] { return !worker.IsRunning(); }));
    // path is a plain QString filled by the worker, so the join has to come before it is read
    // here.
    worker.Join();
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(path, "/tmp/points.txt");
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].text, "Save?");
    EXPECT_EQ(recorder.Boxes()[0].type, MB_YESNO | MB_ICONQUESTION);
    ASSERT_EQ(recorder.Files().size(), 1u);
    // Shows that the request reached the recorder as a save dialog, as the worker set it.
    EXPECT_FALSE(recorder.Files()[0].open);
}

TEST(Prompts, WindowsFiltersBecomeQtFilters)
{
    // Windows filters alternate label and pattern between bars and end with two. A label that
    // already shows its pattern is not given it twice, while "Data" below gets it added, with
    // spaces in place of semicolons.
    EXPECT_EQ(platform::QtFileFilter("Text (*.txt)|*.txt|All|*.*||"), "Text (*.txt);;All (*.*)");
    EXPECT_EQ(platform::QtFileFilter("Data|*.dat;*.bin||"), "Data (*.dat *.bin)");
    EXPECT_EQ(platform::QtFileFilter(""), "");
}

} // namespace
