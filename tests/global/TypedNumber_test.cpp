/*
 * Fixes what counts as a typed number and how a float is laid out for a device. ReadTypedNumber
 * takes a text and a rule of range and form and returns an optional, which is empty when the text
 * is refused. One table of texts runs through both forms, first under the ordinary locale and
 * again under one with a decimal comma. The last test covers the way out, where non-finite values
 * are refused and the destination stays untouched.
 */
#include "global/DeviceFloat.h"
#include "global/TypedNumber.h"

#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cmath>
#include <optional>

namespace {

struct Case {
    const char* text;
    std::optional<double> scanned; // read in NumberForm::Scanned, nothing when refused
    std::optional<double> plain;   // read in NumberForm::Plain
};

// Read as floats over the whole float range; the expected values are exact in single precision.
const Case kCases[] = {
    {"12.5", 12.5, 12.5},
    {"-0.75", -0.75, -0.75},
    {".5", 0.5, 0.5},
    {"5.", 5.0, 5.0},
    {"-.5", -0.5, -0.5},
    {"1e3", 1000.0, std::nullopt},
    {"2.5E-1", 0.25, std::nullopt},
    {"+5", 5.0, std::nullopt},
    {" 5", 5.0, std::nullopt},
    {"5 ", 5.0, std::nullopt},
    {"\t5\r\n", 5.0, std::nullopt},
    {"1,5", std::nullopt, std::nullopt},
    {"1.234,5", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"NaN", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"-infinity", std::nullopt, std::nullopt},
    {"1e39", std::nullopt, std::nullopt}, // beyond the float range
    {"-1e39", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {" ", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"e5", std::nullopt, std::nullopt},
    {"1e", std::nullopt, std::nullopt},
    {"1e+", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"1.2.3", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
    {"+-1", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"1 000", std::nullopt, std::nullopt},
};

// Returns void because the ASSERT macros leave the function with a plain return; that return ends
// this helper, not the test that called it.
void ExpectTable()
{
    for (const Case& c : kCases) {
        const QString text = QString::fromLatin1(c.text);
        const std::optional<float> scanned = ReadTypedNumber<float>(text);
        // Naming just the form leaves the range at the defaults of the rule, as in the call above.
        const std::optional<float> plain = ReadTypedNumber<float>(text, {.form = NumberForm::Plain});
        // Acceptance is asserted before the values are compared, so below this point an optional
        // that holds a value has an expected value to go with it.
        ASSERT_EQ(scanned.has_value(), c.scanned.has_value()) << '"' << c.text << '"';
        ASSERT_EQ(plain.has_value(), c.plain.has_value()) << '"' << c.text << '"';
        if (scanned)
            EXPECT_EQ(*scanned, static_cast<float>(*c.scanned)) << c.text;
        if (plain)
            EXPECT_EQ(*plain, static_cast<float>(*c.plain)) << c.text;
    }
}

TEST(TypedNumber, ReadsTheWholeTextWithAFullStopOnly)
{
    ExpectTable();
}

// A user whose locale writes "12,5" gets the same reading: the reader asks no locale.
TEST(TypedNumber, ReadsTheSameUnderACommaLocale)
{
    testsupport::CommaDecimalLocale comma;
    SKIP_WITHOUT_COMMA_LOCALE(comma);
    ExpectTable();
}

TEST(TypedNumber, CharactersOutsideAsciiAreNoNumber)
{
    EXPECT_FALSE(ReadTypedNumber<float>(QString::fromUtf16(u"\uFF15")));        // a full-width 5
    EXPECT_FALSE(ReadTypedNumber<float>(QString::fromUtf16(u"\u00A05")));       // a no-break space
    EXPECT_FALSE(ReadTypedNumber<float>(QString::fromUtf16(u"\u0661")));        // an Arabic-Indic 1
    // The explicit length 2 keeps the zero character in the text; without it the text would be a
    // plain "5" and be accepted.
    EXPECT_FALSE(ReadTypedNumber<float>(QString::fromLatin1("5\0", 2)));        // a zero character
}

TEST(TypedNumber, KeepsToTheCallersRangeInItsPrecision)
{
    // The small-signal cut: 0 to the float nearest 0.005, both ends included.
    const TypedNumberRule<float> cut{.lowest = 0.0f, .highest = 0.005f};
    // An empty optional never equals a value, so this one comparison also fails when the text is
    // refused.
    EXPECT_EQ(ReadTypedNumber<float>("0.005", cut), 0.005f);
    EXPECT_EQ(ReadTypedNumber<float>("0", cut), 0.0f);
    EXPECT_FALSE(ReadTypedNumber<float>("0.0051", cut));
    EXPECT_FALSE(ReadTypedNumber<float>("-0.001", cut));
    // A text that rounds to the bound is the bound.
    EXPECT_EQ(ReadTypedNumber<float>("0.00500000001", cut), 0.005f);

    const TypedNumberRule<double> percent{.lowest = 1.0, .highest = 100.0, .form = NumberForm::Plain};
    EXPECT_EQ(ReadTypedNumber<double>("100", percent), 100.0);
    // A value outside the range is refused, not moved to the nearest bound.
    EXPECT_FALSE(ReadTypedNumber<double>("100.0001", percent));
    EXPECT_FALSE(ReadTypedNumber<double>("0.5", percent));
}

TEST(TypedNumber, DoublesHoldWhatFloatsCannot)
{
    // Float ends near 3.4e38 and double near 1.8e308, so 1e39 is refused in the table above but
    // read here, and 1e309 overflows both.
    EXPECT_EQ(ReadTypedNumber<double>("1e39"), 1e39);
    EXPECT_FALSE(ReadTypedNumber<double>("1e309"));
    EXPECT_EQ(ReadTypedNumber<double>("0.1"), 0.1);
    EXPECT_EQ(ReadTypedNumber<float>("0.1"), 0.1f); // rounded once, from the text
}

TEST(DeviceFloat, WritesFiniteValuesInEitherOrderAndRefusesTheRest)
{
    // The leading "x" shows that the bytes are appended and the existing content stays.
    QByteArray out("x");
    ASSERT_TRUE(AppendDeviceFloat(out, 1.0f));
    ASSERT_TRUE(AppendDeviceFloat(out, 1.0f, FloatOrder::LittleEndian));
    // The size is given because the data holds zero bytes, at which a plain literal would be cut.
    EXPECT_EQ(out, QByteArray("x\x3F\x80\x00\x00\x00\x00\x80\x3F", 9));
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        EXPECT_FALSE(AppendDeviceFloat(out, bad));
        // An infinity in little-endian order starts with 00, so a write would change the 1 in the
        // first byte.
        std::uint8_t bytes[4] = {1, 2, 3, 4};
        EXPECT_FALSE(PutDeviceFloat(bytes, bad, FloatOrder::LittleEndian));
        EXPECT_EQ(bytes[0], 1); // nothing written
    }
    EXPECT_EQ(out.size(), 9); // nothing appended
    std::uint8_t bytes[4] = {};
    ASSERT_TRUE(PutDeviceFloat(bytes, -2.5f));
    // The order defaults to big-endian: -2.5f is C0 20 00 00, with the sign and exponent first.
    EXPECT_EQ(bytes[0], 0xC0);
    EXPECT_EQ(bytes[1], 0x20);
}

} // namespace
