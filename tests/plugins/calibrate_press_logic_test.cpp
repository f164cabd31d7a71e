// The rules of the pressure calibration: the standard table's classification, the range code,
// the side byte, the mean of four readings, the discrepancy check, the stepping of the point, the
// air-source judgement and the standard pressure table's checks and equal division.

#include "AirSourceRing.h"
#include "CalibratePressIds.h"
#include "CalibrationRules.h"
#include "StandardPressureRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace calibratepress;

// The kind comes from the signs present: both give compound, one gives negative or positive, and
// zeros alone are invalid. The three indices point into the table as entered, so a falling table
// has its minimum at the end.
TEST(CalibrationRules, ClassifiesTheStandardTable)
{
    struct Case {
        std::vector<float> table;
        TableKind kind;
        int zero, minimum, maximum;
    };
    // A zero index of -1 means that the table holds no zero, which does not change its kind: -100,
    // -50, -10 is as negative as -100, -50, 0.
    const Case cases[] = {
        {{-100, -50, 0, 100, 200}, KindCompound, 2, 0, 4},
        {{200, 100, 0, -50, -100}, KindCompound, 2, 4, 0},
        {{-100, -50, -10}, KindNegative, -1, 0, 2},
        {{-100, -50, 0}, KindNegative, 2, 0, 2},
        {{0, 25, 50, 75, 100}, KindPositive, 0, 0, 4},
        {{10, 20, 20, 30, 30}, KindPositive, -1, 0, 3}, // first of equal extremes
        {{0, 0}, KindInvalid, 1, 0, 0},                   // last zero; an all-zero table
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, KindInvalid, 9, 0, 0},
        {{1e-9f, 5}, KindPositive, 0, 0, 1},              // below 1e-8 counts as zero
    };
    for (const Case& c : cases) {
        const StandardTableClass got = ClassifyStandardTable(c.table.data(), static_cast<int>(c.table.size()));
        EXPECT_EQ(got.kind, c.kind) << ::testing::PrintToString(c.table);
        EXPECT_EQ(got.zeroIndex, c.zero) << ::testing::PrintToString(c.table);
        EXPECT_EQ(got.minimumIndex, c.minimum) << ::testing::PrintToString(c.table);
        EXPECT_EQ(got.maximumIndex, c.maximum) << ::testing::PrintToString(c.table);
    }
    // Only the entries in use count.
    const float table[] = {0, 50, -100, 100};
    // The first two entries, 0 and 50, make a positive table; with all four, -100 joins in and
    // makes it compound. The count decides, so values left behind it must not be read.
    EXPECT_EQ(ClassifyStandardTable(table, 2).kind, KindPositive);
    EXPECT_EQ(ClassifyStandardTable(table, 4).kind, KindCompound);
}

// Each limit belongs to the lower code: 40 kPa is still 4, while 40.5 is 5. There is no lower
// bound, so -5 gives 1 as 0.5 does.
TEST(CalibrationRules, RangeCodeFromTheUpperLimitInKPa)
{
    struct Case {
        float kPa;
        int previous;
        int code;
    };
    // The second column is the code held before, and it comes back when no range fits: 50000 after
    // 6 stays 6, and NaN, which fails every comparison, stays 4. 42000 after 3 gives 0, so 0 is a
    // code of its own and not a sign of failure.
    const Case cases[] = {
        {0.5f, 7, 1},    {1.0f, 0, 1},     {1.5f, 0, 2},    {2.0f, 0, 2},     {10.0f, 0, 3},  {38.0f, 0, 4},
        {40.0f, 0, 4},   {40.5f, 0, 5},    {200.0f, 0, 5},  {200.01f, 0, 6},  {800.0f, 0, 6}, {2200.0f, 0, 7},
        {8000.0f, 0, 8}, {22000.0f, 0, 9}, {42000.0f, 3, 0}, {50000.0f, 0, 0}, {50000.0f, 6, 6},
        {std::numeric_limits<float>::quiet_NaN(), 4, 4}, {-5.0f, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeCode(c.kPa, c.previous), c.code) << c.kPa << " after " << c.previous;
}

// The sign alone decides, except at zero, where the direction does: 1 going up and 0 going down.
// Negative zero compares equal to zero and follows the same rule, and NaN ends up on side 0.
TEST(CalibrationRules, SideByteOfAStandardPressure)
{
    struct Case {
        float standard;
        int direction;
        int side;
    };
    const Case cases[] = {
        {-50, UpTravel, 1},  {-50, DownTravel, 1}, {50, UpTravel, 0},
        {50, DownTravel, 0}, {0, UpTravel, 1},     {0, DownTravel, 0},
        {-0.0f, UpTravel, 1}, {std::numeric_limits<float>::quiet_NaN(), UpTravel, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SideByte(c.standard, c.direction), c.side) << c.standard << " dir " << c.direction;
}

// Float addition depends on its order, and the comparison is exact, so the expected value is built
// in the same order as the mean.
TEST(CalibrationRules, MeanSumsSecondAndFirstThenTheRestInSinglePrecision)
{
    const float readings[4] = {100.1f, 100.2f, 99.9f, 100.05f};
    const float expected = (((100.2f + 100.1f) + 99.9f) + 100.05f) * 0.25f;
    EXPECT_EQ(MeanOfReadings(readings), expected);
    // 1 + 16777216 rounds back to 16777216, as does the next 1, and only the 2 counts: 16777218 /
    // 4 = 4194304.5. Summing in double would give 4194305.
    const float big[4] = {16777216.0f, 1.0f, 1.0f, 2.0f}; // single precision drops the ones
    EXPECT_EQ(MeanOfReadings(big), (((1.0f + 16777216.0f) + 1.0f) + 2.0f) * 0.25f);
    const float zeros[4] = {};
    EXPECT_EQ(MeanOfReadings(zeros), 0.0f);
}

// The side byte picks the reference: side 0 takes the table's maximum and side 1 its minimum. The
// deviation is then judged as a share of that reference, with the limit at about 1 %.
TEST(CalibrationRules, DiscrepancyAgainstTheReferenceOfTheSide)
{
    const float table[] = {-100, -50, 0, 100, 200};
    const StandardTableClass c = ClassifyStandardTable(table, 5);
    EXPECT_EQ(ReferencePressure(table, c, 0), 200.0f);
    EXPECT_EQ(ReferencePressure(table, c, 1), -100.0f);
    EXPECT_FALSE(DiscrepancyTooBig(100.0f, 101.9f, 200.0f)); // 0.95 %
    EXPECT_TRUE(DiscrepancyTooBig(100.0f, 102.1f, 200.0f));  // 1.05 %
    // A negative reference counts by its size: 0.9 off against -100 is 0.9 % and passes, 1.1 off
    // is 1.1 % and does not.
    EXPECT_FALSE(DiscrepancyTooBig(-50.0f, -50.9f, -100.0f));
    EXPECT_TRUE(DiscrepancyTooBig(-50.0f, -51.1f, -100.0f));
    // A negative table whose largest entry is 0: its zero point read coming down has reference 0.
    const float negative[] = {-100, -50, 0};
    const StandardTableClass n = ClassifyStandardTable(negative, 3);
    ASSERT_EQ(n.kind, KindNegative);
    // Coming down, zero is on side 0, so the reference is the largest entry, here 0 itself. No
    // percentage can be formed from it: a deviation of 0.001 is already too big, while an exact
    // match passes.
    EXPECT_EQ(ReferencePressure(negative, n, SideByte(0.0f, DownTravel)), 0.0f);
    EXPECT_TRUE(DiscrepancyTooBig(0.0f, 0.001f, 0.0f));
    EXPECT_FALSE(DiscrepancyTooBig(0.0f, 0.0f, 0.0f));
}

// Writes each step before taking the next, so the text holds exactly as many entries as steps and
// begins with the default Step. Points are counted from 0 in the rules and from 1 in the text.
std::string Walk(int count, bool noReturn, int steps)
{
    std::string out;
    Step s;
    for (int i = 0; i < steps; ++i) {
        out += (s.direction == UpTravel ? "u" : "d") + std::to_string(s.point + 1) + " ";
        s = NextStep(s.point, s.direction, count, noReturn);
    }
    return out;
}

// With return, the direction turns without moving the point, so both end points are taken twice in
// a row: u2 d2 at the top and d1 u1 at the bottom. Without return, the last point is followed by
// the first and the direction stays up.
TEST(CalibrationRules, SteppingRunsUpThenDownAndWrapsWithoutReturn)
{
    EXPECT_EQ(Walk(2, false, 6), "u1 u2 d2 d1 u1 u2 ");
    EXPECT_EQ(Walk(4, false, 10), "u1 u2 u3 u4 d4 d3 d2 d1 u1 u2 ");
    EXPECT_EQ(Walk(2, true, 5), "u1 u2 u1 u2 u1 ");
    EXPECT_EQ(Walk(3, true, 7), "u1 u2 u3 u1 u2 u3 u1 ");
    // A direction chosen by hand: down from the middle, then up from point 1.
    const Step s = NextStep(2, DownTravel, 5, true);
    // Stepping without return does not turn a downward direction round: index 2 goes to index 1
    // and stays on the way down.
    EXPECT_EQ(s.point, 1);
    EXPECT_EQ(s.direction, DownTravel);
}

// The ring judges the last four readings by the six differences between their pairs. The limit is
// passed with each reading, so it may change from call to call.
TEST(AirSourceRing, StableOnlyWhenEveryDifferenceIsBelowTheLimit)
{
    AirSourceRing ring;
    // The seeds 0, 1, 2, 3 keep the first three readings from passing any limit up to 1.
    for (int i = 0; i < 3; ++i) {
        const AirJudgement j = ring.Add(1.5f, 1.0f);
        EXPECT_FALSE(j.stable) << i;
        EXPECT_GE(j.maximum, 1.0f) << i;
    }
    // The fourth reading replaces the last seed. Until then one seed was left, 1.5 away from the
    // readings; now all six differences are 0. The mean is that of the differences, hence 0 and
    // not 1.5.
    const AirJudgement fourth = ring.Add(1.5f, 0.00003f);
    EXPECT_TRUE(fourth.stable);
    EXPECT_EQ(fourth.maximum, 0.0f);
    EXPECT_EQ(fourth.mean, 0.0);
    EXPECT_EQ(ring.Readings(), 4);

    // The comparison is strict: even four equal readings, with a largest difference of 0, are not
    // below a limit of 0.
    AirSourceRing zeroLimit;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(zeroLimit.Add(7.0f, 0.0f).stable) << "a limit of 0 is never passed";

    AirSourceRing negative;
    const float readings[] = {-20.0f, -20.01f, -20.02f, -20.03f};
    AirJudgement j;
    for (float r : readings)
        j = negative.Add(r, 0.05f);
    EXPECT_TRUE(j.stable);
    EXPECT_FLOAT_EQ(j.maximum, std::fabs(-20.0f - -20.03f));
    // The differences are kept in the order of the pairs 0-1, 0-2, 0-3, 1-2, 1-3, 2-3, oldest
    // reading first.
    const float d[] = {-20.0f - -20.01f, -20.0f - -20.02f, -20.0f - -20.03f, -20.01f - -20.02f, -20.01f - -20.03f,
                       -20.02f - -20.03f};
    double sum = 0.0;
    for (int i = 0; i < 6; ++i) {
        // Each difference is taken in single precision and only the sum runs in double. The checks
        // are exact, so moving either rounding step can break them.
        EXPECT_EQ(j.differences[static_cast<std::size_t>(i)], static_cast<float>(std::fabs(static_cast<double>(d[i]))));
        sum += static_cast<float>(std::fabs(static_cast<double>(d[i])));
    }
    EXPECT_EQ(j.sum, sum);
    EXPECT_EQ(j.mean, sum / 6);
    // The new reading pushes out -20.0, the oldest. The three that stay are 0.17 to 0.19 away from
    // -20.2, well above the limit of 0.05.
    EXPECT_FALSE(negative.Add(-20.2f, 0.05f).stable) << "one drifted reading breaks it";
}

// The bytes are a big-endian IEEE 754 single: 42 C8 00 00 is 1.5625 x 2^6 = 100. A short answer
// gives an empty optional, so it cannot be mistaken for a reading of 0.
TEST(AirSourceRing, ReadingNeedsFourBytes)
{
    const std::uint8_t bytes[] = {0x42, 0xC8, 0x00, 0x00, 0x99};
    EXPECT_EQ(AirReading(bytes, 4), 100.0f);
    EXPECT_EQ(AirReading(bytes, 5), 100.0f) << "bytes after the fourth are ignored";
    EXPECT_FALSE(AirReading(bytes, 3)) << "a short answer is no reading";
    EXPECT_FALSE(AirReading(nullptr, 0));
}

TEST(AirSourceRing, LampBeepsOnlyOnTheChangeFromAShownWait)
{
    // This local Step hides the Step of the calibration rules within the test.
    struct Step {
        bool stable;
        int readings;
        int text;
        bool maximum;
        bool beep;
    };
    // Waiting, waiting, stable: one beep; stable again: none; waiting, stable: a beep.
    const Step steps[] = {
        {false, 1, TxtAirWaiting, false, false}, {false, 2, TxtAirWaiting, false, false},
        {true, 3, TxtAirStable, false, true},    {true, 4, TxtAirStable, true, false},
        {false, 5, TxtAirWaiting, true, false},  {true, 6, TxtAirStable, true, true},
    };
    // The flag is carried from call to call and remembers that the waiting text was shown. A beep
    // needs it set, which is why the second stable view in a row is silent. The maximum joins the
    // text from the fourth reading on, when the ring holds no more seeds.
    bool waitingShown = false;
    for (const Step& s : steps) {
        const AirLampView v = ViewAirState(s.stable, s.readings, waitingShown);
        EXPECT_EQ(v.textId, s.text) << s.readings;
        EXPECT_EQ(v.withMaximum, s.maximum) << s.readings;
        EXPECT_EQ(v.beep, s.beep) << s.readings;
        EXPECT_EQ(v.stableLamp, s.stable) << s.readings;
    }
    bool fresh = false;
    EXPECT_FALSE(ViewAirState(true, 1, fresh).beep) << "stable right after the start: no beep";
}

// The first two values set the direction, and each later one must continue it strictly: in 0, 25,
// 20, 75 the 20 turns back. A table with values on both sides of zero must also hold 0 itself, so
// -10, 10 is refused and -10, 0, 10 accepted.
TEST(StandardPressureRules, TableMustRunStrictlyAndHoldZeroAcrossIt)
{
    struct Case {
        std::vector<float> values;
        TableCheck check;
    };
    const Case cases[] = {
        {{100, 50, 0}, TableCheck::Accepted},
        {{0, 50, 50}, TableCheck::NotInOrder},
        {{-10, 10}, TableCheck::NoZeroPoint},
        {{-10, 0, 10}, TableCheck::Accepted},
        {{5, 5, 10}, TableCheck::NotInOrder},
        {{0, 25, 20, 75}, TableCheck::NotInOrder},
        {{10, -10}, TableCheck::NoZeroPoint},
        {{-100, -50, 0, 100, 200}, TableCheck::Accepted},
        {{0, 0.0000005f}, TableCheck::NotInOrder}, // first two closer than 1e-6 decide no order
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckStandardTable(c.values.data(), static_cast<int>(c.values.size())), c.check)
            << ::testing::PrintToString(c.values);
    // True means rising and false falling. Equal values give an empty optional, which must be told
    // apart from a present false.
    EXPECT_EQ(DetectOrder(1, 2), std::optional<bool>(true));
    EXPECT_EQ(DetectOrder(2, 1), std::optional<bool>(false));
    EXPECT_FALSE(DetectOrder(3, 3));
    EXPECT_TRUE(BreaksOrder(10, 5, true));
    // This check is looser than the one for the whole table, which refuses equal neighbours such
    // as 50, 50 as not in order.
    EXPECT_FALSE(BreaksOrder(10, 10, true)) << "equal neighbours pass when leaving an edit";
    EXPECT_TRUE(BreaksOrder(5, 10, false));
}

// When the limits lie on both sides of zero, 0 is always a point and each side is divided by
// itself. Five points over -100..200 therefore step by 50 below zero and by 100 above it, not by
// 75 throughout.
TEST(StandardPressureRules, EqualDivisionOfTheSensorLimits)
{
    struct Case {
        float lower, upper;
        int count;
        std::vector<float> points;
    };
    // With an even count the upper side gets the extra point: four points give -100, 0, 100, 200,
    // and two leave out the lower limit altogether. Limits that do not cross zero are divided
    // evenly: 10..40 in four steps by 10.
    const Case cases[] = {
        {-100, 200, 5, {-100, -50, 0, 100, 200}},
        {-100, 200, 4, {-100, 0, 100, 200}},
        {-100, 200, 2, {0, 200}},
        {-100, 200, 3, {-100, 0, 200}},
        {0, 100, 5, {0, 25, 50, 75, 100}},
        {10, 40, 4, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = EqualDivision(c.lower, c.upper, c.count);
        // The points are compared as text with two decimals, so small rounding errors of the
        // division do not count.
        std::vector<std::string> shown;
        for (float v : got)
            shown.push_back(QString::asprintf("%.2f", v).toStdString());
        std::vector<std::string> expected;
        for (float v : c.points)
            expected.push_back(QString::asprintf("%.2f", v).toStdString());
        EXPECT_EQ(shown, expected) << c.lower << ".." << c.upper << " in " << c.count;
    }
}

// Text that is no number gives 0, the same as a typed 0, so a caller cannot tell the two apart
// from the result.
TEST(StandardPressureRules, EditValueIsTheTypedNumberOrZero)
{
    EXPECT_EQ(EditValue("12.5"), 12.5f);
    EXPECT_EQ(EditValue("-0.75"), -0.75f);
    EXPECT_EQ(EditValue(" -3 "), -3.0f);
    EXPECT_EQ(EditValue(""), 0.0f);
    EXPECT_EQ(EditValue("abc"), 0.0f);
    EXPECT_EQ(EditValue("7kPa"), 0.0f) << "the whole text must be the number";
    EXPECT_EQ(EditValue("12,5"), 0.0f) << "a comma is no decimal separator";
    EXPECT_EQ(EditValue("1e999"), 0.0f) << "no number beyond the float range";
    EXPECT_EQ(EditValue("nan"), 0.0f);
}

} // namespace
