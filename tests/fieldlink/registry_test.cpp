/*
 * Checks which parser a response registry picks for a command once the sets for a device type are
 * entered. The parsers are told apart by running them and reading the letter each leaves in the
 * shared call log. The last two tests make the same choice through the link core, preparing a
 * request first and then feeding its answer frame.
 */
#include "LinkCoreFixture.h"

using namespace linktest;

namespace {

// The log is cleared before the parser runs, so its last entry belongs to this call. Gives 0 when
// the command has no parser and '?' when one ran without logging.
char parserName(HartRspRegistry& registry, WORD command)
{
    HartRspParser p = registry.Find(command);
    if (!p)
        return 0;
    HartDevTables records;
    ModbusHartInfo info;
    HartRspContext::ConverterDevBlocks blocks;
    HartRcvRecord frame;
    frame.command = command;
    DWORD textId = 0;
    HartRspContext ctx(records, info, blocks, frame, textId, 0);
    Calls().clear();
    p(ctx, frame.data.data(), 0);
    return Calls().empty() ? '?' : Calls().back().parser;
}

TEST(HartRspRegistry, LookUpNeverAddsAnEntry)
{
    HartRspRegistry registry(TestCatalog());
    registry.EnterSets({});
    // Taken after the sets are entered, so growth can come only from the look-ups; an inserting
    // map subscript would show up here.
    const std::size_t before = registry.Snapshot()->size();
    EXPECT_EQ(registry.Find(200), nullptr);
    EXPECT_EQ(registry.Find(200), nullptr);
    EXPECT_EQ(registry.Snapshot()->size(), before);
}

TEST(HartRspRegistry, TypeZeroAndUnknownTypesGetBaseAndDefaultSetsOnly)
{
    HartRspRegistry registry(TestCatalog());
    for (WORD type : {WORD{0}, WORD{0x4321}}) {
        registry.EnterSets({type, 1, 1});
        EXPECT_EQ(parserName(registry, 1), 'B');
        EXPECT_EQ(parserName(registry, 130), 'D');
        // Command 35 has a parser under the types of the next test, so 0 shows that no such set
        // was applied.
        EXPECT_EQ(parserName(registry, 35), 0);
    }
}

TEST(HartRspRegistry, ATypeSetReplacesTheCommandsItEnters)
{
    HartRspRegistry registry(TestCatalog());
    registry.EnterSets({0x1235, 2, 0});
    EXPECT_EQ(parserName(registry, 130), 'T');
    EXPECT_EQ(parserName(registry, 128), 'D'); // not entered by the type: the default set's
    EXPECT_EQ(parserName(registry, 35), '2');
    registry.EnterSets({0x1234, 3, 0});
    EXPECT_EQ(parserName(registry, 35), '3'); // variant by device revision
}

TEST(HartRspRegistry, ANewTypeRebuildsSoNoEarlierTypesParserStays)
{
    HartRspRegistry registry(TestCatalog());
    registry.EnterSets({0xE186, 0, 0});
    EXPECT_EQ(parserName(registry, 45), 'Z');
    registry.EnterSets({0x1234, 2, 0});
    EXPECT_EQ(parserName(registry, 45), 0);
    // Entered again so that there is a type's entry to lose when type 0 follows.
    registry.EnterSets({0xE186, 0, 0});
    registry.EnterSets({0, 0, 0});
    EXPECT_EQ(parserName(registry, 45), 0);
    EXPECT_EQ(parserName(registry, 130), 'D');
}

TEST_F(LinkCoreTest, SpecialRcvChangesWhichParserAnAnswerReaches)
{
    core.SpecialRcv(0x1234, 1, 0);
    Request(130);
    Feed(testsupport::HartSlaveFrame::LongAck(kAddress, 130).bytes());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].parser, 'T');
    core.SpecialRcv(0, 0, 0);
    Request(130);
    Feed(testsupport::HartSlaveFrame::LongAck(kAddress, 130).bytes());
    // The log is not cleared between the answers, so a size of 2 means the second one reached
    // exactly one parser.
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1].parser, 'D');
}

TEST_F(LinkCoreTest, AnAnswerWithoutParserIsStillCopiedShownAndSignalled)
{
    Request(200);
    Feed(testsupport::HartSlaveFrame::LongAck(kAddress, 200).Data({1}).bytes());
    EXPECT_TRUE(Calls().empty());
    const HartReply reply = Finish();
    EXPECT_TRUE(reply.Answered());
    EXPECT_EQ(reply.command, 200);
    EXPECT_EQ(reply.textId, ErrCodeId::NoCommandSpecificErrors);
    EXPECT_EQ(core.Registry().Find(200), nullptr);
}

} // namespace
