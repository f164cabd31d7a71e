// A page's jobs and their conversations: what a job sends, what reaches the page, and which
// results and end notices the one rule drops (a stopped job, a page that moved to another device,
// a page that went).

#include "FakeLink.h"
#include "ManualClock.h"
#include "WaitQueued.h"

#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/PageConversation.h"
#include "device/PageJobs.h"
#include "platform/DialogTemplate.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace devicetest;
using testsupport::PumpUntil;

namespace {

constexpr UINT kTemplate = 64201;
const platform::DialogTemplateRegistrar g_template({kTemplate, "IDD_CONVERSATION_PAGE", [](QWidget*) {}});

class Page : public CTablePage {
public:
    enum Slot { SlotA, SlotB, SlotCount };

    Page() : CTablePage(kTemplate) {}
    ~Page() override
    {
        jobs.StopAll();
        DestroyWindow();
    }
    void SetDevice(int address) { m_nDevIndex = address; }

    std::vector<int> results; // what current jobs handed the page
    std::vector<int> ended;   // end notices handled, by slot
    bool lockFreeAtEnd = true;
    device::PageJobs jobs{*this, SlotCount, [this](int slot) {
                              ended.push_back(slot);
                              lockFreeAtEnd = lockFreeAtEnd && !VrLock::IsLocked() && IsLock() == 0;
                          }};
};

class PageConversationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VrLock::SetUpLock();
        ASSERT_TRUE(page->Create(kTemplate, &host));
        page->SetDevice(4);
    }
    void TearDown() override
    {
        page.reset();
        VrLock::CleanUpLock();
    }
    // A body that opens, sends command 1 and posts value, then waits until released or stopped.
    device::PageJobs::Body Holding(int value, platform::Event* release = nullptr)
    {
        return [this, value, release](device::PageConversation& talk) {
            if (!talk.Open(5))
                return;
            talk.Exchange(1);
            talk.Post([this, value] { page->results.push_back(value); });
            posted = true;
            if (release)
                release->Wait();
        };
    }

    FakeLink link;
    QWidget host;
    std::unique_ptr<Page> page = std::make_unique<Page>();
    std::atomic<bool> posted{false};
};

TEST_F(PageConversationTest, ACurrentJobHandsOverItsResultThenItsEndAfterTheLocksAreFree)
{
    link.record.setU8(DevTableOffset::PollingAddress, 4);
    HartDevTable seen;
    platform::Event checked(true, false);
    ASSERT_TRUE(page->jobs.Start(Page::SlotA, [&](device::PageConversation& talk) {
        checked.Wait();
        ASSERT_TRUE(talk.Open(5));
        EXPECT_TRUE(VrLock::IsLocked());
        EXPECT_EQ(page->IsLock(), 1);
        const HartReply reply = talk.Exchange(13, QByteArray("\x01\x02", 2));
        EXPECT_EQ(reply.index, 4);
        seen = reply.record;
        EXPECT_EQ(talk.Record(), reply.record);
        talk.Post([this] { page->results.push_back(7); });
    }));
    EXPECT_TRUE(page->jobs.Any());
    EXPECT_FALSE(page->jobs.Start(Page::SlotA, [](device::PageConversation&) {})) << "one job a slot";
    checked.Set();
    ASSERT_TRUE(PumpUntil([&] { return !page->ended.empty(); }));
    EXPECT_EQ(page->results, std::vector<int>{7});
    EXPECT_EQ(page->ended, std::vector<int>{Page::SlotA});
    EXPECT_TRUE(page->lockFreeAtEnd);
    EXPECT_FALSE(page->jobs.Any());
    EXPECT_EQ(seen.u8(DevTableOffset::PollingAddress), 4) << "the reply holds the record the link gave";
    EXPECT_EQ(link.requests, (std::vector<FakeLink::Request>{{13, 4, QByteArray("\x01\x02", 2)}}));
}

TEST_F(PageConversationTest, AConversationOpenedWithThePageFreeTakesVrLockOnly)
{
    bool lockedWhileOpen = false;
    int pageLockWhileOpen = -1;
    ASSERT_TRUE(page->jobs.Start(Page::SlotA, [&](device::PageConversation& talk) {
        ASSERT_TRUE(talk.Open(5, device::PageHold::Free));
        lockedWhileOpen = VrLock::IsLocked();
        pageLockWhileOpen = page->IsLock();
        talk.Exchange(1);
    }));
    ASSERT_TRUE(PumpUntil([&] { return !page->ended.empty(); }));
    EXPECT_TRUE(lockedWhileOpen);
    EXPECT_EQ(pageLockWhileOpen, 0) << "the tab control may leave the page";
    EXPECT_TRUE(page->lockFreeAtEnd);
    EXPECT_EQ(link.sends, 1);

    // A page lock set by the page itself is not the conversation's to clear.
    page->PageLock();
    page->ended.clear();
    ASSERT_TRUE(page->jobs.Start(Page::SlotB, [](device::PageConversation& talk) { talk.Open(5, device::PageHold::Free); }));
    ASSERT_TRUE(PumpUntil([&] { return !page->ended.empty(); }));
    EXPECT_EQ(page->IsLock(), 1);
    page->PageUnLock();
}

TEST_F(PageConversationTest, ExchangesFollowTheRetryRuleAndNothingGoesOutWithoutTheLock)
{
    link.QueueResults({0xFE, 0xFE, 0xF0, 0xFE, 0xFE});
    std::vector<BYTE> results;
    int sendsBeforeOpen = -1;
    ASSERT_TRUE(page->jobs.Start(Page::SlotA, [&](device::PageConversation& talk) {
        results.push_back(talk.Exchange(1).result); // before Open: refused, not sent
        sendsBeforeOpen = link.sends;
        ASSERT_TRUE(talk.Open(5));
        results.push_back(talk.Exchange(1).result);       // 0xFE, 0xFE, 0xF0: three sends
        results.push_back(talk.Exchange(1, {}, 1).result); // one send: 0xFE
        results.push_back(talk.Exchange(1, QByteArray(256, 'x')).result); // too long: refused
        results.push_back(talk.ExchangeWith(9, 2).result); // another device of the loop: 0xFE then 0xF0
    }));
    ASSERT_TRUE(PumpUntil([&] { return !page->ended.empty(); }));
    EXPECT_EQ(sendsBeforeOpen, 0);
    EXPECT_EQ(results, (std::vector<BYTE>{0xFF, 0xF0, 0xFE, 0xFF, 0xF0}));
    EXPECT_EQ(link.sends, 6);
    ASSERT_EQ(link.requests.size(), 6u);
    EXPECT_EQ(link.requests.back().address, 9);
}

TEST_F(PageConversationTest, AJobThatDoesNotGetTheLockSendsNothingAndEnds)
{
    ASSERT_EQ(VrLock::TryLock(0), 1); // another party talks to the loop
    bool opened = true;
    ASSERT_TRUE(page->jobs.Start(Page::SlotB, [&](device::PageConversation& talk) { opened = talk.Open(5); }));
    ASSERT_TRUE(PumpUntil([&] { return !page->ended.empty(); }));
    VrLock::UnLock();
    EXPECT_FALSE(opened);
    EXPECT_EQ(link.sends, 0);
    EXPECT_EQ(page->ended, std::vector<int>{Page::SlotB});
    EXPECT_FALSE(page->jobs.Any());
}

TEST_F(PageConversationTest, AStoppedJobsLateResultAndEndNoticeAreDropped)
{
    platform::Event never(true, false);
    ASSERT_TRUE(page->jobs.Start(Page::SlotA, Holding(1, &never)));
    // The result is queued for the page; the page stops the job before it handles it.
    ASSERT_TRUE(testsupport::WaitQueued([&] { return posted.load(); }));
    page->jobs.StopAll();
    EXPECT_FALSE(VrLock::IsLocked()) << "the stopped job let the lock go";
    EXPECT_FALSE(page->jobs.Any());
    // A new job of the same slot is current; the stopped one's notices are not its.
    posted = false;
    ASSERT_TRUE(page->jobs.Start(Page::SlotA, Holding(2)));
    ASSERT_TRUE(PumpUntil([&] { return !page->ended.empty(); }));
    EXPECT_EQ(page->results, std::vector<int>{2});
    EXPECT_EQ(page->ended, std::vector<int>{Page::SlotA});
}

TEST_F(PageConversationTest, ANoticeOfAJobForTheDeviceThePageLeftIsDropped)
{
    ASSERT_TRUE(page->jobs.Start(Page::SlotA, Holding(1)));
    // Result and end notice both queued before the page moves to another device.
    ASSERT_TRUE(testsupport::WaitQueued([&] { return posted.load() && !page->jobs.IsRunning(Page::SlotA); }));
    page->SetDevice(5);
    QCoreApplication::processEvents();
    ASSERT_TRUE(PumpUntil([&] { return !page->jobs.Any(); })) << "the job no longer counts";
    EXPECT_TRUE(page->results.empty());
    EXPECT_TRUE(page->ended.empty());
}

TEST_F(PageConversationTest, NoticesForAPageThatWentAreDropped)
{
    ASSERT_TRUE(page->jobs.Start(Page::SlotA, Holding(1)));
    ASSERT_TRUE(testsupport::WaitQueued([&] { return posted.load() && !page->jobs.IsRunning(Page::SlotA); }));
    page.reset();
    QCoreApplication::processEvents(); // the queued notices find no page
    EXPECT_FALSE(VrLock::IsLocked());
}

TEST_F(PageConversationTest, APageWithoutADeviceStartsNothingUnlessGivenAnAddress)
{
    page->SetDevice(-1);
    EXPECT_FALSE(page->jobs.Start(Page::SlotA, [](device::PageConversation&) {}));
    int address = -1;
    ASSERT_TRUE(page->jobs.StartAt(Page::SlotB, 0, [&](device::PageConversation& talk) { address = talk.Address(); }));
    ASSERT_TRUE(PumpUntil([&] { return !page->ended.empty(); }));
    EXPECT_EQ(address, 0);
}

} // namespace
