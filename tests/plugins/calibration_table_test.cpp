// The calibration tables a transmitter receives: how the positive and negative sides are built
// from the standard table and the readings (the real points, the equally spaced pressures up to
// the extreme, the readings on the line through the last real point and the extreme), the
// shared zero reading of a compound table, the sides that cannot be built, and the 184 packets
// in their order with both floats least significant byte first.

#include "CalibrationTable.h"
#include "VrPressData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

using namespace calibratepress;
using CalibratePress::VrPressData;

struct Bench {
    float standard[kMaxPoints] = {};
    StandardTableClass table;
    VrPressData record;
};

// Readings that are the pressure plus an offset, going up and coming down.
Bench Make(const std::vector<float>& pressures, float upOffset = 0.5f, float downOffset = -0.5f)
{
    Bench s;
    for (std::size_t k = 0; k < pressures.size(); ++k) {
        s.standard[k] = pressures[k];
        s.record.upTravel[k] = pressures[k] + upOffset;
        s.record.downTravel[k] = pressures[k] + downOffset;
    }
    s.table = ClassifyStandardTable(s.standard, static_cast<int>(pressures.size()));
    ResolveZeroIndex(s.table, static_cast<int>(pressures.size()));
    return s;
}

// The line the tail lies on, as FitTail computes it in single precision.
float OnLine(float t, float a, float b, float c, float d)
{
    const float slope = (c - d) / (a - b);
    const float offset = (b * c - a * d) / (a - b);
    return t * slope - offset;
}

float LittleEndianFloat(const CalibrationPacket& p, int at)
{
    return std::bit_cast<float>(std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16
                                | std::uint32_t(p[at + 3]) << 24);
}

TEST(CalibrationTable, PositiveTableOfFivePointsInEitherOrder)
{
    for (const std::vector<float>& pressures :
         {std::vector<float>{0, 25, 50, 75, 100}, std::vector<float>{100, 75, 50, 25, 0}}) {
        Bench s = Make(pressures, 0.25f, -0.75f);
        ASSERT_EQ(s.table.kind, KindPositive);
        ASSERT_EQ(BuildCalibrationTable(s.record, s.standard, s.table), TableBuild::Built);
        const float* pp = s.record.positivePressures;
        EXPECT_EQ(pp[0], 0.0f);
        EXPECT_EQ(pp[1], 25.0f);
        EXPECT_EQ(pp[2], 50.0f);
        EXPECT_EQ(pp[3], 75.0f);
        float expected = 75.0f;
        const float step = 25.0f / 6.0f;
        for (int j = 4; j <= 8; ++j) {
            expected += step;
            EXPECT_FLOAT_EQ(pp[j], 75.0f + step * static_cast<float>(j - 3)) << j;
            EXPECT_EQ(pp[j], expected) << j << ": each from the one before, in single precision";
        }
        EXPECT_EQ(pp[9], 100.0f);
        // The real readings stay, the tail lies on the line through the means at 75 and 100.
        EXPECT_EQ(s.record.positiveUp[3], 75.25f);
        EXPECT_EQ(s.record.positiveDown[3], 74.25f);
        EXPECT_EQ(s.record.positiveUp[9], 100.25f);
        for (int j = 4; j <= 8; ++j) {
            EXPECT_EQ(s.record.positiveUp[j], OnLine(pp[j], 100.0f, 75.0f, 99.75f, 74.75f)) << j;
            EXPECT_EQ(s.record.positiveDown[j], s.record.positiveUp[j]) << j;
            EXPECT_NEAR(s.record.positiveUp[j], pp[j] - 0.25f, 1e-4f) << j;
        }
        const auto packets = CalibrationPackets(s.record, s.table.kind);
        ASSERT_EQ(packets->size(), 11u) << "one side";
    }
}

TEST(CalibrationTable, TenPointTableWithZeroAtOneEndNeedsNoInterpolation)
{
    Bench s = Make({0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    ASSERT_EQ(BuildCalibrationTable(s.record, s.standard, s.table), TableBuild::Built);
    for (int j = 0; j < kTableEntries; ++j) {
        EXPECT_EQ(s.record.positivePressures[j], 10.0f * static_cast<float>(j)) << j;
        EXPECT_EQ(s.record.positiveUp[j], 10.0f * static_cast<float>(j) + 0.5f) << j;
    }
}

TEST(CalibrationTable, CompoundTableBuildsBothSidesAndSharesTheZeroReading)
{
    Bench s = Make({-50, -25, 0, 25, 50, 75, 100});
    s.record.upTravel[2] = 0.4f;
    s.record.downTravel[2] = -0.2f;
    ASSERT_EQ(s.table.kind, KindCompound);
    EXPECT_EQ(s.table.zeroIndex, 2);
    ASSERT_EQ(BuildCalibrationTable(s.record, s.standard, s.table), TableBuild::Built);
    // Positive: 0, 25, 50, 75 real (q = 4), then five steps of 25/6 up to 100.
    EXPECT_EQ(s.record.positivePressures[3], 75.0f);
    EXPECT_FLOAT_EQ(s.record.positivePressures[4], 75.0f + 25.0f / 6.0f);
    EXPECT_EQ(s.record.positivePressures[9], 100.0f);
    // Negative: 0, -25 real (q = 2), then steps of -3.125 to -50.
    const float np[] = {0, -25, -28.125f, -31.25f, -34.375f, -37.5f, -40.625f, -43.75f, -46.875f, -50};
    for (int j = 0; j < kTableEntries; ++j)
        EXPECT_EQ(s.record.negativePressures[j], np[j]) << j;
    const float zero = (0.4f + -0.2f + 0.4f + -0.2f) * 0.25f;
    for (const float* t : {s.record.positiveUp, s.record.positiveDown, s.record.negativeUp, s.record.negativeDown})
        EXPECT_EQ(t[0], zero);

    // Positive 0 .. 10, then negative 0 .. 10 going from the extreme toward zero.
    const std::vector<CalibrationPacket> packets = CalibrationPackets(s.record, s.table.kind).value();
    ASSERT_EQ(packets.size(), 22u);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(packets[static_cast<std::size_t>(k)][0], 0);
        EXPECT_EQ(packets[static_cast<std::size_t>(k)][1], k);
        EXPECT_EQ(packets[static_cast<std::size_t>(11 + k)][0], 1);
        EXPECT_EQ(packets[static_cast<std::size_t>(11 + k)][1], k);
    }
    EXPECT_EQ(LittleEndianFloat(packets[11], 2), -50.0f) << "the negative side starts at its extreme";
    EXPECT_EQ(LittleEndianFloat(packets[11], 6), -50.0f);
    EXPECT_EQ(LittleEndianFloat(packets[20], 2), 0.0f);
    EXPECT_EQ(LittleEndianFloat(packets[20], 6), zero);
    EXPECT_EQ(LittleEndianFloat(packets[3], 2), 75.0f);
    EXPECT_EQ(LittleEndianFloat(packets[3], 6), 75.0f);
    // 100.0f is 0x42C80000: least significant byte first.
    EXPECT_EQ(packets[9][2], 0x00);
    EXPECT_EQ(packets[9][5], 0x42);
    EXPECT_EQ(packets[9][4], 0xC8);
    for (const auto* closing : {&packets[10], &packets[21]})
        for (int b = 2; b < kPacketSize; ++b)
            EXPECT_EQ((*closing)[static_cast<std::size_t>(b)], 0) << "the closing packet carries zeros";
}

TEST(CalibrationTable, TableWithoutZeroTakesTheEndOppositeItsExtreme)
{
    Bench s = Make({10, 20, 30});
    EXPECT_EQ(s.table.zeroIndex, 0);
    ASSERT_EQ(BuildCalibrationTable(s.record, s.standard, s.table), TableBuild::Built);
    EXPECT_EQ(s.record.positivePressures[0], 10.0f);
    EXPECT_EQ(s.record.positivePressures[1], 20.0f);
    EXPECT_EQ(s.record.positivePressures[9], 30.0f);

    Bench descending = Make({30, 20, 10});
    EXPECT_EQ(descending.table.zeroIndex, 2);
    Bench negative = Make({-10, -20, -30});
    EXPECT_EQ(negative.table.zeroIndex, 0);
    ASSERT_EQ(BuildCalibrationTable(negative.record, negative.standard, negative.table), TableBuild::Built);
    EXPECT_EQ(negative.record.negativePressures[0], -10.0f);
    EXPECT_EQ(negative.record.negativePressures[9], -30.0f);
    EXPECT_EQ(CalibrationPackets(negative.record, negative.table.kind)->size(), 11u);
}

TEST(CalibrationTable, TablesThatCannotBeBuiltLeaveTheRecordAlone)
{
    struct Case {
        const char* what;
        std::vector<float> pressures;
        TableBuild build;
    };
    const Case cases[] = {
        {"invalid: all zero", {0, 0, 0}, TableBuild::NoTable},
        {"compound without zero (from a file)", {-10, 20, 30}, TableBuild::NoTable},
        // The smallest entry is within 1e-8 of zero: the zero entry is the negative extreme.
        {"zero entry is the negative extreme", {25, -1e-9f, 50}, TableBuild::NoSpan},
        {"zero entry is the positive extreme", {0, 5e-9f}, TableBuild::NoSpan},
        {"negative table ending in its zero extreme", {-50, -1e-9f}, TableBuild::Built},
        {"the last real point equals the extreme", {100, 100, 0}, TableBuild::NoSpan},
    };
    for (const Case& c : cases) {
        Bench s = Make(c.pressures);
        for (float& v : s.record.positivePressures)
            v = 7.0f;
        for (float& v : s.record.negativeUp)
            v = 7.0f;
        EXPECT_EQ(BuildCalibrationTable(s.record, s.standard, s.table), c.build) << c.what;
        if (c.build == TableBuild::Built)
            continue;
        for (int j = 0; j < kTableEntries; ++j) {
            EXPECT_EQ(s.record.positivePressures[j], 7.0f) << c.what;
            EXPECT_EQ(s.record.negativeUp[j], 7.0f) << c.what;
        }
    }
}

// Readings near the float range's end: their means are taken without overflow, so the table and its
// packets hold numbers; a reading that is no number gives no packet at all.
TEST(CalibrationTable, MeansOfHugeReadingsStayFiniteAndNoNumberSendsNothing)
{
    EXPECT_EQ(MeanOf({3.4e38f, 3.4e38f}), 3.4e38f);
    EXPECT_EQ(MeanOf({3.4e38f, 3.4e38f, 3.4e38f, 3.4e38f}), 3.4e38f);
    EXPECT_EQ(MeanOf({-3.4e38f, -3.4e38f}), -3.4e38f);
    EXPECT_EQ(MeanOf({1.5f, 2.5f}), 2.0f);
    const float readings[kReadingsPerPoint] = {3.4e38f, 3.4e38f, 3.4e38f, 3.4e38f};
    EXPECT_EQ(MeanOfReadings(readings), 3.4e38f);

    Bench s = Make({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}); // no tail to fit: every entry is real
    for (float& v : s.record.upTravel)
        v = 3.4e38f;
    for (float& v : s.record.downTravel)
        v = 3.4e38f;
    s.record.upTravel[0] = s.record.downTravel[0] = 0.0f;
    ASSERT_EQ(BuildCalibrationTable(s.record, s.standard, s.table), TableBuild::Built);
    const auto packets = CalibrationPackets(s.record, s.table.kind);
    ASSERT_TRUE(packets);
    for (const CalibrationPacket& p : *packets) {
        EXPECT_TRUE(std::isfinite(LittleEndianFloat(p, 2)));
        EXPECT_TRUE(std::isfinite(LittleEndianFloat(p, 6)));
    }
    EXPECT_EQ(LittleEndianFloat((*packets)[9], 6), 3.4e38f);

    s.record.positiveUp[4] = std::nanf("");
    EXPECT_FALSE(CalibrationPackets(s.record, s.table.kind)) << "a table holding no number is not sent";
    s.record.positiveUp[4] = 1.0f;
    s.record.positiveDown[9] = INFINITY;
    EXPECT_FALSE(CalibrationPackets(s.record, s.table.kind));
    EXPECT_TRUE(CalibrationPackets(s.record, KindInvalid)->empty()) << "a kind without a side has no packet";
}

TEST(CalibrationTable, FitTailDrawsTheLineThroughBothMeans)
{
    float t[kTableEntries] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    float u[kTableEntries] = {};
    float d[kTableEntries] = {};
    u[2] = 21.0f;
    d[2] = 19.0f; // mean 20 at 20
    u[9] = 92.0f;
    d[9] = 90.0f; // mean 91 at 90
    FitTail(t, u, d, 2);
    EXPECT_EQ(u[2], 21.0f) << "the points themselves stay";
    EXPECT_EQ(u[9], 92.0f);
    for (int j = 3; j <= 8; ++j) {
        EXPECT_NEAR(u[j], 20.0f + (t[j] - 20.0f) * 71.0f / 70.0f, 1e-4f) << j;
        EXPECT_EQ(d[j], u[j]) << j;
    }
    EXPECT_EQ(u[1], 0.0f) << "nothing before the first point is touched";
}

} // namespace
