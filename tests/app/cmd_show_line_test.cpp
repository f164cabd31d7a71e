// The frame monitor's lines as they are made from the link's monitor block, and the bounded
// hand-over between the link's threads and the monitor.

#include "app/CmdShowFeed.h"
#include "app/CmdShowLine.h"
#include "app/CmdShowQueue.h"
#include "fieldlink/MonitorBlock.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using Clock = MonitorBlock::Clock;

// 2023-11-14 22:13:20 UTC, shown in a zone two hours east of it.
constexpr std::int64_t kEpochMs = 1700000000000;

// Gives the test's instant moved on by some milliseconds: 111 is shown as 00:13:20:111 in the zone
// of FixedZone.
Clock::time_point At(std::int64_t msAfter)
{
    return Clock::time_point(milliseconds(kEpochMs + msAfter));
}

// Local time is fixed for the test so that the stamps are known.
class FixedZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        // A TZ offset is what must be added to local time to reach UTC, so -2 means two hours
        // east.
        setenv("TZ", "XST-2", 1);
        // Makes the C library read TZ again, which setting the variable alone does not promise.
        tzset();
    }
    void TearDown() override
    {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    // The TZ value found by SetUp. Empty means there was none to put back, and TearDown then
    // removes the variable.
    std::string saved_;
};

// A block with every stamp different, so that a line shows which two it took.
MonitorBlock Block(MonitorKind kind, std::vector<BYTE> frame)
{
    MonitorBlock block;
    block.SetFrame(kind, frame.data(), frame.size());
    block.SetTime(MonitorOffset::DelimiterTime, At(111));
    block.SetTime(MonitorOffset::ChecksumTime, At(222));
    // One hour and 7 ms after the base, so a sent frame shows 01:13:20:007 where a received one
    // shows 00:13:20:111. A formatter that mixed up the pairs would give a wrong hour.
    block.SetTime(MonitorOffset::SendStartTime, At(3'600'007));
    block.SetTime(MonitorOffset::SendEndTime, At(3'600'095));
    return block;
}

// Five preamble bytes, then a short-frame request: delimiter 02, address 80 (primary master,
// polling address 0), command 0, byte count 0. The checksum is the XOR from the delimiter on, 02 ^
// 80 ^ 00 ^ 00 = 82.
const std::vector<BYTE> kCommandZeroRequest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};

using FormatTest = FixedZone;

TEST_F(FormatTest, HeaderTakesTheStampsAndTagOfTheDirection)
{
    struct Case {
        const char* name;
        DWORD kind;
        const char* header;
    } const cases[] = {
        {"sent", 0, "01:13:20:007  01:13:20:095     Send"},
        {"answer", 1, "00:13:20:111  00:13:20:222     Recv"},
        {"burst", 2, "00:13:20:111  00:13:20:222     BACK"},
        {"unknown kind", 7, "00:13:20:111  00:13:20:222     Recv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonitorBlock block = Block(MonitorKind::Sent, kCommandZeroRequest);
        // Written as a raw number over the kind given to Block, so that a value such as 7 can be
        // tried as well. It gets the receive stamps and the Recv tag.
        block.setU32(MonitorOffset::Kind, c.kind);
        const CmdShowLine line = FormatCmdShowLine(block.data(), block.size());
        EXPECT_EQ(line.header, QString::fromLatin1(c.header));
    }
}

TEST_F(FormatTest, BytesAreUpperCaseHexEachFollowedByABlank)
{
    // The temporary block lives until the end of the full expression, so its data is still valid
    // while the line is made.
    const CmdShowLine sent = FormatCmdShowLine(Block(MonitorKind::Sent, kCommandZeroRequest).data(), kMonitorBlockSize);
    EXPECT_EQ(sent.bytes, QStringLiteral("FF FF FF FF FF 02 80 00 00 82 "));

    const std::vector<BYTE> answer = {0xFF, 0xFF, 0x06, 0x80, 0x0C, 0x02, 0x00, 0x40, 0xab, 0x0f, 0x9E};
    const CmdShowLine received = FormatCmdShowLine(Block(MonitorKind::Received, answer).data(), kMonitorBlockSize);
    EXPECT_EQ(received.bytes, QStringLiteral("FF FF 06 80 0C 02 00 40 AB 0F 9E "));

    // A frame of no bytes gives an empty text, without a stray blank.
    const CmdShowLine empty = FormatCmdShowLine(Block(MonitorKind::Received, {}).data(), kMonitorBlockSize);
    EXPECT_EQ(empty.bytes, QString());
}

TEST_F(FormatTest, ByteCountNeverReachesBeyondTheFrameArea)
{
    // 256 is the full frame area, and the larger counts must be cut to it. Each byte takes two
    // digits and a blank, so the text is 768 characters long in all three cases.
    for (DWORD count : {256u, 300u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        MonitorBlock block = Block(MonitorKind::Received, std::vector<BYTE>(256, 0x5A));
        block.setU32(MonitorOffset::Length, count);
        const CmdShowLine line = FormatCmdShowLine(block.data(), block.size());
        EXPECT_EQ(line.bytes.size(), 256 * 3);
        // The whole area is filled with 5A, so a 00 in the text would have been read from
        // somewhere else.
        EXPECT_FALSE(line.bytes.contains(QStringLiteral("00")));
    }
}

TEST_F(FormatTest, AStampThatCannotBeConvertedStaysEmpty)
{
    MonitorBlock block = Block(MonitorKind::Sent, kCommandZeroRequest);
    // The largest 64-bit count lies far beyond any calendar date. It is stored as two 32-bit
    // halves, the low one first.
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    block.setU32(MonitorOffset::SendStartTime, static_cast<DWORD>(huge));
    block.setU32(MonitorOffset::SendStartTime + 4, static_cast<DWORD>(huge >> 32));
    const CmdShowLine line = FormatCmdShowLine(block.data(), block.size());
    // The lost start stamp takes one of the two separating blanks with it; the end stamp and the
    // tag stay as they were.
    EXPECT_EQ(line.header, QStringLiteral(" 01:13:20:095     Send"));
    EXPECT_EQ(FormatCmdShowStamp(huge, 1), QString());
}

// A size one byte below the layout is enough to get an empty line, and so is a null block with the
// full size. Neither case may read the block.
TEST(FormatShortBlock, ABlockShorterThanTheLayoutGivesNoLine)
{
    const MonitorBlock block;
    const CmdShowLine line = FormatCmdShowLine(block.data(), kMonitorBlockSize - 1);
    EXPECT_TRUE(line.header.isEmpty());
    EXPECT_TRUE(line.bytes.isEmpty());
    EXPECT_TRUE(FormatCmdShowLine(nullptr, kMonitorBlockSize).header.isEmpty());
}

// Marks an otherwise zeroed block in its first byte, which FirstBytes reads back to show which
// blocks came out and in what order.
CmdShowQueue::Block Numbered(BYTE n)
{
    CmdShowQueue::Block block{};
    block[0] = n;
    return block;
}

std::vector<BYTE> FirstBytes(const std::vector<CmdShowQueue::Block>& blocks)
{
    std::vector<BYTE> out;
    for (const auto& b : blocks)
        out.push_back(b[0]);
    return out;
}

TEST(CmdShowQueueTest, AFullQueueDropsTheNewBlockAndCountsIt)
{
    CmdShowQueue queue(3);
    std::stop_source stop;
    // With room for three, blocks 1 to 3 go in and 4 and 5 are refused. The oldest are kept, and
    // Dropped counts the two refusals.
    for (BYTE n = 1; n <= 5; ++n)
        EXPECT_EQ(queue.TryPush(Numbered(n).data()), n <= 3) << int(n);
    EXPECT_EQ(queue.Dropped(), 2u);

    std::vector<CmdShowQueue::Block> taken;
    ASSERT_TRUE(queue.WaitTake(taken, stop.get_token()));
    EXPECT_EQ(FirstBytes(taken), (std::vector<BYTE>{1, 2, 3}));
    // Room again, and the ring keeps the order across its end.
    for (BYTE n = 6; n <= 8; ++n)
        EXPECT_TRUE(queue.TryPush(Numbered(n).data()));
    // The vector still holds 1, 2, 3 from the first take; the result shows that a take replaces
    // the contents instead of appending.
    ASSERT_TRUE(queue.WaitTake(taken, stop.get_token()));
    EXPECT_EQ(FirstBytes(taken), (std::vector<BYTE>{6, 7, 8}));
}

TEST(CmdShowQueueTest, BatchesAreBoundedAndOldestFirst)
{
    CmdShowQueue queue(CmdShowQueue::kMaxBatch + 10);
    std::stop_source stop;
    // Two blocks more than one batch, yet within the queue's capacity, so none is dropped. The
    // cast to BYTE may wrap, but the expected numbers below are cast in the same way.
    for (std::size_t n = 0; n < CmdShowQueue::kMaxBatch + 2; ++n)
        ASSERT_TRUE(queue.TryPush(Numbered(static_cast<BYTE>(n)).data()));
    std::vector<CmdShowQueue::Block> taken;
    ASSERT_TRUE(queue.WaitTake(taken, stop.get_token()));
    ASSERT_EQ(taken.size(), CmdShowQueue::kMaxBatch);
    EXPECT_EQ(taken.front()[0], 0);
    ASSERT_TRUE(queue.WaitTake(taken, stop.get_token()));
    EXPECT_EQ(FirstBytes(taken), (std::vector<BYTE>{static_cast<BYTE>(CmdShowQueue::kMaxBatch),
                                                    static_cast<BYTE>(CmdShowQueue::kMaxBatch + 1)}));
}

TEST(CmdShowQueueTest, AWaitEndsWithABlockOrAStopRequest)
{
    CmdShowQueue queue(4);
    std::stop_source stop;
    // Starts with a leftover block, so that the check for a lone 4 also proves the old contents
    // are gone.
    std::vector<CmdShowQueue::Block> taken{Numbered(9)};
    bool gotBlock = false;
    // The push may come before or after the thread begins to wait; both orders must end with the
    // block. The join makes it valid to read the results here.
    std::thread waiter([&] { gotBlock = queue.WaitTake(taken, stop.get_token()); });
    queue.TryPush(Numbered(4).data());
    waiter.join();
    EXPECT_TRUE(gotBlock);
    EXPECT_EQ(FirstBytes(taken), (std::vector<BYTE>{4}));

    bool stopped = true;
    std::thread idle([&] { stopped = !queue.WaitTake(taken, stop.get_token()); });
    stop.request_stop();
    idle.join();
    EXPECT_TRUE(stopped);
    // A wait ended by a stop leaves the vector empty, although it held block 4 before.
    EXPECT_TRUE(taken.empty());
}

// The callback gets nothing but the block, so the attached queue is state shared beyond this test,
// and the test ends with nothing attached.
TEST(CmdShowFeedTest, TheCallbackFeedsOnlyTheAttachedQueue)
{
    auto first = std::make_shared<CmdShowQueue>(8);
    auto second = std::make_shared<CmdShowQueue>(8);
    std::array<BYTE, kMonitorBlockSize> block{};
    CmdShowCallback(block.data()); // nothing attached: nothing to do
    AttachCmdShowQueue(first);
    block[0] = 1;
    CmdShowCallback(block.data());
    EXPECT_EQ(first->Size(), 1u);
    // Detaching a queue that is no longer attached leaves the attached one alone.
    DetachCmdShowQueue(second);
    // The same buffer is used again. The first queued block must still hold 1 at the end, which
    // shows that the queue keeps copies.
    block[0] = 2;
    CmdShowCallback(block.data());
    EXPECT_EQ(first->Size(), 2u);
    DetachCmdShowQueue(first);
    CmdShowCallback(block.data());
    EXPECT_EQ(first->Size(), 2u);
    EXPECT_EQ(second->Size(), 0u);
    // The blocks queued are the ones handed over, in order.
    std::vector<CmdShowQueue::Block> taken;
    std::stop_source stop;
    ASSERT_TRUE(first->WaitTake(taken, stop.get_token()));
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0][0], 1);
    EXPECT_EQ(taken[1][0], 2);
}

} // namespace
