/*
 * Feeds good, damaged, split and foreign frames to the link core and checks which of them run a
 * parser, reach the monitor, fill the reply or count as a burst. A typical test makes a request,
 * feeds bytes as a read would deliver them, looks at the recorded parser calls, and ends the wait
 * with Finish, which returns the reply. The order matters, because an answer is accepted only
 * while its request is waiting. Some tests drive the bare frame parser instead, to see its state
 * after each byte. The last ones check which device record an answer or a burst changes.
 */
#include "LinkCoreFixture.h"

using namespace linktest;
using testsupport::Bytes;
using testsupport::HartSlaveFrame;

namespace {

TEST_F(LinkCoreTest, AnAcknowledgeToTheRequestRunsItsParserAndFillsTheReply)
{
    Request(13);
    const Bytes frame = HartSlaveFrame::LongAck(kAddress, 13).Status(0, 0x40).Data({1, 2, 3}).bytes();
    Feed(frame);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].parser, 'B');
    // The count handed to a parser leaves out the two status bytes: the frame's byte count is 5
    // for these three data bytes.
    EXPECT_EQ(Calls()[0].count, 3);
    EXPECT_EQ(Calls()[0].data, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(Calls()[0].selected, 5);
    EXPECT_EQ(Monitor(), frame);
    EXPECT_EQ(MonitorKindValue(), 1u);
    const HartReply reply = Finish();
    EXPECT_EQ(reply.result, HART_SEND_ANSWERED);
    EXPECT_EQ(reply.command, 13);
    EXPECT_EQ(reply.deviceStatus, 0x40);
    EXPECT_EQ(reply.recordIndex, 5); // the selection reaches the reply
    EXPECT_EQ(std::vector<BYTE>(reply.data.begin(), reply.data.begin() + reply.dataCount), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(reply.textId, ErrCodeId::NoCommandSpecificErrors);
    EXPECT_EQ(FrameOf(reply.answerFrame), frame);
    EXPECT_EQ(reply.answerFrame.Kind(), MonitorKind::Received);
    EXPECT_EQ(reply.requestFrame.Kind(), MonitorKind::Sent);
}

// The two frames differ only in their preambles, so the second one being answered shows that the
// count of one was the reason for the loss.
TEST_F(LinkCoreTest, PreamblesBelowTwoLoseTheFrame)
{
    Request(1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).Preambles(1).Data({9}).bytes());
    EXPECT_TRUE(Calls().empty());
    Feed(HartSlaveFrame::LongAck(kAddress, 1).Preambles(2).Data({9}).bytes());
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(Answered());
}

TEST_F(LinkCoreTest, AFrameSplitAcrossReadsIsParsedWhole)
{
    Request(1);
    const Bytes stream = testsupport::Concat({{0x00, 0x13}, HartSlaveFrame::LongAck(kAddress, 1).Data({4, 5, 6, 7, 8}).bytes()});
    // The cuts fall in the noise, in the preambles, around the first address byte and around the
    // first status byte. The parser has to keep its state from one read to the next in each of
    // these places.
    for (const Bytes& read : testsupport::SplitAt(stream, {1, 4, 8, 9, 15, 16}))
        Feed(read);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].data, (std::vector<BYTE>{4, 5, 6, 7, 8}));
}

// A byte count of 2 covers the status bytes and nothing more. If the parser still waited for data,
// it would take the check byte for it and never finish the frame.
TEST_F(LinkCoreTest, ByteCountTwoGoesFromTheStatusStraightToTheCheckByte)
{
    Request(1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].count, 0);
    EXPECT_TRUE(Answered());
}

TEST_F(LinkCoreTest, ByteCountsTooSmallForTheStatusAreRejected)
{
    Request(1);
    // Count 1 must not swallow the next frame as data.
    Feed(HartSlaveFrame::LongAck(kAddress, 1).ByteCount(1).bytes());
    Feed(HartSlaveFrame::LongAck(kAddress, 1).ByteCount(0).bytes());
    EXPECT_TRUE(Calls().empty());
    // Sent straight after the two bad frames: it is parsed only if the parser has dropped them and
    // is looking for a new start.
    Feed(HartSlaveFrame::LongAck(kAddress, 1).Data({7}).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].data, std::vector<BYTE>{7});
}

// In an expanded answer the byte count also covers the two bytes of the 16-bit command number. Two
// data bytes give a count of 6, and the parser must be told 6 - 4 = 2.
TEST_F(LinkCoreTest, ExpandedAnswerHandsItsParserTheRealDataCount)
{
    Request(523);
    Feed(HartSlaveFrame::ExpandedAck(kAddress, 523).Data({0xA1, 0xA2}).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].command, 523);
    EXPECT_EQ(Calls()[0].data, (std::vector<BYTE>{0xA1, 0xA2}));
    EXPECT_EQ(Finish().dataCount, 2);
}

TEST_F(LinkCoreTest, ExpandedAnswerWithCountFourCarriesNoData)
{
    Request(523);
    Feed(HartSlaveFrame::ExpandedAck(kAddress, 523).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].count, 0);
    Calls().clear();
    Request(523);
    // A count of 3 cannot hold two status bytes and two command bytes. Subtracting 4 from it would
    // go below zero, so the frame has to be refused before that.
    Feed(HartSlaveFrame::ExpandedAck(kAddress, 523).ByteCount(3).bytes());
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Answered());
}

// A device before HART 7 knows no command 31: it refuses an expanded request with a plain answer
// to command 31 that holds the two status bytes alone.
TEST_F(LinkCoreTest, APlainRefusalOfCommand31AnswersTheExpandedRequest)
{
    struct Case {
        const char* name;
        WORD requested;
        HartSlaveFrame answer;
        bool answers;
    };
    const Case cases[] = {
        {"refusal of an expanded request", 523, HartSlaveFrame::LongAck(kAddress, 31).Status(64, 0x10), true},
        {"refusal with a data byte", 523, HartSlaveFrame::LongAck(kAddress, 31).Status(64, 0).ByteCount(3), false},
        {"the refusal to a request for another device", 523,
         HartSlaveFrame::LongAck({0x26, 0x06, 0x11, 0x22, 0x34}, 31).Status(64, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request(c.requested);
        Feed(c.answer.bytes());
        // Ends the wait in each round, whether answered or not, so that the next case starts with
        // a request of its own.
        const HartReply reply = Finish();
        EXPECT_EQ(reply.Answered(), c.answers);
        if (c.answers) {
            // The reply names the command of the frame that came, 31, and not the 523 that was
            // asked for. A caller that compares the two must allow for this.
            EXPECT_EQ(reply.command, 31);
            // 64 is the HART response code for a command that is not implemented.
            EXPECT_EQ(reply.responseCode, 64);
            EXPECT_EQ(reply.deviceStatus, 0x10);
            EXPECT_EQ(reply.dataCount, 0);
        }
    }
    // The plain command-31 request (a long frame whose command byte is 31 and whose byte count
    // is 2) still takes its own plain answer.
    Request(31);
    Feed(HartSlaveFrame::LongAck(kAddress, 31).Status(64, 0).bytes());
    EXPECT_TRUE(Answered());
}

// In HART, bit 7 of the first status byte reports a communication error, and the other bits are
// then error flags instead of a response code. 0x88 is 0x80 with flag 0x08. The reply keeps the
// frame, so HasAnswer is true, but the result still says that no answer was received.
TEST_F(LinkCoreTest, ResponseCodeBitSevenIsShownAndKeptInTheReplyButNeitherParsedNorAnswered)
{
    Request(1);
    const Bytes frame = HartSlaveFrame::LongAck(kAddress, 1).Status(0x88, 0).Data({1, 2}).bytes();
    Feed(frame);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Monitor(), frame);
    const HartReply reply = Finish();
    EXPECT_EQ(reply.result, HART_SEND_NO_ANSWER);
    EXPECT_EQ(reply.responseCode, 0x88);
    EXPECT_TRUE(reply.HasAnswer());
    EXPECT_EQ(reply.textId, ErrCodeId::NoText);
}

TEST_F(LinkCoreTest, AnAcknowledgeFromAnotherDeviceOrForAnotherCommandCompletesNothing)
{
    Request(1);
    std::array<BYTE, 5> other = kAddress;
    other[4] = 0x99;
    const Bytes fromOther = HartSlaveFrame::LongAck(other, 1).Data({1}).bytes();
    Feed(fromOther);
    Feed(HartSlaveFrame::LongAck(kAddress, 2).Data({1}).bytes());
    Feed(HartSlaveFrame::ShortAck(5, 0).bytes());
    EXPECT_TRUE(Calls().empty());
    // Fed once more because the monitor shows the latest frame, which by now is the short one.
    Feed(fromOther);
    EXPECT_EQ(Monitor(), fromOther); // shown all the same
    const HartReply reply = Finish();
    EXPECT_FALSE(reply.Answered());
    EXPECT_FALSE(reply.HasAnswer()); // the reply holds none of them
}

// Finish without an answer closes the request. The frame that follows matches it in address and
// command, yet must not run a parser any more.
TEST_F(LinkCoreTest, ALateAnswerAfterTheWaitEndedIsOnlyShown)
{
    Request(1);
    Finish();
    const Bytes late = HartSlaveFrame::LongAck(kAddress, 1).bytes();
    Feed(late);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Monitor(), late);
}

// Command 0 is sent before the long address is known, so the polling address is what ties the
// answer to the request. An answer from 6 to a request for 7 is ignored.
TEST_F(LinkCoreTest, CommandZeroMatchesThePollingAddressOfTheShortForm)
{
    Request(0, 7);
    Feed(HartSlaveFrame::ShortAck(6, 0).Data({254}).bytes());
    EXPECT_TRUE(Calls().empty());
    const Bytes frame = HartSlaveFrame::ShortAck(7, 0).Data({254, 1}).bytes();
    Feed(frame);
    ASSERT_EQ(Calls().size(), 1u);
    // The answer's candidate record is the request's (7), not the current one (5).
    EXPECT_EQ(Calls()[0].selected, 7);
    EXPECT_EQ(Finish().recordIndex, 7);
    EXPECT_EQ(Monitor(), frame);
}

TEST_F(LinkCoreTest, FramesToTheOtherMasterAndBadCheckBytesAreDropped)
{
    Request(1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).ToOtherMaster().bytes());
    Feed(HartSlaveFrame::LongAck(kAddress, 1).BadChecksum().bytes());
    Feed(HartSlaveFrame::Burst(kAddress, 1).ToOtherMaster().bytes());
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Bursts(), 0u);
    EXPECT_FALSE(Answered());
}

TEST_F(LinkCoreTest, InvalidDelimitersSkipOneByteAndProcessNothing)
{
    Request(1);
    // Leaves the parser with the message type of a finished acknowledge. A rejected delimiter must
    // not lead it to handle that old type again.
    Feed(HartSlaveFrame::LongAck(kAddress, 1).bytes()); // the previous frame was an acknowledge
    Finish();
    Calls().clear();
    Request(1);
    // 0x86 is the delimiter of a long acknowledge, and each value here differs from it. 0xC6, for
    // example, is 0x86 with bit 6 set as well.
    for (BYTE d : {BYTE{0x84}, BYTE{0x85}, BYTE{0x87}, BYTE{0x80}, BYTE{0x8E}, BYTE{0xC6}}) {
        Feed(HartSlaveFrame::LongAck(kAddress, 1).Delimiter(d).bytes());
        EXPECT_TRUE(Calls().empty()) << int(d);
    }
    Feed(HartSlaveFrame::LongAck(kAddress, 1).bytes());
    EXPECT_EQ(Calls().size(), 1u);
}

// No request is made first: a burst frame comes unasked and is still parsed. The monitor marks it
// with kind 2, where an acknowledge has kind 1.
TEST_F(LinkCoreTest, BurstFramesToThisMasterRunTheirParserAndWakeTheBurstWaiter)
{
    const Bytes frame = HartSlaveFrame::Burst(kAddress, 1).Data({3, 4}).bytes();
    Feed(frame);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Bursts(), 1u);
    EXPECT_EQ(MonitorKindValue(), 2u);
    EXPECT_EQ(Monitor(), frame);
}

// The parser alone, without the link arbitration that takes the line back after each frame.
class RecordingSink : public HartRcvSink {
public:
    void OnDelimiter() override { ++delimiters; }
    // Keeps a copy, so the list still holds the frame as it was delivered once the parser has
    // moved on.
    void OnFrame(HartRcvRecord& record) override { frames.push_back(record); }
    int delimiters = 0;
    std::vector<HartRcvRecord> frames;
};

TEST(RcvParser, StatesFollowTheFrame)
{
    RecordingSink sink;
    HartRcvParser parser(sink);
    const Bytes frame = HartSlaveFrame::LongAck(kAddress, 1).Data({1}).bytes();
    // The state after each byte names what is expected next. Five preambles leave the parser at
    // the start, the delimiter and four address bytes at the address, and the fifth address byte
    // moves it to the command. With one data byte that makes 5 + 1 + 5 + 1 + 1 + 2 + 1 + 1 = 17
    // bytes.
    const std::vector<BYTE> expected{RCV_READ_START, RCV_READ_START, RCV_READ_START, RCV_READ_START, RCV_READ_START,
                                     RCV_READ_ADDR,  RCV_READ_ADDR,  RCV_READ_ADDR,  RCV_READ_ADDR,  RCV_READ_ADDR,
                                     RCV_READ_CMD,   RCV_READ_COUNT, RCV_READ_STATUS, RCV_READ_STATUS, RCV_READ_DATA,
                                     RCV_READ_CHECK, RCV_DONE};
    ASSERT_EQ(frame.size(), expected.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        parser.Feed(frame[i]);
        EXPECT_EQ(parser.State(), expected[i]) << i;
    }
    EXPECT_EQ(sink.delimiters, 1);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(parser.MsgType(), MSG_ACK);
    parser.SetIdle(true);
    EXPECT_EQ(parser.State(), RCV_IDLE);
    EXPECT_EQ(parser.MsgType(), MSG_NONE);
}

// The top bit of the first address byte tells which master a frame is for. The parser classifies
// frames for the other master under types of their own, and the link core then drops them.
TEST(RcvParser, TheMasterBitDecidesWhoseFrameItIs)
{
    struct Case {
        HartSlaveFrame frame;
        BYTE type;
    };
    const Case cases[] = {
        {HartSlaveFrame::LongAck(kAddress, 1), MSG_ACK},
        {HartSlaveFrame::LongAck(kAddress, 1).ToOtherMaster(), MSG_OACK},
        {HartSlaveFrame::Burst(kAddress, 1), MSG_BACK},
        {HartSlaveFrame::Burst(kAddress, 1).ToOtherMaster(), MSG_OBACK},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        HartRcvParser parser(sink);
        parser.Feed(c.frame.bytes().data(), c.frame.bytes().size());
        EXPECT_EQ(parser.MsgType(), c.type);
    }
}

TEST_F(LinkCoreTest, AnAcceptedDelimiterClearsTheLinkFlags)
{
    Request(1);
    // Reads both values in one call to the arbiter, so they belong to the same moment.
    const auto flags = [&] {
        return core.WithArbiter([](HartLinkArbiter& a, HartRcvParser&) {
            return std::make_pair(a.InFlight(), a.Rt1().At());
        });
    };
    EXPECT_TRUE(flags().first);
    // The first timer runs to 15 * 10 + 305 = 455 time units after the request.
    EXPECT_EQ(flags().second, HartLinkCore::Now() + LinkTime(15 * 10 + 305)); // a 15-byte frame
    // Two preambles and a delimiter are enough. The flags go before the address is known, so even
    // a frame that later proves foreign has already cleared them.
    Feed({0xFF, 0xFF, 0x86});
    EXPECT_FALSE(flags().first);
    EXPECT_FALSE(flags().second.has_value());
}

// The receive ring holds 1024 bytes; a read of that size or more, wherever the ring stands, must
// reach the parser whole.
TEST_F(LinkCoreTest, AReadOfTheRingsSizeOrMoreLosesNoByte)
{
    const Bytes frame = HartSlaveFrame::Burst(kAddress, 1).Data({1, 2, 3}).bytes();
    for (std::size_t ringAt : {0u, 1u, 500u, 1023u}) {
        for (std::size_t readSize : {1023u, 1024u, 1025u, 2048u}) {
            SCOPED_TRACE(::testing::Message() << "ring at " << ringAt << ", read of " << readSize);
            // Hides the fixture's core. Each pair of sizes needs a ring at position 0 and a burst
            // count of zero.
            HartLinkCore core{TestCatalog()};
            core.Feed(Bytes(ringAt, 0x00).data(), ringAt); // noise moves the ring on
            const std::size_t frames = readSize / frame.size();
            // The filler goes in front, so the last frame ends with the last byte of the read.
            // With a 19-byte frame, a read of 1024 is 17 zeros and 53 frames. A byte lost within
            // any frame lowers the burst count.
            Bytes read(readSize - frames * frame.size(), 0x00);
            for (std::size_t k = 0; k < frames; ++k)
                read.insert(read.end(), frame.begin(), frame.end());
            core.Feed(read.data(), read.size());
            EXPECT_EQ(core.BurstCount(), frames);
        }
    }
}

// The link's clock thread brings the arbitration up to date between two reads; it never touches a
// frame the reader has begun.
TEST_F(LinkCoreTest, TheClockNeverCutsAFrameTheReaderHasBegun)
{
    Request(13);
    const Bytes answer = HartSlaveFrame::LongAck(kAddress, 13).bytes();
    const std::size_t half = answer.size() / 2;
    core.Feed(answer.data(), half);
    // The clock moves on by 5522 ms in total with half a frame received. If Advance gave up the
    // frame or the request on time alone, the second half would complete nothing.
    for (int ms : {2, 20, 500, 5000}) {
        clock.AdvanceMs(ms);
        core.Advance();
    }
    core.Feed(answer.data() + half, answer.size() - half);
    EXPECT_TRUE(Answered());
}

// The lead bytes stand before the preambles and the odd byte after the check byte, so neither may
// start a frame or spoil the one between them.
TEST_F(LinkCoreTest, NoiseBetweenFramesIsIgnored)
{
    Request(1);
    Feed(testsupport::Concat({{0x00, 0x12, 0x34}, HartSlaveFrame::LongAck(kAddress, 1).bytes(), {0x77}}));
    EXPECT_EQ(Calls().size(), 1u);
}

} // namespace

namespace {

// One byte of the message field is enough to tell which command 12 answer a record has seen,
// because each test sends a different value.
BYTE MessageByte(const HartDevTable& record)
{
    return record.u8(DevTableOffset::Message);
}

} // namespace

// The reply carries its own copy of the record, taken after the parser ran. The first reply must
// therefore still show 0x41 when the second exchange has put 0x42 in the link's record.
TEST_F(LinkCoreTest, TheReplyHoldsTheAddressedRecordAsItsParserLeftIt)
{
    Request(12);
    Feed(HartSlaveFrame::LongAck(kAddress, 12).Data({0x41}).bytes());
    const HartReply first = Finish();
    ASSERT_TRUE(first.Answered());
    EXPECT_EQ(first.index, 5);
    EXPECT_EQ(MessageByte(first.record), 0x41);
    // A later exchange changes the record, never a reply already handed out.
    Request(12);
    Feed(HartSlaveFrame::LongAck(kAddress, 12).Data({0x42}).bytes());
    EXPECT_EQ(MessageByte(Finish().record), 0x42);
    EXPECT_EQ(MessageByte(first.record), 0x41);
    // No answer: the record as the request found it.
    Request(12);
    const HartReply silent = Finish();
    EXPECT_FALSE(silent.Answered());
    EXPECT_EQ(MessageByte(silent.record), 0x42);
    // The address shows that an unanswered reply still holds the record of the addressed device
    // and not an empty one.
    EXPECT_EQ(silent.record.u8(DevTableOffset::LongAddress + 1), kAddress[1]);
}

// A burst frame names its sender by address alone, so the record is found by comparing addresses.
// Record 9 is given the sender's address while 5 is current, and 5 must stay untouched.
TEST_F(LinkCoreTest, BurstFramesGoToTheRecordOfTheAddressTheyCarryWhateverTheCurrentIndex)
{
    std::array<BYTE, 5> other = kAddress;
    other[4] = 0x44;
    core.WithRecords([&](HartDevTables& r) {
        r[9].put(DevTableOffset::LongAddress, other.data(), other.size());
        return 0;
    });
    core.SetCurrentIndex(5); // another device is the current one
    Feed(HartSlaveFrame::Burst(other, 12).Data({0x33}).bytes());
    HartDevTable record;
    core.CopyDevTable(9, record.data());
    EXPECT_EQ(MessageByte(record), 0x33);
    core.CopyDevTable(5, record.data());
    EXPECT_EQ(MessageByte(record), 0);
    // A burst of an address no record holds is stored nowhere.
    std::array<BYTE, 5> unknown = kAddress;
    unknown[3] = 0x55;
    Feed(HartSlaveFrame::Burst(unknown, 12).Data({0x66}).bytes());
    // Looks through the whole table, because a wrong fallback could store the value under any
    // index.
    for (BYTE i = 0; i < kHartDevTableCount; ++i) {
        core.CopyDevTable(i, record.data());
        EXPECT_NE(MessageByte(record), 0x66) << int(i);
    }
    // The burst from the unknown address counts as well: it is received as a frame even though no
    // record takes its data.
    EXPECT_EQ(Bursts(), 2u);
}
