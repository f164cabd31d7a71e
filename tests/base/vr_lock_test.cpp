/*
 * Checks VrLock, a lock shared by the whole process and taken with a wait in milliseconds, and
 * XTimer, a timeout counted in whole seconds. The lock tests run in a fixture that sets the lock
 * up and cleans it up around each of them; their worker threads report through atomics, which are
 * read once the worker has been joined or stopped. The XTimer tests move time by hand or feed the
 * timer from Setting.ini files in temporary folders.
 */
#include "base/VrLock.h"
#include "base/XTimer.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"
#include "platform/Thread.h"

#include "ManualClock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include <atomic>
#include <vector>

namespace {

struct VrLockTest : ::testing::Test {
    void SetUp() override { VrLock::SetUpLock(); }
    void TearDown() override { VrLock::CleanUpLock(); }
};

TEST_F(VrLockTest, ContendingThreadsNeverHoldItTogether)
{
    // Counts the threads between TryLock and UnLock; an entry that makes it anything but 1 is an
    // overlap.
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> taken{0};
    std::vector<std::unique_ptr<platform::Thread>> workers;
    for (int i = 0; i < 8; ++i) {
        workers.push_back(std::make_unique<platform::Thread>());
        workers.back()->Start([&] {
            for (int round = 0; round < 200; ++round) {
                // A wait that runs out skips the round, so the 1600 rounds may give fewer takes;
                // hence the test asks only for more than zero.
                if (!VrLock::TryLock(50))
                    continue;
                if (++inside != 1)
                    ++overlaps;
                // Gives the other workers a chance to run while the lock is held, so that a lock
                // that lets two in would show.
                std::this_thread::yield();
                // Must come before UnLock: the next holder could otherwise count 2 and report an
                // overlap that never happened.
                --inside;
                ++taken;
                VrLock::UnLock();
            }
        });
    }
    for (auto& w : workers)
        w->Join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_GT(taken, 0);
    EXPECT_FALSE(VrLock::IsLocked());
}

TEST_F(VrLockTest, OnlyTheHolderReleasesAndAReleaseWhenFreeIsHarmless)
{
    testsupport::ManualClock clock;
    VrLock::UnLock(); // free: stays free
    ASSERT_EQ(VrLock::TryLock(0), 1);
    // The same thread asks again here, so the lock is not recursive.
    EXPECT_EQ(VrLock::TryLock(0), 0) << "a taken lock is not taken twice";

    platform::Thread other;
    std::atomic<int> otherTook{-1};
    other.Start([&] {
        VrLock::UnLock(); // not the holder: must not free it
        otherTook = VrLock::TryLock(5);
    });
    other.Join();
    EXPECT_EQ(otherTook, 0);
    EXPECT_TRUE(clock.Waited(5));
    VrLock::UnLockFor(other.Serial()); // the other thread never held it
    EXPECT_TRUE(VrLock::IsLocked());

    VrLock::UnLock();
    EXPECT_FALSE(VrLock::IsLocked());
    EXPECT_EQ(VrLock::TryLock(0), 1);
    VrLock::UnLock();
}

TEST_F(VrLockTest, StoppingAWaiterEndsItPromptlyAndLeavesTheHolderAlone)
{
    ASSERT_EQ(VrLock::TryLock(0), 1);
    std::atomic<int> result{-1};
    platform::Thread waiter;
    // Shows only that the thread is running; Stop may still arrive just before the wait begins,
    // and the result must be 0 either way.
    std::atomic<bool> started{false};
    waiter.Start([&] {
        started = true;
        result = VrLock::TryLock(60000);
    });
    while (!started)
        std::this_thread::yield();
    QElapsedTimer elapsed;
    elapsed.start();
    waiter.Stop();
    VrLock::UnLockFor(waiter.Serial());
    // Far below the 60 s the waiter asked for, so passing means the stop ended the wait and not
    // the timeout.
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(VrLock::IsLocked());
    VrLock::UnLock();
}

TEST_F(VrLockTest, NotSetUpOrClosedLockIsNeverTaken)
{
    VrLock::CleanUpLock();
    EXPECT_EQ(VrLock::TryLock(0), 0);
    VrLock::SetUpLock();
    EXPECT_EQ(VrLock::TryLock(0), 1);
    VrLock::UnLock();
}

TEST(XTimer, WindowBoundariesInWholeSeconds)
{
    testsupport::ManualClock clock;
    XTimer timer;
    timer.Begin(30);
    // The comparison is strict: a cost of 30 against a limit of 30 is not over, 31 is.
    clock.AdvanceMs(30000);
    EXPECT_FALSE(timer.IsOverTime());
    EXPECT_EQ(timer.GetTimeCost(), 30);
    clock.AdvanceMs(1000);
    EXPECT_TRUE(timer.IsOverTime());

    timer.Begin(30);
    timer.SetOverTime(-1);
    EXPECT_TRUE(timer.IsOverTime()) << "0 > -1";
    EXPECT_EQ(timer.GetOverTime(), -1);

    XTimer copy;
    copy = timer;
    EXPECT_EQ(copy.GetOverTime(), -1);
}

TEST(XTimer, BeginReadsSettingIniBesideTheProgramNotTheCurrentDirectory)
{
    testsupport::TempDir program;
    testsupport::TempDir cwd;
    platform::SetProgramFolder(program.path());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    ASSERT_TRUE(platform::WritePrivateProfileString("HartCommandSend", "RetryTimeOver", "9",
                                                    cwd.file("Setting.ini")));
    XTimer timer;
    // Without an argument Begin takes the limit from the file, or 30 when the program folder has
    // none; a 9 here would mean the current directory's file was read.
    timer.Begin();
    EXPECT_EQ(timer.GetOverTime(), 30) << "the current directory's file is not read";

    ASSERT_TRUE(platform::WritePrivateProfileString("HartCommandSend", "RetryTimeOver", "5",
                                                    program.file("Setting.ini")));
    // Begin reads the file again on each call, so the new value 5 takes effect on the same timer.
    timer.Begin();
    EXPECT_EQ(timer.GetOverTime(), 5);

    // The current directory and the program folder belong to the whole process; both are put back
    // before the temporary folders go, or later tests would run against deleted paths.
    QDir::setCurrent(previous);
    platform::SetProgramFolder(QString());
}

} // namespace
