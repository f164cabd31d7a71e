// The rules of the linearisation table pages: the requests and answers of both device families,
// the loop-current conversion of mode "A", the order a modified point keeps, the access test.

#include "LinerRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace liner;

// Checks the rules behind the linearisation pages with plain values, without a page, a loop or a
// device. Requests are compared as hex text built by one helper, so a failure shows the bytes;
// answers are taken apart from byte arrays, and the conversion, order and access rules run mostly
// through tables of cases. The tests share no state and can run in any order.
std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

TEST(LinerProtocol, RequestsOfBothFamilies)
{
    const Protocol two = Protocol::TwoSensors();
    const Protocol one = Protocol::OneSensor(0xE3D0);
    // The device type picks the command pair of the one-sensor family: E185 uses 225 and 226,
    // while E3D0 and the unknown type 0 use 138 and 139.
    const Protocol e185 = Protocol::OneSensor(0xE185);
    EXPECT_EQ(two.CountCommand(), 234);
    EXPECT_EQ(two.PointCommand(), 235);
    EXPECT_EQ(one.CountCommand(), 138);
    EXPECT_EQ(one.PointCommand(), 139);
    EXPECT_EQ(e185.CountCommand(), 225);
    EXPECT_EQ(e185.PointCommand(), 226);
    EXPECT_EQ(Protocol::OneSensor(0).CountCommand(), 138) << "no type known yet";

    struct Case {
        QByteArray request;
        const char* expected;
    };
    // A request is the operation, the sensor for the two-sensor family only, the count or point
    // number, and for a written point two floats with the highest byte first: 50.0 is 42 48 00 00.
    // The one-sensor family takes a sensor argument too but sends nothing of it.
    const Case cases[] = {
        {two.WriteCount(1, 16), "01 01 10"},
        {two.ReadCount(1), "00 01 00"},
        {*two.WritePoint(0, 3, 50.0f, -200.0f), "01 00 03 42 48 00 00 c3 48 00 00"},
        {two.ReadPoint(1, 16), "00 01 10"},
        {one.WriteCount(0, 2), "01 02"},
        {one.ReadCount(0), "00 00"},
        {*one.WritePoint(0, 1, 100.0f, 12.5f), "01 01 42 c8 00 00 41 48 00 00"},
        {one.ReadPoint(0, 7), "00 07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(c.request), c.expected);
    // A point that is no number (a conversion beyond the float range) is never built.
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        // WritePoint returns an optional, empty if either value is not finite. The cases above
        // dereference it because their values are finite.
        EXPECT_FALSE(two.WritePoint(0, 3, bad, 1.0f));
        EXPECT_FALSE(one.WritePoint(0, 1, 1.0f, bad));
    }
}

TEST(LinerProtocol, AnswersAreReadWhereEachFamilyPutsThem)
{
    const Protocol two = Protocol::TwoSensors();
    const Protocol one = Protocol::OneSensor(0xE3D0);
    const BYTE twoCount[] = {0, 1, 12};
    EXPECT_EQ(two.CountOf(twoCount, 3), 12);
    EXPECT_EQ(two.CountOf(twoCount, 2), std::nullopt) << "too short";
    const BYTE tooMany[] = {0, 0, 200};
    EXPECT_EQ(two.CountOf(tooMany, 3), kMaxPoints) << "a count beyond the table is bounded";
    const BYTE oneCount[] = {0, 5};
    EXPECT_EQ(one.CountOf(oneCount, 2), 5);

    // Three leading bytes and two floats make 11, so a length of 10 cuts the last float and gives
    // no point. The one-sensor answer lacks the sensor byte and needs 10.
    const BYTE twoPoint[] = {0, 1, 4, 0x42, 0x48, 0, 0, 0xC3, 0x48, 0, 0};
    const auto p = two.PointOf(twoPoint, 11);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->number, 4);
    EXPECT_EQ(p->target, 50.0f);
    EXPECT_EQ(p->measured, -200.0f);
    EXPECT_EQ(two.PointOf(twoPoint, 10), std::nullopt);
    const BYTE onePoint[] = {0, 2, 0x42, 0xC8, 0, 0, 0x41, 0x48, 0, 0};
    const auto q = one.PointOf(onePoint, 10);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->number, 2);
    EXPECT_EQ(q->target, 100.0f);
    EXPECT_EQ(q->measured, 12.5f);
}

TEST(LinerConversion, LoopCurrentsAndValuesOverTheRange)
{
    struct Case {
        float lower, upper;
        double mA;
        float value;
    };
    // For -20 to 200, 8 mA is a quarter of the way: -20 + 220 * 4 / 16 = 35. A falling range has a
    // negative span and the same formula holds.
    const Case cases[] = {
        {0, 100, 12, 50.0f}, {0, 100, 20, 100.0f}, {0, 100, 4, 0.0f},
        {-20, 200, 8, 35.0f}, {100, 0, 12, 50.0f}, // a falling range converts too
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CurrentToValue(c.mA, c.lower, c.upper), c.value) << c.mA;
        EXPECT_NEAR(ValueToCurrent(c.value, c.lower, c.upper), c.mA, 1e-6) << c.value;
    }
    EXPECT_EQ(Shown(ValueToCurrent(50.0f, 0, 100)), "12.000");
    EXPECT_EQ(Shown(50.0f), "50.000");
}

TEST(LinerConversion, RangeWithoutSpanIsNoRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float max = std::numeric_limits<float>::max();
    EXPECT_TRUE(UsableSpan(0, 100));
    EXPECT_TRUE(UsableSpan(100, 0));
    EXPECT_FALSE(UsableSpan(0, 0)) << "the range a device record holds before command 15";
    EXPECT_FALSE(UsableSpan(50, 50));
    EXPECT_FALSE(UsableSpan(nan, 100));
    EXPECT_FALSE(UsableSpan(0, inf));
    // Both ends are finite, but their difference is twice the largest float and becomes infinite,
    // so checking the ends alone would not be enough.
    EXPECT_FALSE(UsableSpan(-max, max)) << "the span itself overflows";
}

TEST(LinerRows, ModifiedPointKeepsTheOrderWithItsNeighbours)
{
    const std::vector<std::pair<double, double>> rows = {{0, 0}, {10, 11}, {20, 21}};
    struct Case {
        int row;
        double t, m;
        bool kept;
    };
    // A value equal to a neighbour's is accepted, and both columns must fit: in row 1, target 15
    // lies between 10 and 20, but measured 22 is above 21, so the change is refused.
    const Case cases[] = {
        {0, -5, -5, true},   {0, 10, 11, true},  {0, 11, 5, false},  // first: not above the next
        {1, 5, 6, true},     {1, 0, 0, true},    {1, 20, 21, true},
        {1, -1, 5, false},   {1, 15, 22, false},                     // between: both neighbours
        {2, 10, 11, true},   {2, 99, 99, true},  {2, 9, 30, false},  // last: not below the one before
        {3, 30, 30, false},  {-1, 0, 0, false},                      // no such row
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModifyKeepsOrder(rows, c.row, c.t, c.m), c.kept) << c.row << ": " << c.t << ", " << c.m;
    EXPECT_TRUE(ModifyKeepsOrder({{5, 5}}, 0, -100, 100)) << "a single row is simply replaced";
}

TEST(LinerAccess, LockedOnlyWhenTheFirstByteIsOneAndTheSecondNotThree)
{
    EXPECT_TRUE(AccessLocked(1, 2));
    EXPECT_TRUE(AccessLocked(1, 0xFF));
    EXPECT_FALSE(AccessLocked(1, 3));
    EXPECT_FALSE(AccessLocked(0, 2));
    EXPECT_FALSE(AccessLocked(0, 0xFF)) << "the record's bytes before any read";
}

} // namespace
