// The library's parser catalog against the registry table: for every device type code (and
// variant) the registry holds the default set with exactly the type's own commands on top, each
// with the parser of the family that answers it. The parsers are named here family by family, by
// the families' own entry points, never through the type sets under test.

#include "InstrumentAnswerFixture.h"

#include "fieldlink/BurstConfigResponses.h"
#include "fieldlink/CommonPracticeResponses.h"
#include "fieldlink/ConverterBlockResponses.h"
#include "fieldlink/DefaultSetResponses.h"
#include "fieldlink/DisplacerTypeResponses.h"
#include "fieldlink/FlowMeterResponses.h"
#include "fieldlink/Kw5530Responses.h"
#include "fieldlink/LevelMeterResponses.h"
#include "fieldlink/MakerParserSets.h"
#include "fieldlink/MakerSetResponses.h"
#include "fieldlink/PressureDisplayResponses.h"
#include "fieldlink/PressureTransmitterResponses.h"
#include "fieldlink/PressureUserUnitResponses.h"
#include "fieldlink/SharedSettingResponses.h"
#include "fieldlink/TemperatureExtensionResponses.h"
#include "fieldlink/TemperatureSensorResponses.h"
#include "fieldlink/TemperatureSettingResponses.h"
#include "fieldlink/TotaliserResponses.h"
#include "fieldlink/UniversalResponses.h"

#include <functional>
#include <map>
#include <set>
#include <sstream>

using namespace instrtest;

namespace {

using Map = std::map<WORD, HartRspParser>;
using Parts = std::function<void(HartParserSetBuilder&, WORD revision)>;

// Returns a copy of the registry's map, so the result outlives the local registry and can be
// compared freely.
Map entered(WORD type, WORD revision)
{
    HartRspRegistry registry(FieldlinkParserCatalog());
    registry.EnterSets({type, revision, 0});
    return *registry.Snapshot();
}

// Takes the lower map by value and changes that copy, so the caller's defaults stay intact from
// row to row. A command the parts name gets their parser, and the others keep the one from below.
Map overlay(Map under, const Parts& parts, WORD revision)
{
    HartParserSetBuilder b;
    parts(b, revision);
    for (const auto& [command, parser] : b.Take())
        under[command] = parser;
    return under;
}

// Returns an empty string for equal maps and otherwise names each command that is wrong. If 45 has
// another parser and 237 is extra, the text is " 45 other parser; 237 not expected;". A bare
// comparison of the maps would print function addresses instead. Entries are compared as they
// stand, so one with a null parser counts too.
std::string differences(const Map& got, const Map& want)
{
    std::ostringstream out;
    for (const auto& [command, parser] : want) {
        auto it = got.find(command);
        if (it == got.end())
            out << " " << command << " missing;";
        else if (it->second != parser)
            out << " " << command << " other parser;";
    }
    // The first loop cannot see commands that are in the registry alone, so this second pass looks
    // from the other side.
    for (const auto& [command, parser] : got) {
        if (!want.count(command))
            out << " " << command << " not expected;";
    }
    return out.str();
}

// The layer below the default set. The type sets may replace parsers of this layer too, as the
// totaliser does with 35 and 45.
void base(HartParserSetBuilder& b)
{
    EnterUniversalParsers(b);
    EnterCommonPracticeParsers(b);
}

void defaultSet(HartParserSetBuilder& b)
{
    EnterDefaultSetResponses(b, {128, 130, 132, 134, 135, 137, 141, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 194});
    EnterMakerSetResponses(b, {189, 190, 191, 192, 199, 200, 201, 202, 211, 215});
    EnterConverterBlockResponses(b, {131, 133, 136, 138, 139, 143, 225, 226});
    EnterSharedSettingParsers(b, {217, 218, 219, 220, 221, 222, 224});
}

// The temperature sets' sensor-block parsers, 130 to 138.
void sensorBlock(HartParserSetBuilder& b)
{
    b.Enter(130, &RspTemp130);
    b.Enter(131, &RspTemp131);
    b.Enter(132, &RspTemp132);
    b.Enter(133, &RspTemp133);
    b.Enter(134, &RspTemp134);
    b.Enter(135, &RspTemp135);
    b.Enter(136, &RspTemp136);
    b.Enter(137, &RspTemp137);
    b.Enter(138, &RspTemp138);
}

// The revision has no name because this set does not depend on it.
void temperatureE185(HartParserSetBuilder& b, WORD)
{
    EnterDefaultSetResponses(b, {128, 179, 180, 181, 182, 183, 184, 186, 187, 194});
    EnterMakerSetResponses(b, {189, 190, 191, 192, 199, 200, 201, 202, 211, 215});
    EnterConverterBlockResponses(b, {143});
    // 188 is missing from the default-set list above because this type answers it with a parser of
    // its own.
    b.Enter(188, &RspProductTypeOrBlock188);
    EnterSharedSettingParsers(b, {217, 218, 219, 220, 221, 222});
    sensorBlock(b);
    b.Enter({155, 156}, &RspTempCoefficients);
    // 223 and 224 differ in this set, four values against three. The 0xE40B and 0xE635 sets give
    // both commands one parser.
    b.Enter(223, &RspTempSensorFourValues);
    b.Enter(224, &RspTempSensorThreeValues);
    b.Enter(242, &RspTemp242);
    b.Enter(243, &RspTemp243);
    b.Enter(244, &RspTemp244);
    b.Enter(245, &RspTemp245);
    b.Enter(139, &RspTemp139);
    b.Enter(141, &RspTemp141);
    b.Enter({153, 154}, &RspTemp153);
    b.Enter(185, &RspTemp185);
    b.Enter(227, &RspTemp227);
    b.Enter(229, &RspTemp229);
    b.Enter(234, &RspTemp234);
    b.Enter(235, &RspTemp235);
}

// The one temperature set here whose parsers depend on the revision, which is why its row runs
// with revisions 0 to 3.
void temperatureE40B(HartParserSetBuilder& b, WORD revision)
{
    EnterDefaultSetResponses(b, {128, 141, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 194});
    EnterMakerSetResponses(b, {189, 190, 191, 192, 199, 200, 201, 202, 211, 213, 215});
    EnterConverterBlockResponses(b, {139, 143});
    EnterSharedSettingParsers(b, {217, 218, 219, 220, 221, 222});
    sensorBlock(b);
    // The test is for equality, not for a minimum: revision 2 reads four values, while 0, 1 and 3
    // read three.
    b.Enter({223, 224}, revision == 2 ? &RspTempSensorFourValues : &RspTempSensorThreeValues);
}

// Serves two types with the same list of commands. The flag changes which parser answers 223, 224,
// 229, 242 to 245, 523 and 524, never whether a command is present.
void temperatureE635(HartParserSetBuilder& b, bool e71f)
{
    EnterDefaultSetResponses(b, {128, 179, 180, 181, 182, 183, 184, 187, 194});
    EnterMakerSetResponses(b, {189, 192, 199, 200, 201, 202, 211, 215});
    EnterConverterBlockResponses(b, {143});
    b.Enter(188, &RspProductTypeOrBlock188);
    // 224 is left out of the shared settings, unlike in the default set, because the sensor values
    // below take it together with 223.
    EnterSharedSettingParsers(b, {213, 214, 217, 218, 219, 220, 221, 222});
    sensorBlock(b);
    b.Enter({155, 156}, &RspTempCoefficients);
    b.Enter({223, 224}, e71f ? &RspTempSensorSixValues : &RspTempSensorFiveValues);
    b.Enter(242, e71f ? &RspTemp242Second : &RspTemp242);
    b.Enter(243, e71f ? &RspTemp243Second : &RspTemp243);
    b.Enter(244, e71f ? &RspTemp244Second : &RspTemp244);
    b.Enter(245, e71f ? &RspTemp245Second : &RspTemp245);
    b.Enter(141, &RspTemp141);
    // 186 goes with 185 here, while the 0xE185 set leaves 186 to the default-set parser.
    b.Enter({185, 186}, &RspTemp185);
    b.Enter({227, 228}, &RspTemp227);
    b.Enter(229, e71f ? &RspTemp229Second : &RspTemp229);
    b.Enter(234, &RspTemp234);
    b.Enter(235, &RspTemp235);
    b.Enter({139, 140}, &RspTempExt139);
    b.Enter({146, 147}, &RspTempExt146);
    b.Enter({148, 149}, &RspTempExt148);
    b.Enter({150, 151}, &RspTempExt150);
    b.Enter(152, &RspTempExt152);
    b.Enter({153, 154}, &RspTempExt153);
    b.Enter(190, &RspTempExt190);
    b.Enter(191, &RspTempExt191);
    b.Enter({231, 232}, &RspTempExt231);
    b.Enter({250, 251}, &RspTempExt250);
    b.Enter(252, &RspTempExt252);
    // These numbers are above 255 and do not fit in a one-byte command, so such answers arrive in
    // expanded frames. The registry is keyed by the full 16-bit number.
    b.Enter({523, 524}, e71f ? &RspTempNibblesE71F : &RspTempNibblesE635);
    // The burst configuration commands appear in no other list of this table, which a test further
    // down relies on.
    b.Enter(103, &RspWriteBurstPeriod);
    b.Enter(104, &RspWriteBurstTrigger);
    b.Enter(105, &RspReadBurstConfiguration);
    b.Enter(107, &RspWriteBurstVariables);
    b.Enter(774, &RspBurstExpanded774);
}

// 35 to 37, 40, 45 and 46 are common practice commands that the totaliser answers in its own
// layout, so these entries must win over the base layer. Commands not named here, such as 130,
// keep the default set's parser.
void totaliser(HartParserSetBuilder& b, WORD)
{
    b.Enter(15, &RspReadDeviceInformation);
    b.Enter(35, &RspTotaliserRange);
    b.Enter({36, 37}, &RspTotaliserTextOnly);
    b.Enter(40, &RspTotaliserFixedCurrent);
    b.Enter({45, 46}, &RspTotaliserTrim);
    b.Enter(128, &RspTotaliser128);
    b.Enter({133, 134}, &RspTotaliser133);
    b.Enter({137, 138}, &RspTotaliser137);
    b.Enter({139, 140}, &RspTotaliser139);
    b.Enter(142, &RspTotaliser142);
    b.Enter(146, &RspTotaliser146);
    b.Enter({149, 150}, &RspTotaliser149);
    b.Enter(151, &RspTotaliser151);
    b.Enter(188, &RspTotaliser188);
}

// 6, 7, 45 and 46 replace parsers from the layers below. 237 is entered by no other list here, so
// it can serve as a sign that flow meter parsers are still active.
void flowMeter(HartParserSetBuilder& b, WORD)
{
    b.Enter(6, &RspWritePollingAddress);
    b.Enter(7, &RspReadLoopConfiguration);
    b.Enter(45, &RspFlowZeroTrim);
    b.Enter(46, &RspFlowGainTrim);
    b.Enter({216, 217}, &RspFlow216);
    b.Enter({218, 219}, &RspFlow218);
    b.Enter({220, 221}, &RspFlow220);
    b.Enter(222, &RspFlow222);
    b.Enter(223, &RspFlow223);
    b.Enter(224, &RspFlow224);
    b.Enter(225, &RspFlow225);
    b.Enter({226, 227}, &RspFlow226);
    b.Enter({228, 229}, &RspFlow228);
    b.Enter({230, 231}, &RspFlow230);
    b.Enter({232, 233}, &RspFlow232);
    b.Enter({234, 235}, &RspFlow234);
    b.Enter(236, &RspFlow236);
    b.Enter(237, &RspFlowDeviceId);
    b.Enter(238, &RspFlow238);
    b.Enter(239, &RspFlow239);
    b.Enter(240, &RspFlow240);
}

// The KW5530 family's common commands: 15, 215 and the shared ones.
void kw5530Common(HartParserSetBuilder& b, bool with213)
{
    b.Enter(15, &RspReadDeviceInformation);
    EnterMakerSetResponses(b, {215});
    if (with213)
        EnterSharedSettingParsers(b, {213, 214});
    EnterSharedSettingParsers(b, {218, 219, 220, 241});
}

// One line of the table: type codes that must behave alike, and the parts they lay over the
// default set. A command where the type keeps the default parser need not be repeated in the
// parts.
struct Row {
    const char* name;
    std::vector<WORD> types;
    Parts parts;
    // Rows whose parts ignore the revision run once with 0. The rows that read it list the values
    // to try.
    std::vector<WORD> revisions = {0};
};

std::vector<Row> rows()
{
    return {
        {"flow meter", {0x00FF}, flowMeter},
        {"pressure transmitters",
         {0xE0B3, 0xE0CF, 0xE71B},
         [](HartParserSetBuilder& b, WORD) {
             // 205 and 206 come through the default-set entry point although the default set
             // itself does not contain them.
             EnterDefaultSetResponses(b, {205, 206});
             EnterMakerSetResponses(b, {201});
             EnterPressureUserUnitParsers(b);
             b.Enter(128, &RspPressureText128);
             b.Enter({136, 137}, &RspPressurePointCount);
             b.Enter({138, 140}, &RspPressureValues);
             b.Enter({139, 141}, &RspPressureSlots);
             b.Enter(222, &RspPressureBlockA222);
             b.Enter(223, &RspPressureBlocks223);
         }},
        {"displacer types",
         {0x1304, 0xE0E1},
         [](HartParserSetBuilder& b, WORD) {
             EnterDisplacerTypeResponses(b, {128, 130, 132, 134, 139, 142, 144, 145, 150, 170, 172});
         }},
        {"level meter 0xE0D3",
         {0xE0D3},
         [](HartParserSetBuilder& b, WORD) {
             EnterMakerSetResponses(b, {191});
             // 184, 188, 201 and 202 are also in the default set, so a wrong layering order would
             // show here as another parser rather than a missing one.
             b.Enter(184, &RspLevelCalibration184);
             b.Enter(188, &RspProductTypeOrBlock188);
             b.Enter(201, &RspLevelSettings201);
             b.Enter(202, &RspLevelLimits202);
             b.Enter(203, &RspLevelLimit203);
             b.Enter({206, 207}, &RspLevelPeriod206);
             b.Enter(208, &RspLevelText208); // the level meter's text parser, not a KW5530 one
         }},
        {"level meter 0xE0D1", {0xE0D1}, [](HartParserSetBuilder& b, WORD) { b.Enter(201, &RspDisplaySettingsE0D1_201); }},
        {"totaliser", {0xE186}, totaliser},
        {"pressure display build",
         {0xE2E1, 0xE2E2},
         [](HartParserSetBuilder& b, WORD) {
             b.Enter(138, &RspDisplayLogo138);
             b.Enter(139, &RspDisplayDecimalDigits139);
             b.Enter(201, &RspDisplaySettings201);
             b.Enter(203, &RspDisplaySetting203);
             b.Enter(204, &RspDisplaySettings204);
             b.Enter(207, &RspDisplayCount207);
         }},
        {"temperature 0xE40B", {0xE40B, 0xE4A8}, temperatureE40B, {0, 1, 2, 3}},
        {"0xE309 group",
         {0xE309, 0xE40A, 0xE4A6},
         [](HartParserSetBuilder& b, WORD) {
             EnterDefaultSetResponses(b, {128, 130, 132, 134, 135, 137, 141, 180, 181, 182, 183, 188});
             // 217 is entered through the maker-set entry point for this group, while the default
             // set takes it from the shared settings.
             EnterMakerSetResponses(b, {215, 216, 217});
             EnterConverterBlockResponses(b, {131, 133, 136, 138, 139, 225, 226});
             EnterSharedSettingParsers(b, {218, 219, 220, 221, 222, 224});
         }},
        {"temperature 0xE185 group", {0xE185, 0xE3E0, 0xE575, 0xEE98}, temperatureE185},
        {"KW5530 family",
         {0xD5B6, 0xD5B7, 57736, 0xE57B, 0xE598, 0xE5BF, 0xE6D5, 0xE6E7, 0xE6FF, 0xE72B},
         [](HartParserSetBuilder& b, WORD revision) {
             kw5530Common(b, true);
             EnterKw5530Responses(b, {138, 139, 140, 141, 142, 143, 144, 148, 149, 154, 155});
             // The setting is read when the parts run, so the expectation follows the
             // configuration in force instead of fixing one value. The two commands need their own
             // call because the option applies to a whole call.
             EnterKw5530Responses(b, {146, 147}, {.threeByte146 = RussianProductType() == 1});
             // At revision 1 command 134 stays with the default set's parser. Revisions 2 and 3
             // take the KW5530 one.
             if (revision >= 2)
                 EnterKw5530Responses(b, {134});
         },
         {1, 2, 3}},
        {"temperature 0xE635", {0xE635}, [](HartParserSetBuilder& b, WORD) { temperatureE635(b, false); }},
        {"temperature 0xE71F", {0xE71F}, [](HartParserSetBuilder& b, WORD) { temperatureE635(b, true); }},
        {"0xE72C",
         {0xE72C},
         [](HartParserSetBuilder& b, WORD) {
             kw5530Common(b, true);
             EnterKw5530Responses(b, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149, 150, 151, 152, 153,
                                      154, 155});
         }},
        {"0xE6EE",
         {0xE6EE},
         [](HartParserSetBuilder& b, WORD) {
             kw5530Common(b, false);
             // 148 is missing from the KW5530 list below because this type answers it with the
             // default-set parser.
             EnterDefaultSetResponses(b, {148});
             EnterKw5530Responses(b, {138, 139, 140, 141, 142, 143, 144, 146, 147, 149}, {.e6ee149 = true});
         }},
        {"0xE6A1",
         {0xE6A1},
         [](HartParserSetBuilder& b, WORD) {
             kw5530Common(b, true);
             // The three-byte form is fixed for this type, whereas the KW5530 family row makes it
             // depend on the product setting.
             EnterKw5530Responses(b, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149}, {.threeByte146 = true});
         }},
        {"0xE6A2",
         {0xE6A2},
         [](HartParserSetBuilder& b, WORD) {
             kw5530Common(b, true);
             EnterKw5530Responses(b, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149});
         }},
        {"0xE6A3",
         {0xE6A3},
         [](HartParserSetBuilder& b, WORD) {
             kw5530Common(b, true);
             EnterKw5530Responses(b, {132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 146, 147});
         }},
    };
}

// Builds the expected map from the family entry points, not from a registry. The next test may
// then use the registry's own result for type 0 as its lower layer.
TEST(ParserCatalog, TypeZeroAndUnknownTypesHoldTheBaseAndDefaultSetsOnly)
{
    HartParserSetBuilder b;
    base(b);
    defaultSet(b);
    const Map want = b.Take();
    for (WORD type : {WORD{0}, WORD{0x1234}, WORD{0xFFFF}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(differences(entered(type, 0), want), "");
    }
}

TEST(ParserCatalog, EveryTypeSetEntersExactlyItsCommandsOnTopOfTheDefaultSet)
{
    // Taken from the registry itself, so a mistake in the default set is reported by the test
    // before this one and not repeated for each row.
    const Map defaults = entered(0, 0);
    for (const Row& row : rows()) {
        for (WORD type : row.types) {
            for (WORD revision : row.revisions) {
                SCOPED_TRACE(std::string(row.name) + " type " + std::to_string(type) + " revision " +
                             std::to_string(revision));
                EXPECT_EQ(differences(entered(type, revision), overlay(defaults, row.parts, revision)), "");
            }
        }
    }
}

// Guards the other direction: a type code added to the catalog without a row in this table fails
// here, where the row-driven test would never try it.
TEST(ParserCatalog, EveryCatalogTypeCodeIsInTheTable)
{
    std::set<WORD> listed;
    for (const Row& row : rows())
        listed.insert(row.types.begin(), row.types.end());
    for (const HartTypeSet& set : FieldlinkParserCatalog().typeSets) {
        for (WORD type : set.typeCodes)
            EXPECT_TRUE(listed.count(type)) << type;
    }
}

TEST(ParserCatalog, OnlyTheNewestTemperatureSetsAnswerBurstConfiguration)
{
    for (const HartTypeSet& set : FieldlinkParserCatalog().typeSets) {
        for (WORD type : set.typeCodes) {
            const Map m = entered(type, 2);
            const bool own = type == 0xE635 || type == 0xE71F;
            // A map counts a key as 0 or 1, so the two sides must agree both ways: 0xE635 and
            // 0xE71F hold each of the five commands, and the other catalog types have no entry for
            // them, not even a null one.
            for (WORD command : {103, 104, 105, 107, 774})
                EXPECT_EQ(m.count(command) == 1, own) << type << " " << command;
        }
    }
}

// A later device of the default set gets the common parsers back (the registry is rebuilt).
TEST(ParserCatalog, NoParserOfAnEarlierTypeStaysActive)
{
    HartRspRegistry registry(FieldlinkParserCatalog());
    // Both calls go to the same registry. The second must drop the totaliser's entries, not merely
    // add to them.
    registry.EnterSets({0xE186, 0, 0});
    registry.EnterSets({0, 0, 0});
    EXPECT_EQ(registry.Find(35), &RspWriteRangeValues);
    EXPECT_EQ(registry.Find(36), &RspSetUpperRangeValue);
    EXPECT_EQ(registry.Find(37), &RspSetLowerRangeValue);
    EXPECT_EQ(registry.Find(40), &RspFixedCurrentMode);
    EXPECT_EQ(registry.Find(45), &RspTrimLoopCurrent);
    // 45 and 46 share one common parser, while the flow meter has a separate one for each. Both
    // are checked after either type.
    EXPECT_EQ(registry.Find(46), &RspTrimLoopCurrent);
    EXPECT_EQ(*registry.Snapshot(), entered(0, 0));

    registry.EnterSets({0x00FF, 0, 0});
    registry.EnterSets({0x1234, 0, 0});
    EXPECT_EQ(registry.Find(45), &RspTrimLoopCurrent);
    EXPECT_EQ(registry.Find(46), &RspTrimLoopCurrent);
    // For the commands before, a leftover would show as a wrong pointer. 237 has no parser below
    // the flow meter's, so here the entry itself has to be gone.
    EXPECT_EQ(registry.Find(237), nullptr);
}

using ParserCatalogLink = InstrumentAnswerTest;

TEST_F(ParserCatalogLink, ATotaliserSelectedEarlierNoLongerTakesTheRangeAnswers)
{
    Answer totaliser{0xE186, 0, 35, Seq(9)};
    Feed(totaliser);
    // Taken after the totaliser's answer and before the common one, as the reference for the bytes
    // that must not move.
    const Bytes before = Record();
    // Feed() enters SpecialRcv(0, 0, 0) and then the type, as Device does.
    Answer common{0, 0, 35, {0x0C, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
    // The frame carries floats high byte first and the record keeps them low byte first: 3F 80 00
    // 00, which is 1.0, is expected as 00 00 80 3F at offset 152. The unit code 0x0C goes to both
    // 69 and 150.
    Expect(common, {{69, {0x0C}}, {150, {0x0C}}, {152, {0x00, 0x00, 0x80, 0x3F}}, {156, {0, 0, 0, 0}}});
    // The range values above show that the common parser ran. These eight bytes, equal to those
    // after the totaliser's answer, show that the answer wrote nothing there.
    EXPECT_EQ(Wire(Record(), 1956, 8), Wire(before, 1956, 8));
}

TEST_F(ParserCatalogLink, AFlowMeterSelectedEarlierNoLongerTakesTheTrimAnswers)
{
    Feed({0x00FF, 0, 45, BigEndian(4.0f)});
    // 20.0 is 0x41A00000, so the record holds 00 00 A0 41. Command 46 must write to the same
    // offset, since one common parser serves both commands.
    Expect({0, 0, 45, BigEndian(20.0f)}, {{76, {0x00, 0x00, 0xA0, 0x41}}});
    Expect({0, 0, 46, BigEndian(4.0f)}, {{76, {0x00, 0x00, 0x80, 0x40}}});
}

} // namespace
