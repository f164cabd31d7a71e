// What the pressure-sensor settings page shows, checks and sends, as pure functions: the sensor
// block of a record, the 222 and 182 request bytes, Verify's tolerances and the range-correct bias.

#include "SensorModule.h"

#include "fieldlink/LevelPressureOffsets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace cellsetup;

namespace {

namespace off = PressureOffset;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// The shifts put the most significant byte first whatever the host's own byte order: -99.5f has
// the bits 0xC2C70000 and gives C2 C7 00 00.
QByteArray BigEndian(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return Bytes({int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
}

// A record as the pressure transmitters' parsers leave it after the three 223 reads.
HartDevTable SensorRecord(float high = 100.0f, float low = 0.0f, float pressure = 50.0f, float temperature = 21.5f)
{
    HartDevTable r = HartDevTable::Initial();
    r.setU8(off::BlockA0, 2);
    r.setU8(off::BlockA1, 1);
    r.setU8(off::BlockB0, 12);
    // The count of nine covers the five characters and four blanks and leaves out the literal's
    // terminating null.
    r.put(off::BlockABytes, "AB123    ", 9);
    const float values[] = {high, low, pressure, temperature};
    for (std::size_t k = 0; k < 4; ++k)
        r.setF32(off::BlockBValues + 4 * k, values[k]);
    // Zero, factor K, factor B, calibration up and calibration down, in the order in which the
    // view's expectations read them back.
    const float calibration[] = {0.125f, 1.0015f, -0.0032f, 999.87f, -99.95f};
    for (std::size_t k = 0; k < 5; ++k)
        r.setF32(off::BlockCValues + 4 * k, calibration[k]);
    return r;
}

TEST(SensorView, ShowsTheBlocksOfTheRecord)
{
    const SensorView v = MakeSensorView(SensorRecord());
    EXPECT_EQ(v.pressureType, 2);
    EXPECT_EQ(v.maker, 1);
    EXPECT_EQ(v.serial, "AB123") << "five characters and four blanks";
    EXPECT_EQ(v.high, "100.000");
    EXPECT_EQ(v.low, "0.000");
    EXPECT_EQ(v.pressure, "50.000");
    EXPECT_EQ(v.temperature, "21.500");
    EXPECT_EQ(v.zero, "0.125");
    EXPECT_EQ(v.factorK, "1.002") << "1.0015 in single precision lies just above";
    EXPECT_EQ(v.factorB, "-0.003");
    EXPECT_EQ(v.calibrationUp, "999.870");
    EXPECT_EQ(v.calibrationDown, "-99.950");
    EXPECT_EQ(v.unit, "kPa");
}

struct ViewCase {
    const char* name;
    int type, maker, unit;
    const char* serial; // 9 bytes
    // -1 stands for a code outside the list, which selects no entry.
    int shownType, shownMaker;
    const char* shownSerial;
    const char* shownUnit;
};

class SensorViewCodesTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(SensorViewCodesTest, CodesOutsideTheListsSelectNothing)
{
    const ViewCase& c = GetParam();
    HartDevTable r = SensorRecord();
    r.setU8(off::BlockA0, static_cast<BYTE>(c.type));
    r.setU8(off::BlockA1, static_cast<BYTE>(c.maker));
    r.setU8(off::BlockB0, static_cast<BYTE>(c.unit));
    // Nine bytes are handed over whatever the text's length, so a short serial has to be filled up
    // to nine with blanks or explicit nulls.
    r.put(off::BlockABytes, c.serial, 9);
    const SensorView v = MakeSensorView(r);
    EXPECT_EQ(v.pressureType, c.shownType);
    EXPECT_EQ(v.maker, c.shownMaker);
    EXPECT_EQ(v.serial, c.shownSerial);
    EXPECT_EQ(v.unit, c.shownUnit);
}

// Type 3 and maker 1 are kept, while type 4 and maker 2 turn into -1, each without disturbing the
// other field. The serial ends at the first null or blank: an X behind a leading blank shows as
// empty, and nine characters without a terminator are shown in full.
INSTANTIATE_TEST_SUITE_P(
    Plugins, SensorViewCodesTest,
    ::testing::Values(ViewCase{"last_codes", 3, 1, 239, "123456789", 3, 1, "123456789", "mmH₂O(4°C)"},
                      ViewCase{"type_4", 4, 0, 7, "SN\0\0\0\0\0\0\0", -1, 0, "SN", "bar"},
                      ViewCase{"maker_2", 0, 2, 1, " X       ", 0, -1, "", ""}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST(SensorRequest, WriteAndRangeCorrectBytes)
{
    // The layout is type, nine serial bytes, maker. Hex text is compared so that a failure prints
    // readable bytes.
    EXPECT_EQ(SensorWriteRequest(1, QStringLiteral(" SN42 "), 0).toHex(' '),
              Bytes({1, 'S', 'N', '4', '2', 0, 0, 0, 0, 0, 0}).toHex(' '))
        << "trimmed and zero-filled to nine bytes";
    // Eleven characters are cut to nine, so J and K are dropped and the maker stays at the last
    // byte.
    EXPECT_EQ(SensorWriteRequest(3, QStringLiteral("ABCDEFGHIJK"), 1).toHex(' '),
              Bytes({3, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 1}).toHex(' '));
    // The accented letter goes out as the single byte 0xE9, where UTF-8 would take two, C3 A9, and
    // push the later bytes along.
    EXPECT_EQ(SensorWriteRequest(0, QStringLiteral("Zé"), 1).toHex(' '), Bytes({0, 'Z', 0xE9, 0, 0, 0, 0, 0, 0, 0, 1}).toHex(' '));
    // Point 1 is sent as 0 and point 2 as 1, followed by the value with its high byte first.
    EXPECT_EQ(RangeCorrectRequest(1, -99.5f)->toHex(' '), (Bytes({0}) + BigEndian(-99.5f)).toHex(' '));
    EXPECT_EQ(RangeCorrectRequest(2, 1001.0f)->toHex(' '), (Bytes({1}) + BigEndian(1001.0f)).toHex(' '));
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY})
        EXPECT_FALSE(RangeCorrectRequest(1, bad)) << "no value that is no number goes to the device";
}

struct VerifyCase {
    const char* name;
    float high, low, pressure, temperature;
    VerifyInput input;
    VerifyResult result;
};

class VerifyTest : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyTest, Tolerances)
{
    const VerifyCase& c = GetParam();
    EXPECT_EQ(Verify(SensorRecord(c.high, c.low, c.pressure, c.temperature), c.input), c.result);
}

// Both range texts must equal the three-decimal form, so "100" fails against 100.000 although the
// number is the same. With a span of 100 a pressure difference of 0.07 passes in either direction
// and 0.08 fails. For temperature 4.9 passes and exactly 5.0 fails, so that limit is exclusive.
// With equal limits the answer is SpanUnusable even though each typed text matches the record.
INSTANTIATE_TEST_SUITE_P(
    Plugins, VerifyTest,
    ::testing::Values(
        VerifyCase{"exact", 100, 0, 50, 21.5f, {"100.000", "0.000", "50", "21.5"}, VerifyResult::Pass},
        VerifyCase{"range_text_must_match", 100, 0, 50, 21.5f, {"100", "0.000", "50", "21.5"}, VerifyResult::Fail},
        VerifyCase{"low_text_must_match", 100, 0, 50, 21.5f, {"100.000", "0", "50", "21.5"}, VerifyResult::Fail},
        VerifyCase{"pressure_0_07_of_100", 100, 0, 50.07f, 21.5f, {"100.000", "0.000", "50", "21.5"},
                   VerifyResult::Pass},
        VerifyCase{"pressure_0_08_of_100", 100, 0, 50.08f, 21.5f, {"100.000", "0.000", "50", "21.5"},
                   VerifyResult::Fail},
        VerifyCase{"pressure_below", 100, 0, 49.93f, 21.5f, {"100.000", "0.000", "50", "21.5"}, VerifyResult::Pass},
        VerifyCase{"temperature_within_5", 100, 0, 50, 26.4f, {"100.000", "0.000", "50", "21.5"}, VerifyResult::Pass},
        VerifyCase{"temperature_5_off", 100, 0, 50, 26.5f, {"100.000", "0.000", "50", "21.5"}, VerifyResult::Fail},
        VerifyCase{"pressure_no_number", 100, 0, 50, 21.5f, {"100.000", "0.000", "fifty", "21.5"},
                   VerifyResult::Fail},
        VerifyCase{"temperature_no_number", 100, 0, 50, 21.5f, {"100.000", "0.000", "50", "nan"}, VerifyResult::Fail},
        VerifyCase{"zero_span", 0, 0, 0, 21.5f, {"0.000", "0.000", "0", "21.5"}, VerifyResult::SpanUnusable},
        VerifyCase{"equal_limits", 50, 50, 50, 21.5f, {"50.000", "50.000", "50", "21.5"},
                   VerifyResult::SpanUnusable}),
    [](const ::testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.name); });

TEST(Verify, NonFiniteRangeRefusesTheCheck)
{
    // An infinite upper limit makes the span infinite too, so no tolerance can be taken from it;
    // the answer is SpanUnusable, not Fail.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Verify(SensorRecord(inf, 0, 50, 21.5f), {"inf", "0.000", "50", "21.5"}), VerifyResult::SpanUnusable);
}

struct BiasCase {
    const char* name;
    float upper, lower;
    // 1 compares the value with the lower limit, 2 with the upper.
    int point;
    float value;
    WORD type;
    BiasResult result;
};

class BiasTest : public ::testing::TestWithParam<BiasCase> {};

TEST_P(BiasTest, WithinOnePercentOfTheSpan)
{
    const BiasCase& c = GetParam();
    HartDevTable r = HartDevTable::Initial();
    r.setF32(DevTableOffset::TransducerUpper, c.upper);
    r.setF32(DevTableOffset::TransducerLower, c.lower);
    EXPECT_EQ(CheckBias(c.point, c.value, r, c.type), c.result);
}

// From -100 to 1000 the span is 1100 and one percent is 11. At the lower limit -89 is exactly 11
// off and passes, -88 is 12 off and fails; at the upper limit 985 is 15 below and fails, so the
// distance counts in both directions. NaN is refused, which a plain "greater than" test would let
// through. Type 0xE2D0 gets Ok even with both limits zero, so an unusable span does not matter for
// it.
INSTANTIATE_TEST_SUITE_P(
    Plugins, BiasTest,
    ::testing::Values(BiasCase{"low_within", 1000, -100, 1, -90.0f, 0xE0B3, BiasResult::Ok},
                      BiasCase{"low_at_the_edge", 1000, -100, 1, -89.0f, 0xE0B3, BiasResult::Ok},
                      BiasCase{"low_too_far", 1000, -100, 1, -88.0f, 0xE0B3, BiasResult::LowTooBig},
                      BiasCase{"up_within", 1000, -100, 2, 1010.0f, 0xE0B3, BiasResult::Ok},
                      BiasCase{"up_too_far", 1000, -100, 2, 985.0f, 0xE0B3, BiasResult::UpTooBig},
                      BiasCase{"up_value_no_number", 1000, -100, 2, std::nanf(""), 0xE0B3, BiasResult::UpTooBig},
                      BiasCase{"limits_never_read", 0, 0, 1, 0.0f, 0xE0B3, BiasResult::SpanUnusable},
                      BiasCase{"equal_limits", 5, 5, 2, 5.0f, 0xE0B3, BiasResult::SpanUnusable},
                      BiasCase{"unchecked_type", 0, 0, 1, 123.0f, 0xE2D0, BiasResult::Ok}),
    [](const ::testing::TestParamInfo<BiasCase>& info) { return std::string(info.param.name); });

struct VisibilityCase {
    const char* name;
    int byte1, byte2, revision;
    bool shown;
};

class RangeControlsTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(RangeControlsTest, E0B3FromRevision3)
{
    const VisibilityCase& c = GetParam();
    HartDevTable r = HartDevTable::Initial();
    r.setU8(DevTableOffset::LongAddress, static_cast<BYTE>(c.byte1));
    r.setU8(DevTableOffset::LongAddress + 1, static_cast<BYTE>(c.byte2));
    r.setU8(DevTableOffset::DeviceRevision, static_cast<BYTE>(c.revision));
    EXPECT_EQ(ShowsRangeCalibration(r), c.shown);
}

// Revision 3 shows the controls and so does 7, so the revision is a minimum. 0xE0CF shares the
// first address byte with 0xE0B3 and is still refused, so the second byte has to match as well.
INSTANTIATE_TEST_SUITE_P(Plugins, RangeControlsTest,
                         ::testing::Values(VisibilityCase{"e0b3_rev3", 0xE0, 0xB3, 3, true},
                                           VisibilityCase{"e0b3_rev7", 0xE0, 0xB3, 7, true},
                                           VisibilityCase{"e0b3_rev2", 0xE0, 0xB3, 2, false},
                                           VisibilityCase{"e0cf_rev3", 0xE0, 0xCF, 3, false},
                                           VisibilityCase{"e71b_rev3", 0xE7, 0x1B, 3, false}),
                         [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

TEST(PresentValue, ExactlyFourBytesOfANumber)
{
    // 0x4279999A is 62.4 in single precision: the exponent is 5 and the significand about 1.95,
    // and 1.95 * 32 = 62.4.
    const BYTE four[] = {0x42, 0x79, 0x99, 0x9A};
    ASSERT_TRUE(PresentValue(four, 4).has_value());
    EXPECT_FLOAT_EQ(*PresentValue(four, 4), 62.4f);
    EXPECT_FALSE(PresentValue(four, 3).has_value()) << "a 3-byte answer leaves the value";
    const BYTE five[] = {0x42, 0x79, 0x99, 0x9A, 0};
    EXPECT_FALSE(PresentValue(five, 5).has_value());
    // The bits 0x7FC00000 are a NaN, refused although the length is right. A null pointer is
    // refused too, even with a length of 4.
    const BYTE nan[] = {0x7F, 0xC0, 0, 0};
    EXPECT_FALSE(PresentValue(nan, 4).has_value());
    EXPECT_FALSE(PresentValue(nullptr, 4).has_value());
}

} // namespace
