// Which jobs of a page count as under way: starts, end notices in any order, stale notices.

#include "base/PageJobs.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace {

// One event: begin a slot's job (its ticket is remembered under `job`), or the end notice of a
// remembered job; then whether any job counts as under way.
struct Event {
    enum Kind { Begin, End, Clear } kind;
    int slot = 0;
    int job = 0;           // index into the tickets handed out so far
    bool endCounted = false; // End: whether the notice is the slot's current job
    bool anyAfter = false;
};

struct Case {
    const char* name;
    std::vector<Event> events;
};

class PageJobsTest : public ::testing::TestWithParam<Case> {};

TEST_P(PageJobsTest, CountsJobsUntilTheirOwnEndNotice)
{
    CPageJobs jobs;
    std::vector<LPARAM> tickets;
    int step = 0;
    for (const Event& e : GetParam().events) {
        switch (e.kind) {
        case Event::Begin:
            tickets.push_back(jobs.Begin(e.slot));
            break;
        case Event::End:
            EXPECT_EQ(jobs.End(e.slot, tickets.at(e.job)), e.endCounted) << "step " << step;
            break;
        case Event::Clear:
            jobs.Clear();
            break;
        }
        EXPECT_EQ(jobs.Any(), e.anyAfter) << "step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Base, PageJobsTest,
    ::testing::Values(
        Case{"one_job", {{Event::Begin, 3, 0, false, true}, {Event::End, 3, 0, true, false}}},
        Case{"second_job_ends_first",
             {{Event::Begin, 0, 0, false, true},
              {Event::Begin, 5, 0, false, true},
              {Event::End, 5, 1, true, true},
              {Event::End, 0, 0, true, false}}},
        Case{"notice_of_a_stopped_job_is_ignored",
             {{Event::Begin, 2, 0, false, true},
              {Event::Clear, 0, 0, false, false},
              {Event::Begin, 2, 0, false, true},
              {Event::End, 2, 0, false, true},
              {Event::End, 2, 1, true, false}}},
        Case{"notice_for_another_slot_is_ignored",
             {{Event::Begin, 1, 0, false, true}, {Event::End, 4, 0, false, true}, {Event::End, 1, 0, true, false}}},
        Case{"repeated_notice_counts_once",
             {{Event::Begin, 7, 0, false, true}, {Event::End, 7, 0, true, false}, {Event::End, 7, 0, false, false}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PageJobs, TicketsOfOneSlotDiffer)
{
    CPageJobs jobs;
    const LPARAM first = jobs.Begin(0);
    const LPARAM second = jobs.Begin(0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(jobs.IsUnderWay(0));
    EXPECT_FALSE(jobs.End(0, first));
    EXPECT_TRUE(jobs.End(0, second));
    EXPECT_FALSE(jobs.IsUnderWay(0));
}

// A worker posts its end notice as its last act and then only returns: a new job of its slot may
// start once the notice has come (the worker is joined), never while its job counts as under way.
TEST(PageJobs, MayStartJoinsAWorkerWhoseEndNoticeCame)
{
    CPageJobs jobs;
    platform::Thread worker;
    std::promise<void> noticePosted;
    std::promise<void> mayReturn;
    std::shared_future<void> release = mayReturn.get_future().share();
    const LPARAM ticket = jobs.Begin(3);
    ASSERT_TRUE(worker.Start([&noticePosted, release] {
        noticePosted.set_value();
        release.wait();
    }));
    noticePosted.get_future().wait();

    EXPECT_FALSE(jobs.MayStart(3, worker)) << "its job is still under way";
    EXPECT_TRUE(worker.IsRunning());

    ASSERT_TRUE(jobs.End(3, ticket));
    std::thread releaser([&mayReturn] { mayReturn.set_value(); });
    EXPECT_TRUE(jobs.MayStart(3, worker)) << "the end notice came: the worker only returns";
    EXPECT_FALSE(worker.IsRunning());
    releaser.join();

    platform::Thread idle;
    EXPECT_TRUE(jobs.MayStart(3, idle));
}

} // namespace
