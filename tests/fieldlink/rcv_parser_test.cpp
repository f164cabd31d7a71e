#include "LinkCoreFixture.h"

using namespace linktest;
using testsupport::Bytes;
using testsupport::HartSlaveFrame;

namespace {

TEST_F(LinkCoreTest, AnAcknowledgeToTheRequestRunsItsParserAndWakesTheSender)
{
    Request(13);
    const Bytes frame = HartSlaveFrame::LongAck(kAddress, 13).Status(0, 0x40).Data({1, 2, 3}).bytes();
    Feed(frame);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].parser, 'B');
    EXPECT_EQ(Calls()[0].count, 3);
    EXPECT_EQ(Calls()[0].data, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(Calls()[0].selected, 5);
    EXPECT_EQ(observer.answers, 1);
    EXPECT_EQ(core.Flags().exchange.load(), ExchangeState::Answered);
    EXPECT_EQ(Monitor(), frame);
    EXPECT_EQ(MonitorKindValue(), 1u);
    const HartRcvRecord answer = core.AnswerCopy();
    EXPECT_EQ(answer.devStatus, 0x40);
    EXPECT_EQ(answer.index, 5); // the selection reaches the answer copy
    EXPECT_EQ(core.ParserState(), RCV_DONE);
}

TEST_F(LinkCoreTest, PreamblesBelowTwoLoseTheFrame)
{
    Request(1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).Preambles(1).Data({9}).bytes());
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(observer.answers, 0);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).Preambles(2).Data({9}).bytes());
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(observer.answers, 1);
}

TEST_F(LinkCoreTest, AFrameSplitAcrossReadsIsParsedWhole)
{
    Request(1);
    const Bytes stream = testsupport::Concat({{0x00, 0x13}, HartSlaveFrame::LongAck(kAddress, 1).Data({4, 5, 6, 7, 8}).bytes()});
    for (const Bytes& read : testsupport::SplitAt(stream, {1, 4, 8, 9, 15, 16}))
        Feed(read);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].data, (std::vector<BYTE>{4, 5, 6, 7, 8}));
}

TEST_F(LinkCoreTest, ByteCountTwoGoesFromTheStatusStraightToTheCheckByte)
{
    Request(1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].count, 0);
    EXPECT_EQ(observer.answers, 1);
}

TEST_F(LinkCoreTest, ByteCountsTooSmallForTheStatusAreRejected)
{
    Request(1);
    // Count 1 must not swallow the next frame as data.
    Feed(HartSlaveFrame::LongAck(kAddress, 1).ByteCount(1).bytes());
    Feed(HartSlaveFrame::LongAck(kAddress, 1).ByteCount(0).bytes());
    EXPECT_TRUE(Calls().empty());
    Feed(HartSlaveFrame::LongAck(kAddress, 1).Data({7}).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].data, std::vector<BYTE>{7});
}

TEST_F(LinkCoreTest, ExpandedAnswerHandsItsParserTheRealDataCount)
{
    Request(523);
    Feed(HartSlaveFrame::ExpandedAck(kAddress, 523).Data({0xA1, 0xA2}).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].command, 523);
    EXPECT_EQ(Calls()[0].data, (std::vector<BYTE>{0xA1, 0xA2}));
    EXPECT_EQ(core.AnswerCopy().dataCount, 2);
}

TEST_F(LinkCoreTest, ExpandedAnswerWithCountFourCarriesNoData)
{
    Request(523);
    Feed(HartSlaveFrame::ExpandedAck(kAddress, 523).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].count, 0);
    Calls().clear();
    Request(523);
    Feed(HartSlaveFrame::ExpandedAck(kAddress, 523).ByteCount(3).bytes());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(LinkCoreTest, ResponseCodeBitSevenIsShownButNeitherParsedNorWoken)
{
    Request(1);
    const Bytes frame = HartSlaveFrame::LongAck(kAddress, 1).Status(0x88, 0).Data({1, 2}).bytes();
    Feed(frame);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(observer.answers, 0);
    EXPECT_NE(core.Flags().exchange.load(), ExchangeState::Answered);
    EXPECT_EQ(Monitor(), frame);
    EXPECT_EQ(core.AnswerCopy().rspCode, 0x88);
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
    EXPECT_EQ(observer.answers, 0);
    EXPECT_EQ(core.AnswerCopy().command, 0); // the answer copy still describes no answer
    Feed(fromOther);
    EXPECT_EQ(Monitor(), fromOther);         // shown all the same
}

TEST_F(LinkCoreTest, ALateAnswerAfterTheWaitEndedIsOnlyShown)
{
    Request(1);
    core.EndRequest();
    Feed(HartSlaveFrame::LongAck(kAddress, 1).bytes());
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(observer.answers, 0);
}

TEST_F(LinkCoreTest, CommandZeroMatchesThePollingAddressOfTheShortForm)
{
    Request(0, 7);
    Feed(HartSlaveFrame::ShortAck(6, 0).Data({254}).bytes());
    EXPECT_TRUE(Calls().empty());
    const Bytes frame = HartSlaveFrame::ShortAck(7, 0).Data({254, 1}).bytes();
    Feed(frame);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(core.AnswerCopy().index, 64); // record 5 is current; the short frame names none
    EXPECT_EQ(observer.answers, 1);
    EXPECT_EQ(Monitor(), frame);
}

TEST_F(LinkCoreTest, FramesToTheOtherMasterAndBadCheckBytesAreDropped)
{
    Request(1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).ToOtherMaster().bytes());
    EXPECT_EQ(core.ParserMsgType(), MSG_OACK);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).BadChecksum().bytes());
    Feed(HartSlaveFrame::Burst(kAddress, 1).ToOtherMaster().bytes());
    EXPECT_EQ(core.ParserMsgType(), MSG_OBACK);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(observer.answers + observer.bursts, 0);
}

TEST_F(LinkCoreTest, InvalidDelimitersSkipOneByteAndProcessNothing)
{
    Request(1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).bytes()); // the previous frame was an acknowledge
    Calls().clear();
    Request(1);
    for (BYTE d : {BYTE{0x84}, BYTE{0x85}, BYTE{0x87}, BYTE{0x80}, BYTE{0x8E}, BYTE{0xC6}}) {
        Feed(HartSlaveFrame::LongAck(kAddress, 1).Delimiter(d).bytes());
        EXPECT_TRUE(Calls().empty()) << int(d);
    }
    EXPECT_EQ(observer.answers, 1);
    Feed(HartSlaveFrame::LongAck(kAddress, 1).bytes());
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(LinkCoreTest, BurstFramesToThisMasterRunTheirParserAndTheBurstEvent)
{
    const Bytes frame = HartSlaveFrame::Burst(kAddress, 1).Data({3, 4}).bytes();
    Feed(frame);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(observer.bursts, 1);
    EXPECT_EQ(observer.answers, 0);
    EXPECT_EQ(MonitorKindValue(), 2u);
    EXPECT_EQ(Monitor(), frame);
}

TEST_F(LinkCoreTest, ParserStatesFollowTheFrame)
{
    const Bytes frame = HartSlaveFrame::LongAck(kAddress, 1).Data({1}).bytes();
    const std::vector<BYTE> expected{RCV_READ_START, RCV_READ_START, RCV_READ_START, RCV_READ_START, RCV_READ_START,
                                     RCV_READ_ADDR,  RCV_READ_ADDR,  RCV_READ_ADDR,  RCV_READ_ADDR,  RCV_READ_ADDR,
                                     RCV_READ_CMD,   RCV_READ_COUNT, RCV_READ_STATUS, RCV_READ_STATUS, RCV_READ_DATA,
                                     RCV_READ_CHECK, RCV_DONE};
    ASSERT_EQ(frame.size(), expected.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        Feed({frame[i]});
        EXPECT_EQ(core.ParserState(), expected[i]) << i;
    }
    core.WithParser([](HartRcvParser& p) { p.SetIdle(true); });
    EXPECT_EQ(core.ParserState(), RCV_IDLE);
    EXPECT_EQ(core.ParserMsgType(), MSG_NONE);
}

TEST_F(LinkCoreTest, AnAcceptedDelimiterClearsTheLinkFlags)
{
    Request(1);
    core.Flags().burstSeen.store(true);
    EXPECT_TRUE(core.Flags().inFlight.load());
    EXPECT_EQ(core.Flags().rt1.Remaining(), 15 * 10 + 305); // a 15-byte frame
    Feed({0xFF, 0xFF, 0x86});
    EXPECT_FALSE(core.Flags().inFlight.load());
    EXPECT_FALSE(core.Flags().burstSeen.load());
    EXPECT_EQ(core.Flags().rt1.Remaining(), 0);
}

TEST_F(LinkCoreTest, NoiseBetweenFramesIsIgnored)
{
    Request(1);
    Feed(testsupport::Concat({{0x00, 0x12, 0x34}, HartSlaveFrame::LongAck(kAddress, 1).bytes(), {0x77}}));
    EXPECT_EQ(Calls().size(), 1u);
}

} // namespace
