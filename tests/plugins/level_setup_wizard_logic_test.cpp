// The level setup wizard's decisions apart from pages: which units, codes and dimensions changed
// and what their writes carry, direct and reverse action, the PV unit lists with the range shown
// in another unit, the range write, the default alarms and the way on after the compensation
// question.

#include "RequestCases.h"
#include "rules/SetupRules.h"

#include "LevelCommandIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace levelwiz;
using levelcmd::Request;
using requesttest::BeFloat;

namespace {

// The value 3 stands for an application without a PV unit table: PvUnitTable knows 0, 1 and 2 and
// yields nothing for this one, so the tests use it for the fallback paths.
constexpr int kApplicationOther = 3;

// fromHex skips characters that are not hex digits instead of failing, so a typo in a literal
// gives shorter or shifted bytes and shows up as a payload mismatch.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// RangeForAction orders the pair by size and ignores the order it was read in. Direct puts the
// larger value in upper, so 0/100 becomes 100/0, while Reverse puts the smaller there, so -1/-3
// becomes -3/-1. Equal values come back unchanged.
TEST(LevelSetupWizardRules, RangeValuesFollowTheAction)
{
    struct Case {
        Action action;
        RangeValues read;
        RangeValues sent;
    };
    const Case cases[] = {
        {Action::Direct, {0.0f, 100.0f}, {100.0f, 0.0f}},
        {Action::Reverse, {0.0f, 100.0f}, {0.0f, 100.0f}},
        {Action::Reverse, {100.0f, 0.0f}, {0.0f, 100.0f}},
        {Action::Direct, {100.0f, 0.0f}, {100.0f, 0.0f}},
        {Action::Direct, {5.0f, 5.0f}, {5.0f, 5.0f}},
        {Action::Reverse, {5.0f, 5.0f}, {5.0f, 5.0f}},
        {Action::Reverse, {-1.0f, -3.0f}, {-3.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        // Exact equality is fine here, because the values are at most swapped and no arithmetic
        // touches them.
        const RangeValues sent = RangeForAction(c.action, c.read);
        EXPECT_EQ(sent, c.sent) << static_cast<int>(c.action) << " " << c.read.upper << " " << c.read.lower;
    }
}

// The outer alarms sit on the ends of the range and the inner ones 5 % of the span inside them.
// For -1 to -3 the span is 2, so hi is -1 - 0.1 = -1.1 and lo is -3 + 0.1 = -2.9. A span of zero
// puts all four on the same value.
TEST(LevelSetupWizardRules, DefaultAlarmsLieWithinTheRangeWhicheverWayItRuns)
{
    struct Case {
        float upper, lower;
        AlarmDefaults alarms;
    };
    const Case cases[] = {
        {2.0f, 0.0f, {2.0f, 1.9f, 0.1f, 0.0f}},
        {0.0f, 2.0f, {2.0f, 1.9f, 0.1f, 0.0f}}, // reverse acting: the same limits
        {3.0f, 3.0f, {3.0f, 3.0f, 3.0f, 3.0f}},
        {-1.0f, -3.0f, {-1.0f, -1.1f, -2.9f, -3.0f}},
    };
    for (const Case& c : cases) {
        const AlarmDefaults a = DefaultAlarms(c.upper, c.lower);
        // Five percent of a span has no exact binary form, so the results are compared with a
        // float tolerance.
        EXPECT_FLOAT_EQ(a.hiHi, c.alarms.hiHi) << c.upper << " " << c.lower;
        EXPECT_FLOAT_EQ(a.hi, c.alarms.hi) << c.upper << " " << c.lower;
        EXPECT_FLOAT_EQ(a.lo, c.alarms.lo) << c.upper << " " << c.lower;
        EXPECT_FLOAT_EQ(a.loLo, c.alarms.loLo) << c.upper << " " << c.lower;
    }
}

// The two leading bytes of the four alarm payloads are the arguments 1 and 45 (0x2d), followed by
// the limit as a float. The vectors are compared whole, so the order is checked too; it does not
// follow the command numbers, as 147 goes out before 146.
TEST(LevelSetupWizardRules, AlarmDefaultsGoOutDeadbandFirstThenHiHiHiLoLoLo)
{
    const std::optional<std::vector<Request>> writes = AlarmDefaultWrites(1, 45, DefaultAlarms(2.0f, 0.0f));
    ASSERT_TRUE(writes);
    const std::vector<Request> expected = {
        {131, Hex("0b00000000")},
        {147, Hex("012d") + BeFloat(2.0f)},
        {146, Hex("012d") + BeFloat(1.9f)},
        {148, Hex("012d") + BeFloat(0.1f)},
        {149, Hex("012d") + BeFloat(0.0f)},
    };
    EXPECT_EQ(*writes, expected);
    // The deadband write does not depend on the range, yet it must be held back as well: one limit
    // that is no number empties the whole optional, so the device never gets half a set.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(AlarmDefaultWrites(1, 45, DefaultAlarms(nan, 0.0f))) << "a range that is no number sends nothing";
}

// A write carries the place of the unit, 1 for weight, 2 for volume and 3 for length, and then the
// code found in the chosen row. Length row 4 holds 49, which gives 03 31. Rows are compared, not
// codes, and a row that yields no code is dropped just like -1.
TEST(LevelSetupWizardRules, OnlyChangedUnitsAreWrittenAndAListWithoutSelectionIsUnchanged)
{
    const UnitRows shown{1, 0, 1}; // kg, liter, meter
    struct Case {
        const char* name;
        UnitRows selected;
        std::vector<Request> writes;
    };
    const Case cases[] = {
        {"nothing", {1, 0, 1}, {}},
        {"length to mm", {1, 0, 4}, {{133, Hex("0331")}}},
        {"all three", {2, 1, 0}, {{133, Hex("013f")}, {133, Hex("0271")}, {133, Hex("032c")}}},
        {"no selection", {-1, -1, -1}, {}},
        {"beyond the table", {4, 4, 5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitWrites(shown, c.selected), c.writes) << c.name;
    // A unit the device reported that no row holds: any row chosen is a change.
    EXPECT_EQ(UnitWrites({-1, -1, -1}, {1, -1, -1}), (std::vector<Request>{{133, Hex("013d")}}));
}

// The texts are compared as text, so 2.27 against a shown 2.270000 counts as a change although the
// number is the same. The payload is the index of the dimension, its unit code and the float.
TEST(LevelSetupWizardRules, DimensionsWrittenAreTheChangedTextsReadWholeInTheirUnits)
{
    const DimensionTexts shown = {"2.270000", "1.610000", "0.356000", "0.203200"};
    // These run parallel to the texts, so index 1 goes out with unit 41 (0x29) and index 2 with 45
    // (0x2d).
    const std::array<BYTE, kDimensions> units = {61, 41, 45, 45};
    struct Case {
        const char* name;
        DimensionTexts typed;
        std::vector<Request> writes;
        int notANumber;
    };
    const Case cases[] = {
        {"unchanged", shown, {}, -1},
        {"the same number in another form", {"2.27", "1.610000", "0.356000", "0.203200"},
         {{129, Hex("003d") + BeFloat(2.27f)}}, -1},
        {"two values", {"2.270000", "1.610000", "5.1", " 0.25 "},
         {{129, Hex("022d") + BeFloat(5.1f)}, {129, Hex("032d") + BeFloat(0.25f)}}, -1},
        {"zero is a number", {"2.270000", "0", "0.356000", "0.203200"}, {{129, Hex("0129") + BeFloat(0.0f)}}, -1},
        {"a comma", {"2.270000", "1,61", "0.356000", "0.203200"}, {}, 1},
        {"empty", {"2.270000", "1.610000", "", "0.203200"}, {}, 2},
        {"trailing text, after a good change", {"3.0", "1.610000", "0.356000", "0.2m"}, {}, 3},
        {"infinite", {"1e39", "1.610000", "0.356000", "0.203200"}, {}, 0},
    };
    for (const Case& c : cases) {
        // The plan is all or nothing: one bad entry leaves writes empty even when an earlier
        // dimension changed properly, and notANumber holds its index, or -1 if there is none.
        // Spaces around a number are accepted. 1e39 is refused because it exceeds the float range
        // and would become infinite.
        const DimensionPlan plan = DimensionWrites(shown, c.typed, units);
        EXPECT_EQ(plan.writes, c.writes) << c.name;
        EXPECT_EQ(plan.notANumber, c.notANumber) << c.name;
    }
}

TEST(LevelSetupWizardRules, PvUnitsFollowTheApplication)
{
    // The table may be missing, so its presence is asserted before the next line dereferences it.
    ASSERT_TRUE(PvUnitTable(0));
    EXPECT_EQ(PvUnitTable(0)->GetCode(4), 49);
    ASSERT_TRUE(PvUnitTable(1));
    EXPECT_EQ(PvUnitTable(1)->count, 5);
    ASSERT_TRUE(PvUnitTable(2));
    EXPECT_EQ(PvUnitTable(2)->count, 6);
    EXPECT_EQ(PvUnitTable(2)->GetCode(0), 90);
    EXPECT_FALSE(PvUnitTable(kApplicationOther));
    EXPECT_FALSE(PvUnitTable(-1));

    // The arguments are the unit the value is in, the value and the unit wanted. The text has
    // three decimals even when both units are the same.
    EXPECT_EQ(RangeTextIn(44, 1.0f, 49), "304.800") << "ft to mm";
    EXPECT_EQ(RangeTextIn(44, 0.0f, 49), "0.000");
    EXPECT_EQ(RangeTextIn(45, 2.0f, 45), "2.000");
    EXPECT_EQ(RangeTextIn(45, 1.0f, 48), "100.000") << "m to cm";
}

// RangeWrites compares the row with the device's unit and the two texts with those shown. Command
// 35 carries both values even if one changed, as the command has no form for a single value here.
// If both texts still match, as 0.000 does after a unit change, command 44 goes out alone. A bad
// number stops everything, including a unit change already chosen.
TEST(LevelSetupWizardRules, RangeWriteSendsTheUnitThenTheRangeInIt)
{
    // Row 0 is the row of unit 44, so choosing it is no change. Row 4 holds 49 (0x31), the code
    // that both writes then carry.
    const RangeShown level{0, 44, "1.000", "0.000"}; // Level in ft
    struct Case {
        const char* name;
        RangeShown shown;
        int row;
        const char* upper;
        const char* lower;
        RangeVerdict verdict;
        std::vector<Request> writes;
    };
    const Case cases[] = {
        {"ft to mm", level, 4, "304.800", "0.000", RangeVerdict::Write,
         {{44, Hex("31")}, {35, Hex("31") + BeFloat(304.8f) + BeFloat(0.0f)}}},
        {"nothing", level, 0, "1.000", "0.000", RangeVerdict::NoChange, {}},
        {"the upper value", level, 0, "5", "0.000", RangeVerdict::Write, {{35, Hex("2c") + BeFloat(5.0f) + BeFloat(0.0f)}}},
        {"the unit alone, nothing to convert", {0, 44, "0.000", "0.000"}, 2, "0.000", "0.000", RangeVerdict::Write,
         {{44, Hex("2f")}}},
        {"no unit selected", level, -1, "1.000", "0.000", RangeVerdict::NoChange, {}},
        {"a number with a comma", level, 4, "304,8", "0.000", RangeVerdict::NotANumber, {}},
        {"an empty lower value", level, 0, "1.000", "", RangeVerdict::NotANumber, {}},
        {"Density in SGU to kg/m3", {2, 90, "1.000", "0.500"}, 2, "1000.000", "500.000", RangeVerdict::Write,
         {{44, Hex("5c")}, {35, Hex("5c") + BeFloat(1000.0f) + BeFloat(500.0f)}}},
        // An application the wizard does not know offers no unit: the unit is never written (no
        // code 0), and the range goes in the device's unit.
        {"other application, a row chosen", {kApplicationOther, 45, "2.000", "0.000"}, 4, "2.000", "0.000",
         RangeVerdict::NoChange, {}},
        {"other application, the range", {kApplicationOther, 45, "2.000", "0.000"}, 4, "3", "0.000",
         RangeVerdict::Write, {{35, Hex("2d") + BeFloat(3.0f) + BeFloat(0.0f)}}},
    };
    for (const Case& c : cases) {
        const RangePlan plan = RangeWrites(c.shown, c.row, QString::fromUtf8(c.upper), QString::fromUtf8(c.lower));
        EXPECT_EQ(plan.verdict, c.verdict) << c.name;
        EXPECT_EQ(plan.writes, c.writes) << c.name;
        // unitChanged must agree with the writes, where a unit write comes first. The empty check
        // has to precede front(), which is undefined on an empty vector.
        EXPECT_EQ(plan.unitChanged, !c.writes.empty() && c.writes.front().command == 44) << c.name;
    }
}

// Only row 1 turns compensation off. A nextIndex of -1 means no jump, and 17 is valid only if the
// wizard has at least 18 steps; with 17 steps the last index is 16, so the jump is dropped.
// Density sets finish instead of jumping.
TEST(LevelSetupWizardRules, TheCompensationAnswerChoosesTheWayOn)
{
    struct Case {
        int row;
        int application;
        int steps;
        CompensationBranch branch;
    };
    const Case cases[] = {
        {0, 0, 18, {true, false, -1}},  // Yes: the tables
        {-1, 1, 18, {true, false, -1}}, // no answer counts as Yes
        {1, 0, 18, {false, false, 17}}, // No, Level: the fluids' SG
        {1, 1, 18, {false, false, 17}}, // No, Interface
        {1, 2, 18, {false, true, -1}},  // No, Density: the end at the next step
        {1, 1, 17, {false, false, -1}}, // a wizard without the SG step goes on
        {1, kApplicationOther, 18, {false, false, 17}},
    };
    for (const Case& c : cases) {
        const CompensationBranch b = BranchAfterQuestion(c.row, c.application, c.steps);
        EXPECT_EQ(b.useTempComp, c.branch.useTempComp) << c.row << " " << c.application << " " << c.steps;
        EXPECT_EQ(b.finish, c.branch.finish) << c.row << " " << c.application << " " << c.steps;
        EXPECT_EQ(b.nextIndex, c.branch.nextIndex) << c.row << " " << c.application << " " << c.steps;
    }
}

} // namespace
