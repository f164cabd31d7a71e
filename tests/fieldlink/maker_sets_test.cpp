/*
 * Compares the parser registry with rows written out by hand, and checks that the sixteen key
 * bytes in command 211 frames do not show in the frame monitor. A row is built through the parser
 * families' own entry points into a map from command to parser, then matched by function pointer
 * with what a registry holds after EnterSets for a type code of that row. Whole rows are first
 * laid over the default rows, and the registry is then searched for commands the result does not
 * name. The monitor tests send a request and an answer through the link core and expect frames in
 * which zeros stand for the key.
 */
#include "MakerAnswerFixture.h"

#include "fieldlink/ConverterBlockResponses.h"
#include "fieldlink/DefaultSetResponses.h"
#include "fieldlink/DisplacerTypeResponses.h"
#include "fieldlink/HartFrameBuilder.h"
#include "fieldlink/JoinKeyRedaction.h"
#include "fieldlink/Kw5530Responses.h"
#include "fieldlink/MakerSetResponses.h"
#include "fieldlink/SharedSettingResponses.h"
#include "fieldlink/UniversalResponses.h"

#include <functional>
#include <map>

using namespace makertest;

namespace {

using Map = std::map<WORD, HartRspParser>;
using Rows = std::function<void(HartParserSetBuilder&)>;

// Works on a fresh builder each time, so one row's entries cannot leak into the map of another.
Map build(const Rows& rows)
{
    HartParserSetBuilder b;
    rows(b);
    return b.Take();
}

// The default set as the registry table lists it.
void defaultRows(HartParserSetBuilder& b)
{
    EnterDefaultSetResponses(b, {128, 130, 132, 134, 135, 137, 141, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 194});
    EnterMakerSetResponses(b, {189, 190, 191, 192, 199, 200, 201, 202, 211, 215});
    EnterConverterBlockResponses(b, {131, 133, 136, 138, 139, 143, 225, 226});
    b.Enter(217, &RspSharedSetting217);
    b.Enter(218, &RspSharedSetting218);
    b.Enter(219, &RspSharedFloatPair219);
    b.Enter(220, &RspSharedFloatPair220);
    b.Enter({221, 222}, &RspSharedNothing221);
    b.Enter(224, &RspSharedValues224);
}

// The default rows name neither 213 nor 214. A whole row that passes false therefore also demands
// that the registry holds no parser for them.
void kwShared(HartParserSetBuilder& b, bool with213)
{
    b.Enter(15, &RspReadDeviceInformation);
    EnterMakerSetResponses(b, {215});
    if (with213)
        b.Enter({213, 214}, &RspSharedValues213);
    b.Enter({218, 241}, &RspSharedSetting218);
    b.Enter(219, &RspSharedFloatPair219);
    b.Enter(220, &RspSharedFloatPair220);
}

struct SetRow {
    const char* name;
    std::vector<WORD> types;
    WORD revision;
    // Written to VrSetting.ini before the registry is entered, because the parsers expected for
    // 146 and 147 can depend on it.
    int russianProduct;
    Rows rows;
    bool whole; // the row is all of the set: nothing else above the default set
};

class MakerSetRows : public ::testing::TestWithParam<SetRow> {
protected:
    // The program folder points at the temporary directory, where the test writes the ini file.
    // TearDown resets it so that later tests do not use a directory that is gone.
    void SetUp() override { platform::SetProgramFolder(dir.path() + "/"); }
    void TearDown() override { platform::SetProgramFolder(QString()); }
    testsupport::TempDir dir;
};

TEST_P(MakerSetRows, EnterTheRegistryTableRow)
{
    const SetRow& row = GetParam();
    platform::WritePrivateProfileString("RussianProduct", "type", QString::number(row.russianProduct),
                                        dir.file("VrSetting.ini"));
    Map expected = build(defaultRows);
    const Map own = build(row.rows);
    // The row is laid on top, so where both name a command its parser wins. For 0x1304, command
    // 128 is expected from the displacer parsers while 131 stays with the default one.
    for (const auto& [command, parser] : own)
        expected[command] = parser;
    for (WORD type : row.types) {
        // A new registry for each type code keeps one type's parsers from hiding a gap in the
        // next.
        HartRspRegistry registry(FieldlinkParserCatalog());
        registry.EnterSets({type, row.revision, 0});
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << type);
        // A partial row cannot be laid over the default rows: its types have further parsers that
        // replace default ones, and those are not listed here.
        const Map& checked = row.whole ? expected : own;
        for (const auto& [command, parser] : checked)
            EXPECT_EQ(registry.Find(command), parser) << "command " << std::dec << command;
        if (!row.whole)
            continue;
        for (const auto& [command, parser] : *registry.Snapshot()) {
            // Commands below 128 are passed over because the default rows do not list the
            // universal and common practice parsers. An entry without a parser does not count as
            // an extra either.
            if (command >= 128 && parser) {
                EXPECT_TRUE(expected.count(command)) << "command " << std::dec << command << " is not in the row";
            }
        }
    }
}

// 57736 is 0xE188 in decimal. The group is shared by two rows, one for revision 1 and one for
// revision 2.
const std::vector<WORD> kD5B6Group{0xD5B6, 0xD5B7, 57736, 0xE57B, 0xE598, 0xE5BF, 0xE6D5, 0xE6E7, 0xE6FF, 0xE72B};

const SetRow kRows[] = {
    {"default, type 0 and unknown", {0, 0x1234}, 0, 0, [](HartParserSetBuilder&) {}, true},
    {"0x1304 and 0xE0E1", {0x1304, 0xE0E1}, 0, 0,
     [](HartParserSetBuilder& b) { EnterDisplacerTypeResponses(b, {128, 130, 132, 134, 139, 142, 144, 145, 150, 170, 172}); },
     true},
    {"0xE309 group", {0xE309, 0xE40A, 0xE4A6}, 0, 0,
     [](HartParserSetBuilder& b) {
         EnterDefaultSetResponses(b, {128, 130, 132, 134, 135, 137, 141, 180, 181, 182, 183, 188});
         EnterMakerSetResponses(b, {215, 216, 217});
         EnterConverterBlockResponses(b, {131, 133, 136, 138, 139, 225, 226});
         b.Enter(218, &RspSharedSetting218);
         b.Enter(219, &RspSharedFloatPair219);
         b.Enter(220, &RspSharedFloatPair220);
         b.Enter({221, 222}, &RspSharedNothing221);
         b.Enter(224, &RspSharedValues224);
     },
     true},
    {"0xD5B6 group, revision 1", kD5B6Group, 1, 0,
     [](HartParserSetBuilder& b) {
         kwShared(b, true);
         // 134 is left out, so at revision 1 the parser from the default rows stays expected for
         // it. The revision 2 row takes 134 from the KW5530 parsers.
         EnterKw5530Responses(b, {138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149, 154, 155});
     },
     true},
    {"0xD5B6 group, revision 2, Russian product", kD5B6Group, 2, 1,
     [](HartParserSetBuilder& b) {
         kwShared(b, true);
         EnterKw5530Responses(b, {134, 138, 139, 140, 141, 142, 143, 144, 148, 149, 154, 155});
         // The option belongs to the call, so 146 and 147 are entered apart from the others.
         EnterKw5530Responses(b, {146, 147}, {.threeByte146 = true});
     },
     true},
    {"0xE72C", {0xE72C}, 0, 1,
     [](HartParserSetBuilder& b) {
         kwShared(b, true);
         // The Russian product setting is 1 here, yet 146 and 147 are entered without the
         // three-byte option: the setting must not change this type.
         EnterKw5530Responses(b, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155});
     },
     true},
    {"0xE6EE", {0xE6EE}, 0, 0,
     [](HartParserSetBuilder& b) {
         kwShared(b, false);
         // 148 comes from the default-set family here, not from the KW5530 one, and 149 needs an
         // option of its own.
         EnterDefaultSetResponses(b, {148});
         EnterKw5530Responses(b, {138, 139, 140, 141, 142, 143, 144, 146, 147, 149}, {.e6ee149 = true});
     },
     true},
    {"0xE6A1", {0xE6A1}, 0, 0,
     [](HartParserSetBuilder& b) {
         kwShared(b, true);
         EnterKw5530Responses(b, {134, 138, 139, 140, 141, 142, 143, 144, 148, 149});
         // The setting is 0 in this row and the three-byte form is still expected, so here it
         // follows from the type alone.
         EnterKw5530Responses(b, {146, 147}, {.threeByte146 = true});
     },
     true},
    {"0xE6A2", {0xE6A2}, 0, 1,
     [](HartParserSetBuilder& b) {
         kwShared(b, true);
         EnterKw5530Responses(b, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149});
     },
     true},
    {"0xE6A3", {0xE6A3}, 0, 0,
     [](HartParserSetBuilder& b) {
         kwShared(b, true);
         // 148 and 149 are absent from this row and from the default rows, so a registry that
         // holds them for 0xE6A3 fails the search for extras.
         EnterKw5530Responses(b, {132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 146, 147});
     },
     true},
    // Sets of other families: only the commands these parsers serve in them.
    {"0xE40B group", {0xE40B, 0xE4A8}, 2, 0,
     [](HartParserSetBuilder& b) {
         EnterDefaultSetResponses(b, {128, 141, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 194});
         EnterMakerSetResponses(b, {189, 190, 191, 192, 199, 200, 201, 202, 211, 213, 215});
         EnterConverterBlockResponses(b, {139, 143});
     },
     false},
    {"0xE185 group", {0xE185, 0xE3E0, 0xE575, 0xEE98}, 0, 0,
     [](HartParserSetBuilder& b) {
         EnterDefaultSetResponses(b, {128, 179, 180, 181, 182, 183, 184, 186, 187, 194});
         EnterMakerSetResponses(b, {189, 190, 191, 192, 199, 200, 201, 202, 211, 215});
         EnterConverterBlockResponses(b, {143});
     },
     false},
    {"0xE635 and 0xE71F", {0xE635, 0xE71F}, 0, 0,
     [](HartParserSetBuilder& b) {
         EnterDefaultSetResponses(b, {128, 179, 180, 181, 182, 183, 184, 187, 194});
         // 186, 190 and 191, which the 0xE185 group takes from these families, are left out
         // because other parsers answer them for these two types.
         EnterMakerSetResponses(b, {189, 192, 199, 200, 201, 202, 211, 215});
         EnterConverterBlockResponses(b, {143});
     },
     false},
    {"0xE0B3 group", {0xE0B3, 0xE0CF, 0xE71B}, 0, 0,
     [](HartParserSetBuilder& b) {
         EnterDefaultSetResponses(b, {205, 206});
         EnterMakerSetResponses(b, {201});
     },
     false},
    {"0xE0D3", {0xE0D3}, 0, 0, [](HartParserSetBuilder& b) { EnterMakerSetResponses(b, {191}); }, false},
};

// Tests are named by row index because googletest accepts only letters, digits and underscores in
// a parameter name, and the row names hold spaces and commas.
INSTANTIATE_TEST_SUITE_P(Registry, MakerSetRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

// The join key in the frame monitor, both ways.
class JoinKeyMonitorTest : public MakerAnswerTest {
protected:
    // The frame stands at the start of the block and its length at offsets 260 and 261, low byte
    // first. Bytes 0x15 and 0x00 there mean a frame of 21 bytes.
    Bytes Monitor()
    {
        Bytes block(kMonitorBlockSize);
        core.CopyMonitor(block.data(), block.size());
        const DWORD n = block[260] | block[261] << 8;
        return Bytes(block.begin(), block.begin() + n);
    }
    // Expected requests come from the real frame builder, so they carry a valid check byte for the
    // data given, blanked or not.
    Bytes Built(WORD command, const Bytes& data)
    {
        HartTxFrame frame;
        EXPECT_TRUE(HartFrameBuilder::Build(command, kIndex, kAddress, data.data(), data.size(), frame));
        return Bytes(frame.bytes.begin(), frame.bytes.begin() + frame.length);
    }
    const Bytes key = run(0xA0, 16);
};

TEST_F(JoinKeyMonitorTest, TheKeyReadBackIsBlankedInTheMonitorAndNotKeptInTheRecord)
{
    Select(0, 0);
    Request(211, {6});
    Answer(211, 0, cat({{6}, key}));
    const Bytes blanked = testsupport::HartSlaveFrame::LongAck(kAddress, 211).Data(cat({{6}, Bytes(16, 0)})).bytes();
    EXPECT_EQ(Monitor(), blanked); // check byte made anew
    Bytes record(kHartDevTableSize);
    core.CopyDevTable(kIndex, record.data());
    // 1439 up to but not including 1455 is sixteen bytes, the length of the key. They must still
    // be zero after the answer was parsed.
    EXPECT_EQ(Bytes(record.begin() + 1439, record.begin() + 1455), Bytes(16, 0));
}

TEST_F(JoinKeyMonitorTest, TheKeyWrittenIsBlankedInTheMonitor)
{
    Select(0, 0);
    const Bytes request = cat({{7}, key});
    Request(211, request);
    EXPECT_EQ(Monitor(), Built(211, cat({{7}, Bytes(16, 0)})));
    // Shows that blanking changes the frame at all. Were both builds equal, the comparison above
    // would pass even with the key in view.
    EXPECT_NE(Built(211, request), Built(211, cat({{7}, Bytes(16, 0)})));
}

TEST_F(JoinKeyMonitorTest, TheKeyEchoedByAWriteAnswerIsBlankedInTheMonitor)
{
    Select(0, 0);
    Request(211, cat({{7}, key}));
    Answer(211, 0, cat({{7}, key}));
    EXPECT_EQ(Monitor(), testsupport::HartSlaveFrame::LongAck(kAddress, 211).Data(cat({{7}, Bytes(16, 0)})).bytes());
}

TEST_F(JoinKeyMonitorTest, OtherWirelessFramesAreShownAsTheyAre)
{
    Select(0, 0);
    Request(211, {6});
    EXPECT_EQ(Monitor(), Built(211, {6}));
    const Bytes networkId = testsupport::HartSlaveFrame::LongAck(kAddress, 211).Data({0, 0x12, 0x34}).bytes();
    Answer(211, 0, {0, 0x12, 0x34});
    EXPECT_EQ(Monitor(), networkId);
    // The data is laid out exactly like a key answer, but the command is 210. The leading 6 alone
    // must not cause blanking.
    const Bytes otherCommand = cat({{6}, key});
    Request(210, otherCommand);
    EXPECT_EQ(Monitor(), Built(210, otherCommand));
}

TEST(JoinKeyRedaction, AShortAnswerHasWhatItHoldsOfTheKeyBlanked)
{
    Bytes frame = testsupport::HartSlaveFrame::LongAck(kAddress, 211).Data({6, 1, 2, 3}).bytes();
    RedactJoinKey(frame.data(), frame.size());
    EXPECT_EQ(frame, testsupport::HartSlaveFrame::LongAck(kAddress, 211).Data({6, 0, 0, 0}).bytes());
    Bytes cut = testsupport::HartSlaveFrame::LongAck(kAddress, 211).Data(cat({{6}, run(1, 16)})).bytes();
    // Six bytes fewer means the check byte and the last five key bytes are gone, which leaves
    // eleven key bytes. The byte count in the frame still promises the full length, so the
    // blanking has to stop at the size passed in.
    cut.resize(cut.size() - 6); // a monitor copy that ends inside the key
    RedactJoinKey(cut.data(), cut.size());
    EXPECT_EQ(Bytes(cut.end() - 5, cut.end()), Bytes(5, 0));
}

} // namespace
