// What the level meter's page checks, sends and shows, as pure functions: typed numbers, the
// request bytes of 184, 203 and 207, and the fields read from a device record.

#include "LevelOpsInput.h"
#include "LevelOpsView.h"

#include "fieldlink/LevelPressureOffsets.h"
#include "global/TypedNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

using namespace levelops;

namespace {

// Takes ints so that values above 127, such as 0xE8, can be listed without a narrowing error; the
// cast keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QByteArray BigEndian(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return Bytes({int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
}

// An empty value means that the text must be refused.
struct NumberCase {
    const char* text;
    std::optional<float> value;
};

class LevelNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LevelNumberTest, WholeTextOrNothing)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(ReadTypedNumber<float>(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Spaces around a number and an exponent are accepted; a decimal comma or a trailing unit refuses
// the whole text instead of yielding the part before it. "nan" and "inf" need a refusal of their
// own because number parsers commonly accept them, and 1e39 lies above the largest float, about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelNumberTest,
    ::testing::Values(NumberCase{"12.34", 12.34f}, NumberCase{" 7 ", 7.0f}, NumberCase{"1e2", 100.0f},
                      NumberCase{"-0.5", -0.5f}, NumberCase{"", std::nullopt}, NumberCase{"abc", std::nullopt},
                      NumberCase{"12,5", std::nullopt}, NumberCase{"12.5s", std::nullopt},
                      NumberCase{"nan", std::nullopt}, NumberCase{"inf", std::nullopt},
                      NumberCase{"1e39", std::nullopt}));

// Holds the check as a function pointer, so one test body serves the three range functions.
struct RangeCase {
    const char* name;
    bool (*check)(float);
    float value;
    bool accepted;
};

class LevelRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LevelRangeTest, Bounds)
{
    const RangeCase& c = GetParam();
    EXPECT_EQ(c.check(c.value), c.accepted) << c.name << " " << c.value;
}

// The ends belong to the ranges: 0 to 100 percent and 1 to 600 seconds. The upper limit value
// 4294967295 has no exact float and becomes 4294967296, so the check has to accept that number.
INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelRangeTest,
    ::testing::Values(RangeCase{"percentage", &IsLevelPercentage, 0.0f, true},
                      RangeCase{"percentage", &IsLevelPercentage, 100.0f, true},
                      RangeCase{"percentage", &IsLevelPercentage, 100.1f, false},
                      RangeCase{"percentage", &IsLevelPercentage, -0.1f, false},
                      RangeCase{"period", &IsPeriod, 1.0f, true}, RangeCase{"period", &IsPeriod, 600.0f, true},
                      RangeCase{"period", &IsPeriod, 0.5f, false}, RangeCase{"period", &IsPeriod, 600.5f, false},
                      RangeCase{"limit", &IsLimitValue, 0.0f, true},
                      RangeCase{"limit", &IsLimitValue, 4294967295.0f, true},
                      RangeCase{"limit", &IsLimitValue, 4.3e9f, false},
                      RangeCase{"limit", &IsLimitValue, -1.0f, false}),
    [](const ::testing::TestParamInfo<RangeCase>& info) {
        // Test names must be unique within a suite and the case names repeat, so the index is
        // added: percentage_0 to percentage_3.
        return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

struct RequestCase {
    const char* name;
    QByteArray request;
    QByteArray expected;
};

class LevelRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(LevelRequestTest, Bytes)
{
    // Compared as hex text so that a failure prints readable bytes.
    EXPECT_EQ(GetParam().request.toHex(' '), GetParam().expected.toHex(' '));
}

// A calibration request is the mode, the point index, the percentage in tenths as two bytes and
// the sensor value as a float, high bytes first: 100 percent is 1000 tenths, 03 E8. Mode 0 sends
// zeros in place of the 55 it was given. A period is sent in tenths of a second: 600 s is 6000, 17
// 70. The first byte of a limit request is 0 for low and 1 for high.
INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelRequestTest,
    ::testing::Values(
        RequestCase{"auto_point2_12_34_percent", *LinearCalibrationRequest(0, 1, 12.34f, 55.0f),
                    Bytes({0, 1, 0, 123, 0, 0, 0, 0})},
        RequestCase{"manual_point1_full", *LinearCalibrationRequest(1, 0, 100.0f, 456.5f),
                    Bytes({1, 0, 0x03, 0xE8}) + BigEndian(456.5f)},
        RequestCase{"manual_zero_percent", *LinearCalibrationRequest(1, 1, 0.0f, -3.25f),
                    Bytes({1, 1, 0, 0}) + BigEndian(-3.25f)},
        RequestCase{"period_12_5_s", PeriodRequest(12.5f), Bytes({0, 125})},
        RequestCase{"period_600_s", PeriodRequest(600.0f), Bytes({0x17, 0x70})},
        RequestCase{"low_value", *LimitRequest(0, 12.5f), Bytes({0}) + BigEndian(12.5f)},
        RequestCase{"high_value", *LimitRequest(1, 1500.0f), Bytes({1}) + BigEndian(1500.0f)}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(LevelRequests, NoRequestCarriesAValueThatIsNoNumber)
{
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        EXPECT_FALSE(LinearCalibrationRequest(1, 0, 50.0f, bad));
        // The percentage is checked in automatic mode too, because it is sent in both modes.
        EXPECT_FALSE(LinearCalibrationRequest(0, 0, bad, 0.0f));
        EXPECT_FALSE(LimitRequest(1, bad));
    }
    EXPECT_TRUE(LinearCalibrationRequest(0, 0, 50.0f, std::nanf(""))) << "automatic mode sends 0, not the value";
}

TEST(LevelScaling, TenthsAreTruncated)
{
    // 123.4 tenths become 123 and the 123.6 of the next line become 124, so a percentage goes to
    // the nearer count.
    EXPECT_EQ(LevelTenths(12.34f), 123);
    EXPECT_EQ(LevelTenths(12.36f), 124);
    EXPECT_EQ(LevelTenths(100.0f), 1000);
    EXPECT_EQ(PeriodTenths(12.5f), 125);
    EXPECT_EQ(PeriodTenths(1.05f), 10) << "1.05 is a little less than 1.05 in single precision";
    EXPECT_EQ(PeriodTenths(600.0f), 6000);
    // Outside a 16-bit count (the page refuses such input first) the counts hold at its ends.
    EXPECT_EQ(LevelTenths(-5.0f), 0);
    // 1e10 tenths don't fit. Converting a float outside the range of an integer type is undefined
    // in C++, so the value must be held to the range before the conversion.
    EXPECT_EQ(PeriodTenths(1e9f), 65535);
}

// A record as the level meter's parsers leave it.
HartDevTable LevelRecord()
{
    namespace off = LevelMeterOffset;
    // Two byte orders meet in this record: the high value, low value and period are put as raw
    // bytes with the high byte first, while the calibration table and sensor values go through
    // setF32. A view that read them alike would show nonsense for one group.
    HartDevTable r = HartDevTable::Initial();
    r.setU16(DevTableOffset::TypeCode, 0xE0D3);
    r.setU8(DevTableOffset::PvBlock + DevTableOffset::VarUnit, 45);
    r.setU8(off::SelectedEntry, 3);
    r.put(off::HighValue, BigEndian(95.26f).constData(), 4);
    r.put(off::LowValue, BigEndian(12.5f).constData(), 4);
    r.put(off::Period, Bytes({0, 125}).constData(), 2);
    r.setF32(off::CalibrationTable, 0.123f);     // least significant byte first, as received
    r.setF32(off::CalibrationTable + 4, 0.875f);
    r.setF32(off::SensorOriginal0, 100.0f);
    r.setF32(off::SensorOriginal1, 456.5f);
    return r;
}

TEST(LevelView, ShowsTheChosenPointAndTheBigEndianFields)
{
    const HartDevTable r = LevelRecord();
    // The second argument picks the point. Its level is kept as a fraction, so 0.123 shows as 12.3
    // percent; the period bytes 0 and 125 are tenths and show as 12.5.
    const LevelView first = MakeLevelView(r, 0);
    EXPECT_EQ(first.displayCode, 3);
    EXPECT_EQ(first.percentage, "12.3");
    EXPECT_EQ(first.sensorValue, "100.000");
    EXPECT_EQ(first.period, "12.5");
    EXPECT_EQ(first.high, "95.3") << "one decimal";
    EXPECT_EQ(first.low, "12.5");
    EXPECT_EQ(first.unit, "meter");
    const LevelView second = MakeLevelView(r, 1);
    EXPECT_EQ(second.percentage, "87.5");
    EXPECT_EQ(second.sensorValue, "456.500");
}

TEST(LevelView, DisplayCodeOutsideTheListSelectsNothing)
{
    HartDevTable r = LevelRecord();
    r.setU8(LevelMeterOffset::SelectedEntry, 5);
    // -1 is the index with which a Qt combo box shows no selection, so an unknown code doesn't
    // appear as a valid choice.
    EXPECT_EQ(MakeLevelView(r, 0).displayCode, -1);
}

struct UnitCase {
    int unit;
    WORD type;
    const char* text;
};

class PvUnitTest : public ::testing::TestWithParam<UnitCase> {};

// The unit text depends on the type code as well as on the unit code, so both are set before the
// lookup.
TEST_P(PvUnitTest, TypeListThenHartTable)
{
    HartDevTable r = HartDevTable::Initial();
    r.setU16(DevTableOffset::TypeCode, GetParam().type);
    r.setU8(DevTableOffset::PvBlock + DevTableOffset::VarUnit, static_cast<BYTE>(GetParam().unit));
    EXPECT_EQ(PvUnitText(r), GetParam().text);
}

// Unit 0 still gives a text, "unknown", not an empty string.
INSTANTIATE_TEST_SUITE_P(Plugins, PvUnitTest,
                         ::testing::Values(UnitCase{45, 0xE0D3, "meter"}, UnitCase{49, 0xE0D3, "mm"},
                                           UnitCase{12, 0xE0D3, "kPa"}, UnitCase{250, 0xE0D3, "not_used"},
                                           UnitCase{0, 0xE0D3, "unknown"}));

} // namespace
