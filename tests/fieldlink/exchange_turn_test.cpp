// The turn of the link's callers: served in the order they came, each wait bounded by the answer
// and line waits, a stop ending a wait; then eight callers on the real link against simulated
// devices with injected faults.

#include "SerialLinkFixture.h"

#include "fieldlink/HartExchangeQueue.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono;

namespace {

// Waits (without sleeping a fixed time) until done() holds; false after a guard that only keeps a
// broken test from hanging.
template <class Pred>
bool WaitUntil(Pred done, seconds guard = seconds(30))
{
    const auto until = steady_clock::now() + guard;
    while (!done()) {
        if (steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(ExchangeQueue, CallersAreServedInTheOrderTheyCame)
{
    HartExchangeQueue queue;
    ASSERT_TRUE(queue.Enter(0));
    std::mutex mutex;
    std::vector<int> served;
    std::vector<std::jthread> callers; // joined also when an assertion ends the test early
    for (int k = 0; k < 7; ++k) {
        callers.emplace_back([&, k] {
            ASSERT_TRUE(queue.Enter(60000));
            {
                std::lock_guard lock(mutex);
                served.push_back(k);
            }
            queue.Leave();
        });
        // The next caller comes only once this one waits.
        ASSERT_TRUE(WaitUntil([&] { return queue.Waiting() == static_cast<std::size_t>(k + 1); }));
    }
    queue.Leave();
    for (std::jthread& t : callers)
        t.join();
    EXPECT_EQ(served, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(queue.Waiting(), 0u);
}

TEST(ExchangeQueue, ACallerPastItsBoundGivesUpItsTurn)
{
    HartExchangeQueue queue;
    ASSERT_TRUE(queue.Enter(0));
    const auto start = steady_clock::now();
    EXPECT_FALSE(queue.Enter(50));
    EXPECT_GE(steady_clock::now() - start, milliseconds(50));
    EXPECT_EQ(queue.Waiting(), 0u);
    queue.Leave();
    EXPECT_TRUE(queue.Enter(0)) << "the queue serves on";
    queue.Leave();
}

TEST(ExchangeQueue, ACallerThatGivesUpLeavesThoseBehindInTheirOrder)
{
    HartExchangeQueue queue;
    ASSERT_TRUE(queue.Enter(0));
    std::mutex mutex;
    std::vector<int> served;
    const auto patient = [&](int k) {
        return [&, k] {
            ASSERT_TRUE(queue.Enter(600000));
            {
                std::lock_guard lock(mutex);
                served.push_back(k);
            }
            queue.Leave();
        };
    };
    std::jthread first(patient(0));
    ASSERT_TRUE(WaitUntil([&] { return queue.Waiting() == 1; }));
    // The second in the queue is asked to stop while it waits: it leaves without its turn.
    std::atomic<int> entered{-1};
    platform::Thread quitter;
    quitter.Start([&] { entered = queue.Enter(600000) ? 1 : 0; });
    ASSERT_TRUE(WaitUntil([&] { return queue.Waiting() == 2; }));
    std::jthread third(patient(2));
    ASSERT_TRUE(WaitUntil([&] { return queue.Waiting() == 3; }));
    quitter.Stop();
    EXPECT_EQ(entered.load(), 0);
    EXPECT_EQ(queue.Waiting(), 2u);
    queue.Leave();
    first.join();
    third.join();
    EXPECT_EQ(served, (std::vector<int>{0, 2}));
}

// The device id a record holds (bytes 3 to 5).
std::uint32_t RecordId(const HartDevTable& record)
{
    return (std::uint32_t(record.u8(DevTableOffset::DeviceId)) << 16) | (record.u8(DevTableOffset::DeviceId + 1) << 8)
         | record.u8(DevTableOffset::DeviceId + 2);
}

// Eight callers on the link against eight simulated devices (polling addresses 1 to 8).
class EightCallersTest : public linktest::SerialLinkTest {
protected:
    static constexpr int kCallers = 8;
    static constexpr milliseconds kLinkWait{100};

    void SetUp() override
    {
        SerialLinkTest::SetUp();
        for (int k = 0; k < kCallers; ++k)
            devices.push_back(AddDevice(static_cast<BYTE>(k + 1), 0x100 + k));
        ASSERT_TRUE(InitHartComm(StartLoop()));
        SetAnswerWait(milliseconds(150));
        loop.log().clear();
    }
    void SetAnswerWait(milliseconds wait)
    {
        answerWait = wait;
        fieldlink::SendPath().SetAnswerTimeout(wait);
        fieldlink::SendPath().SetLinkWait(kLinkWait);
        bound = fieldlink::SendPath().ExchangeWait();
        ASSERT_EQ(bound, 3 * (wait + kLinkWait));
    }
    // A caller's whole call at most: its turn's wait, the line wait and the answer wait, and the
    // scheduling of a loaded machine.
    milliseconds LongestCall() const { return bound + kLinkWait + answerWait + milliseconds(1000); }

    // The polling addresses of the requests the devices received, in the order received.
    std::vector<int> Received()
    {
        std::vector<int> out;
        for (const hartsim::LogEntry& e : loop.log().entries()) {
            if (e.direction != hartsim::LogDirection::Received)
                continue;
            std::size_t i = 0;
            while (i < e.bytes.size() && e.bytes[i] == 0xFF)
                ++i;
            if (i + 1 < e.bytes.size())
                out.push_back(e.bytes[i + 1] & 0x3F);
        }
        return out;
    }

    std::vector<int> devices;
    milliseconds answerWait{};
    milliseconds bound{};
};

TEST_F(EightCallersTest, TheTurnsFollowTheOrderOfArrival)
{
    // The first caller's device is silent once: its exchange holds the line while the others come.
    SetAnswerWait(milliseconds(3000));
    loop.addFault({hartsim::FaultKind::NoAnswer, devices[0], 0, -1, -1, 1});
    std::vector<std::jthread> callers; // joined also when an assertion ends the test early
    std::vector<BYTE> results(kCallers);
    for (int k = 0; k < kCallers; ++k) {
        callers.emplace_back([&, k] { results[k] = HartTransact(0, static_cast<BYTE>(k + 1), nullptr, 0).result; });
        if (k == 0)
            ASSERT_TRUE(WaitUntil([&] { return !Received().empty(); }));
        else
            ASSERT_TRUE(WaitUntil([&] { return fieldlink::SendPath().Waiting() == static_cast<std::size_t>(k); }));
    }
    for (std::jthread& t : callers)
        t.join();
    EXPECT_EQ(Received(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(results[0], HART_SEND_NO_ANSWER);
    for (int k = 1; k < kCallers; ++k)
        EXPECT_EQ(results[k], HART_SEND_ANSWERED) << k;
}

TEST_F(EightCallersTest, NoCallerWaitsForItsTurnLongerThanTheBound)
{
    // Every device silent: each exchange holds the line for the whole answer wait, so the last
    // callers in the queue would wait seven of them, more than the bound's three.
    SetAnswerWait(milliseconds(400));
    loop.addFault({hartsim::FaultKind::NoAnswer});
    std::vector<std::jthread> callers; // joined also when an assertion ends the test early
    std::vector<milliseconds> took(kCallers);
    std::vector<BYTE> results(kCallers);
    for (int k = 0; k < kCallers; ++k) {
        callers.emplace_back([&, k] {
            const auto start = steady_clock::now();
            results[k] = HartTransact(0, static_cast<BYTE>(k + 1), nullptr, 0).result;
            took[k] = duration_cast<milliseconds>(steady_clock::now() - start);
        });
    }
    for (std::jthread& t : callers)
        t.join();
    const std::size_t sent = Received().size();
    EXPECT_LT(sent, static_cast<std::size_t>(kCallers)) << "the last callers gave up their turn unsent";
    EXPECT_GE(sent, 3u);
    for (int k = 0; k < kCallers; ++k) {
        EXPECT_EQ(results[k], HART_SEND_NO_ANSWER) << k;
        EXPECT_LE(took[k], LongestCall()) << k;
    }
    loop.clearFaults();
    EXPECT_EQ(HartTransact(0, 1, nullptr, 0).result, HART_SEND_ANSWERED) << "the link serves on";
}

TEST_F(EightCallersTest, UnderRandomFaultsEveryCallerGetsItsOwnAnswerWithinTheBound)
{
    using hartsim::FaultKind;
    std::atomic<int> own{0}, busy{0}, unanswered{0}, misattributed{0};
    std::atomic<long long> longest{0};
    std::vector<std::jthread> callers; // joined also when an assertion ends the test early
    for (int k = 0; k < kCallers; ++k) {
        callers.emplace_back([&, k] {
            std::mt19937 random(1000 + k);
            for (int i = 0; i < 25; ++i) {
                // A fault on the caller's own device now and then: silence, a slow or a busy answer.
                if (random() % 5 == 0) {
                    const FaultKind kinds[] = {FaultKind::NoAnswer, FaultKind::Slow, FaultKind::Busy};
                    hartsim::FaultRule rule{kinds[random() % 3], devices[k], 0, -1, -1, 1};
                    if (rule.kind == FaultKind::Slow)
                        rule.value = 100;
                    loop.addFault(rule);
                }
                const auto start = steady_clock::now();
                const HartReply reply = HartTransact(0, static_cast<BYTE>(k + 1), nullptr, 0);
                const long long ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
                for (long long seen = longest.load(); ms > seen && !longest.compare_exchange_weak(seen, ms);) {
                }
                // The answer to command 0 names its device: the device id in data bytes 9 to 11.
                const std::uint32_t id = (std::uint32_t(reply.data[9]) << 16) | (reply.data[10] << 8) | reply.data[11];
                if (!reply.Answered())
                    ++unanswered;
                else if (reply.responseCode == 32)
                    ++busy;
                else if (reply.dataCount >= 12 && id == 0x100u + k && RecordId(reply.record) == id)
                    ++own;
                else
                    ++misattributed;
            }
        });
    }
    for (std::jthread& t : callers)
        t.join();
    EXPECT_EQ(misattributed.load(), 0);
    EXPECT_EQ(own.load() + busy.load() + unanswered.load(), kCallers * 25);
    EXPECT_GT(own.load(), kCallers * 25 / 2);
    EXPECT_LE(longest.load(), LongestCall().count());
}

} // namespace
