// The level wizards' numbers apart from pages: the compensated SG (nearest entry, first of equals,
// the table's end entry), the PV zero trim, the torque-tube rates of the two-point, single-point,
// wet/dry and weight-based calibrations with their range check, the suggested weights and the
// unit conversions they go through.

#include "rules/CalibrationRules.h"
#include "rules/WeightCalData.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "global/VrGlobal.h"

#include <gtest/gtest.h>

#include <limits>

using namespace levelwiz;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Entries at 0, 10, 20, ... degrees with SG 1.0, 1.1, 1.2, ...
SgTable Ladder()
{
    SgTable t{};
    for (int i = 0; i < kSgEntries; ++i)
        t[static_cast<std::size_t>(i)] = {10.0f * static_cast<float>(i), 1.0f + 0.1f * static_cast<float>(i)};
    return t;
}

TEST(LevelWizardRules, CompensatedSgIsTheNearestEntryWithoutInterpolation)
{
    SgTable t = Ladder();
    struct Case {
        int count;
        float temperature;
        float sg;
    };
    const Case cases[] = {
        {10, 0.0f, 1.0f},  {10, 31.0f, 1.3f}, {10, 34.9f, 1.3f}, {10, 36.0f, 1.4f},
        {10, 35.0f, 1.3f}, // equal distances: the first entry wins
        {10, 500.0f, 1.9f}, // beyond the table: the last entry, a full table searched whole
        {3, 500.0f, 1.2f},  // only the first count entries
        {1, 500.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GetCompensatedSg(t, c.count, c.temperature), c.sg) << c.count << " " << c.temperature;
}

TEST(LevelWizardRules, TheSgRuleEndsTheTableAtTheFirstZeroSg)
{
    for (int filled = 0; filled <= kSgEntries; ++filled) {
        SgTable t = Ladder();
        for (int i = filled; i < kSgEntries; ++i)
            t[static_cast<std::size_t>(i)].sg = 0.0f;
        const float sg = CompensatedSg(t, kSgEntries, 500.0f);
        // Up to one entry before the end: entry 0's SG (0.0 for an empty table); else the nearest
        // of the entries before the end, the last of them for a temperature beyond.
        const float expected = filled <= 1 ? t[0].sg : t[static_cast<std::size_t>(filled - 1)].sg;
        EXPECT_FLOAT_EQ(sg, expected) << filled << " entries";
    }
    // Entries not read are not searched, whatever the record holds.
    EXPECT_FLOAT_EQ(CompensatedSg(Ladder(), 1, 500.0f), 1.0f);
    EXPECT_FLOAT_EQ(CompensatedSg(Ladder(), 4, 500.0f), 1.3f);
}

TEST(LevelWizardRules, TrimmedOffsetMakesThePvTheMeasuredLevel)
{
    EXPECT_FLOAT_EQ(TrimmedOffset(2.0f, 2.5f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(TrimmedOffset(0.0f, 2.5f, 0.5f), -2.0f) << "nothing measured";
}

TEST(LevelWizardRules, RatesOfTheCalibrations)
{
    const Displacer d{0.001f, 0.4f, 0.2f};
    EXPECT_NEAR(*TwoPointRate(AppLevel, 1.0f, 0.7f, d, 0.1f, 0.3f, 1.0f, 2.0f), 0.981f, 1e-5f)
        << "Level takes no upper fluid";
    EXPECT_NEAR(*SinglePointRate(AppLevel, 1.0f, 0.7f, d, 0.2f, 1.0f), 0.981f, 1e-5f);
    EXPECT_NEAR(*SinglePointRate(AppInterface, 1.0f, 0.8f, d, 0.2f, 1.0f), 1.7658f, 1e-5f);
    EXPECT_NEAR(WetDryRate(1.0f, 0.0f, {0.001f, 0.4f, 0.2f}, 2.0f), 0.981f, 1e-5f);
    EXPECT_FALSE(TwoPointRate(7, 1.0f, 0.0f, d, 0.1f, 0.3f, 1.0f, 2.0f));
    EXPECT_FALSE(SinglePointRate(-1, 1.0f, 0.0f, d, 0.2f, 1.0f));
}

TEST(LevelWizardRules, OnlyAFiniteRateFromPointOneToAHundredIsWritten)
{
    for (float rate : {0.1f, 0.981f, 100.0f})
        EXPECT_TRUE(RateAccepted(rate)) << rate;
    for (float rate : {0.0999f, 100.01f, 0.0f, -1.0f, kInf, -kInf, kNan})
        EXPECT_FALSE(RateAccepted(rate)) << rate;
    // Equal angles give no rate the device may take.
    const Displacer d{0.001f, 0.4f, 0.2f};
    EXPECT_FALSE(RateAccepted(*TwoPointRate(AppLevel, 1.0f, 0.0f, d, 0.1f, 0.3f, 1.0f, 1.0f)));
}

TEST(LevelWizardRules, WeightBasedCalibration)
{
    WeightCalData level;
    level.AppIndex = AppLevel;
    level.UnitCode = kKilogram;
    level.Volume = 0.001f;
    level.Length = 0.4f;
    level.Arm = 0.2f;
    level.DeltaSg = 1.0f;
    level.Actual1 = 1.0f;
    level.Actual2 = 0.8f;
    level.Angle1 = 2.0f;
    level.Angle2 = 1.0f;
    level.ComputeRate();
    EXPECT_NEAR(level.Equivalent1, 0.4f, 1e-6f);
    EXPECT_NEAR(level.Equivalent2, 0.32f, 1e-6f);
    EXPECT_NEAR(level.Rate, 0.3924f, 1e-6f);
    EXPECT_EQ(level.RateOk, 1);

    // A displacer of 2.0 kg and 0.001 m³ as the record holds it.
    HartDevTable record = HartDevTable::Initial();
    record.setU8(MakerRecordOffset::ByteTable128 + 0, kKilogram);
    record.setF32(MakerRecordOffset::FloatTable128 + 0, 2.0f);
    record.setU8(MakerRecordOffset::ByteTable128 + 1, kKgPerCubicMetre);
    record.setF32(MakerRecordOffset::FloatTable128 + 4, 0.001f);
    WeightCalData density;
    density.AppIndex = AppDensity;
    density.SgMin = 0.5f;
    density.SgMax = 1.0f;
    density.TakeDisplacer(record);
    EXPECT_FLOAT_EQ(density.WeightKg, 2.0f);
    EXPECT_NEAR(density.Suggested1, 1.5f, 1e-6f);
    density.SuggestSecond();
    EXPECT_NEAR(density.Suggested2, 1.001f, 1e-6f);

    // A weight in pounds is taken in kilograms and suggested in pounds.
    record.setU8(MakerRecordOffset::ByteTable128 + 0, 63);
    record.setF32(MakerRecordOffset::FloatTable128 + 0, 1.5f);
    WeightCalData pounds;
    pounds.TakeDisplacer(record);
    EXPECT_NEAR(pounds.WeightKg, 0.680388555f, 1e-6f);
    EXPECT_EQ(pounds.UnitName, "lb");
    EXPECT_NEAR(pounds.Suggested1, 1.5f, 1e-5f);
}

TEST(LevelWizardRules, UnitsConvertAsTheDeviceTablesSay)
{
    constexpr BYTE kPound = 63;
    constexpr BYTE kInch = 47;
    EXPECT_NEAR(VrGlobal::DevUnitChange(kPound, 1.5, kKilogram), 0.680388555, 1e-9);
    EXPECT_NEAR(VrGlobal::DevUnitChange(kInch, 1.0, kMetre), 0.0254, 1e-9);
    EXPECT_NEAR(InMetres(kInch, 1.0f), 0.0254f, 1e-7f);
    EXPECT_EQ(LengthOrDensityName(kMetre), "meter");
    EXPECT_TRUE(LengthOrDensityName(0).isEmpty()) << "a code in neither list";
}

} // namespace
