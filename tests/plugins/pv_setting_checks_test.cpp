// The PV settings pages' checks: damping bounds, which changes may go together, the unit list a
// device offers, and the range-end bias of the range correction.

#include "PvSettingChecks.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tempcmd;

namespace {

// Baseline of the apply cases. The test passes one copy as the values on display and edits another
// as the typed ones, so a case differs from the display only in what its edit touches.
PvSettings Shown()
{
    // Damping and the range ends are the texts of the edit fields, while unit and PV type are
    // codes. Unit 32 is °C, so the cases that pick 33 or 35 are real changes.
    return {QStringLiteral("2.0"), QStringLiteral("400.000"), QStringLiteral("-50.000"), 32, 0};
}

// One edit of the baseline and what must come of it. The changes member counts only when the
// verdict is Write; the refusing rows leave it empty.
struct ApplyCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*edit)(PvSettings&);
    PvApplyVerdict verdict;
    PvChanges changes;
};

class PvApplyTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(PvApplyTest, Verdict)
{
    PvSettings typed = Shown();
    GetParam().edit(typed);
    // The displayed values go first and the typed ones second.
    const PvApplyCheck check = CheckPvApply(Shown(), typed);
    EXPECT_EQ(check.verdict, GetParam().verdict);
    // Flags are compared one by one and only for Write, so an extra flag fails a case just as a
    // missing one does. What a refused check leaves in them is not tested.
    if (check.verdict == PvApplyVerdict::Write) {
        const PvChanges& want = GetParam().changes;
        EXPECT_EQ(check.changes.damping, want.damping);
        EXPECT_EQ(check.changes.upper, want.upper);
        EXPECT_EQ(check.changes.lower, want.lower);
        EXPECT_EQ(check.changes.unit, want.unit);
        EXPECT_EQ(check.changes.pvType, want.pvType);
    }
}

// Both damping bounds are inclusive: "0" and "32" are written, "-1" and "32.1" are refused, as are
// words and an empty field. A unit or PV type of -1 means no selection and counts as unchanged,
// not as an error.
INSTANTIATE_TEST_SUITE_P(
    Plugins, PvApplyTest,
    ::testing::Values(
        ApplyCase{"nothing", [](PvSettings&) {}, PvApplyVerdict::NoChanges, {}},
        ApplyCase{"damping_32", [](PvSettings& s) { s.damping = "32"; }, PvApplyVerdict::Write, {.damping = true}},
        ApplyCase{"damping_0", [](PvSettings& s) { s.damping = "0"; }, PvApplyVerdict::Write, {.damping = true}},
        ApplyCase{"damping_32_1", [](PvSettings& s) { s.damping = "32.1"; }, PvApplyVerdict::BadDamping, {}},
        ApplyCase{"damping_negative", [](PvSettings& s) { s.damping = "-1"; }, PvApplyVerdict::BadDamping, {}},
        ApplyCase{"damping_text", [](PvSettings& s) { s.damping = "fast"; }, PvApplyVerdict::BadDamping, {}},
        ApplyCase{"damping_empty", [](PvSettings& s) { s.damping.clear(); }, PvApplyVerdict::BadDamping, {}},
        ApplyCase{"upper_only", [](PvSettings& s) { s.upper = "300"; }, PvApplyVerdict::Write, {.upper = true}},
        ApplyCase{"lower_only", [](PvSettings& s) { s.lower = "0"; }, PvApplyVerdict::Write, {.lower = true}},
        ApplyCase{"unit_only", [](PvSettings& s) { s.unitCode = 33; }, PvApplyVerdict::Write, {.unit = true}},
        ApplyCase{"unit_and_upper",
                  [](PvSettings& s) {
                      // Either change alone gives Write, as unit_only and upper_only show; only
                      // the pair is refused.
                      s.unitCode = 33;
                      s.upper = "700";
                  },
                  PvApplyVerdict::UnitAndRange, {}},
        ApplyCase{"unit_and_lower",
                  [](PvSettings& s) {
                      // The same refusal with the other range end and another unit code, so it
                      // hangs on neither.
                      s.unitCode = 35;
                      s.lower = "0";
                  },
                  PvApplyVerdict::UnitAndRange, {}},
        ApplyCase{"unit_without_selection", [](PvSettings& s) { s.unitCode = -1; }, PvApplyVerdict::NoChanges, {}},
        ApplyCase{"pv_type", [](PvSettings& s) { s.pvType = 4; }, PvApplyVerdict::Write, {.pvType = true}},
        ApplyCase{"pv_type_without_selection", [](PvSettings& s) { s.pvType = -1; }, PvApplyVerdict::NoChanges, {}},
        ApplyCase{"damping_and_pv_type",
                  [](PvSettings& s) {
                      // Independent settings may go together: one Write carries both flags.
                      s.damping = "4";
                      s.pvType = 2;
                  },
                  PvApplyVerdict::Write, {.damping = true, .pvType = true}},
        ApplyCase{"bad_damping_before_unit_and_range",
                  [](PvSettings& s) {
                      // Breaks two rules at once: 40 is above 32, and unit and upper end both
                      // change. BadDamping is expected, so damping must be judged before the
                      // combination.
                      s.damping = "40";
                      s.unitCode = 33;
                      s.upper = "1";
                  },
                  PvApplyVerdict::BadDamping, {}}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST(PvUnitList, SixUnitsOnlyForTheLongAddressE4A7)
{
    HartDevTable record = HartDevTable::Initial();
    EXPECT_EQ(PvUnitCount(record), 11);
    // Two neighbouring bytes of the long address choose the list, and both must match to cut it
    // from 11 units to 6.
    record.setU8(DevTableOffset::LongAddress, 0xE4);
    record.setU8(DevTableOffset::LongAddress + 1, 0xA7);
    EXPECT_EQ(PvUnitCount(record), 6);
    record.setU8(DevTableOffset::LongAddress + 1, 0xA6);
    EXPECT_EQ(PvUnitCount(record), 11);
    // Now the second byte matches and the first does not. With the A6 case above, this shows that
    // neither byte alone shortens the list.
    record.setU8(DevTableOffset::LongAddress, 0xE0);
    record.setU8(DevTableOffset::LongAddress + 1, 0xA7);
    EXPECT_EQ(PvUnitCount(record), 11);
}

TEST(PvUnitList, CodesAndNames)
{
    // The second argument is the length of the list, as PvUnitCount gives it, so the last valid
    // index is one less: 5 of 6, or 10 of 11.
    EXPECT_EQ(PvUnitCodeAt(0, 6), 32);
    EXPECT_EQ(PvUnitCodeAt(5, 6), 37);
    EXPECT_EQ(PvUnitCodeAt(6, 6), -1) << "past the six-unit list";
    EXPECT_EQ(PvUnitCodeAt(10, 11), 49);
    // A negative index gives the same -1 as one past the end, which CheckPvApply in turn takes as
    // no unit change.
    EXPECT_EQ(PvUnitCodeAt(-1, 11), -1);
    EXPECT_EQ(PvUnitName(32), QStringLiteral("°C"));
    EXPECT_EQ(PvUnitName(37), QStringLiteral("Ohm"));
    EXPECT_EQ(PvUnitName(49), QStringLiteral("mm"));
    // A code without a name gives a readable word, not an empty text.
    EXPECT_EQ(PvUnitName(57), QStringLiteral("unknown"));
    EXPECT_EQ(PvUnitName(0), QStringLiteral("unknown"));
}

TEST(PvRestrictedTypes, NoPvTypeForE3D0E40AE4A6)
{
    // A failure prints the type in decimal, so 0xE3D0 appears as 58320.
    for (WORD t : {0xE3D0, 0xE40A, 0xE4A6})
        EXPECT_TRUE(IsRestrictedPvType(t)) << t;
    // Near misses: 0xE4A7 is one above a restricted type and 0xE0D0 shares its low byte with
    // another, so the match must be on the whole code.
    for (WORD t : {0xE0D0, 0xE4A7, 0x24A7, 0x0000})
        EXPECT_FALSE(IsRestrictedPvType(t)) << t;
}

// Point 1 is checked against the lower end of the range and point 2 against the upper end.
struct BiasCase {
    const char* name;
    int point;
    float value, lower, upper;
    RangeEndBias want;
};

class RangeEndBiasTest : public ::testing::TestWithParam<BiasCase> {};

TEST_P(RangeEndBiasTest, Verdict)
{
    const BiasCase& c = GetParam();
    EXPECT_EQ(CheckRangeEndBias(c.point, c.value, c.lower, c.upper), c.want);
}

// Comparisons with NaN are false, so a plain "greater than the limit" test would let it through;
// the no_number case expects NoSpan instead.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// The limit is 1 percent of the span, inclusive. For -50 to 400 the span is 450 and the limit 4.5,
// so -45.5 is just accepted. A reversed range works too: -49 is 1 away from its upper end of -50.
// Equal ends leave no span to take a percentage of.
INSTANTIATE_TEST_SUITE_P(
    Plugins, RangeEndBiasTest,
    ::testing::Values(BiasCase{"low_1_percent", 1, 1.0f, 0.0f, 100.0f, RangeEndBias::Ok},
                      BiasCase{"low_1_1_percent", 1, 1.1f, 0.0f, 100.0f, RangeEndBias::LowTooBig},
                      BiasCase{"low_below_1_percent", 1, -1.0f, 0.0f, 100.0f, RangeEndBias::Ok},
                      BiasCase{"up_1_percent", 2, 99.0f, 0.0f, 100.0f, RangeEndBias::Ok},
                      BiasCase{"up_1_1_percent", 2, 101.1f, 0.0f, 100.0f, RangeEndBias::UpTooBig},
                      BiasCase{"wide_range_low", 1, -45.5f, -50.0f, 400.0f, RangeEndBias::Ok},
                      BiasCase{"reversed_range_up", 2, -49.0f, 400.0f, -50.0f, RangeEndBias::Ok},
                      BiasCase{"zero_span", 1, 10.0f, 10.0f, 10.0f, RangeEndBias::NoSpan},
                      BiasCase{"no_number", 2, kNan, 0.0f, 100.0f, RangeEndBias::NoSpan}),
    [](const ::testing::TestParamInfo<BiasCase>& info) { return std::string(info.param.name); });

TEST(AlarmCurrents, BoundsOfHighAndLow)
{
    // Both bounds, 21.75 and 23, are accepted. Only success is tested here, not the number read.
    for (const char* ok : {"21.75", "22", "23"})
        EXPECT_TRUE(ReadHighAlarmCurrent(QString::fromLatin1(ok))) << ok;
    // The text "nan" may convert to a number, yet it lies within no bounds and must be refused
    // like a word.
    for (const char* bad : {"23.01", "21.7", "", "x", "nan"})
        EXPECT_FALSE(ReadHighAlarmCurrent(QString::fromLatin1(bad))) << bad;
    for (const char* ok : {"3.5", "3.6", "3.75"})
        EXPECT_TRUE(ReadLowAlarmCurrent(QString::fromLatin1(ok))) << ok;
    // A decimal comma is refused, although 3.6 with a point is in range.
    for (const char* bad : {"3.76", "3.49", "", "3,6"})
        EXPECT_FALSE(ReadLowAlarmCurrent(QString::fromLatin1(bad))) << bad;
}

struct VariableCase {
    const char* name;
    bool secondSensor;
    int unitCode;
    std::vector<int> pv;
    std::vector<int> others;
};

class DeviceVariableListTest : public ::testing::TestWithParam<VariableCase> {};

TEST_P(DeviceVariableListTest, Choices)
{
    const VariableCase& c = GetParam();
    EXPECT_EQ(PvDeviceVariables(c.secondSensor, c.unitCode), c.pv);
    // Takes no unit code: the choices for the other variables depend on the second sensor alone.
    EXPECT_EQ(OtherDeviceVariables(c.secondSensor), c.others);
}

// Variable 2 is the temperature. It leaves the PV choices for millivolt and ohm, 36 and 37, but
// stays among the others. With one sensor that leaves 0 as the only PV choice.
INSTANTIATE_TEST_SUITE_P(
    Plugins, DeviceVariableListTest,
    ::testing::Values(VariableCase{"two_sensors_celsius", true, 32, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
                      VariableCase{"two_sensors_kelvin", true, 35, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
                      VariableCase{"two_sensors_millivolt", true, 36, {0, 1, 3, 4}, {0, 1, 2, 3, 4}},
                      VariableCase{"one_sensor_millivolt", false, 36, {0}, {0, 2}},
                      VariableCase{"one_sensor_ohm", false, 37, {0}, {0, 2}},
                      VariableCase{"one_sensor_fahrenheit", false, 33, {0, 2}, {0, 2}}),
    [](const ::testing::TestParamInfo<VariableCase>& info) { return std::string(info.param.name); });

TEST(DeviceVariableNames, AsTheDeviceCallsThem)
{
    EXPECT_EQ(DeviceVariableName(0), QStringLiteral("SENSOR_1"));
    EXPECT_EQ(DeviceVariableName(2), QStringLiteral("TEMPERATURE"));
    EXPECT_EQ(DeviceVariableName(4), QStringLiteral("Difference"));
    // Unlike PvUnitName, a code past the last name gives an empty text.
    EXPECT_EQ(DeviceVariableName(5), QString());
}

} // namespace
