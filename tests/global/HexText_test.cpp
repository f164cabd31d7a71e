/*
 * Covers the text helpers: digits to bytes, raw byte copies, number formatting, comparison of
 * numbers held as text, and conversion into a bounded char buffer. The byte parsers write into a
 * QByteArray and return its length, so both are compared with the expected list. Outputs are
 * prefilled with "stale" where a helper must replace the old content instead of appending to it.
 */
#include "global/AnsiText.h"
#include "global/HexText.h"
#include "global/NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<int>;

// The cast matters where char is signed: byte 0xFF would otherwise widen to -1 instead of 255.
Bytes ToBytes(const QByteArray& a)
{
    Bytes out;
    for (char c : a)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

TEST(HexText, DigitConversions)
{
    const char hexDigits[] = "0123456789abcdefABCDEF";
    const int hexValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < std::strlen(hexDigits); ++i)
        EXPECT_EQ(ConvertHexChar(hexDigits[i]), hexValues[i]) << hexDigits[i];
    // Mostly the direct neighbours of the digit ranges: '/' and ':' around 0 to 9, '@' before 'A',
    // '`' before 'a', and 'g' and 'G' after the last hex letters. '\xB0' is negative where char is
    // signed.
    for (char c : {'g', 'G', ' ', '/', ':', '@', '`', '\0', '\xB0'}) {
        EXPECT_EQ(ConvertHexChar(c), -1) << c;
        EXPECT_EQ(ConvertDecChar(c), -1) << c;
    }
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(ConvertDecChar(c), c - '0');
    EXPECT_EQ(ConvertDecChar('a'), -1);
}

TEST(HexText, String2Hex)
{
    struct Case { QString text; Bytes bytes; };
    // Spaces are skipped only between pairs. Parsing ends at the first bad pair but keeps the
    // bytes before it, so "12 3G 45" yields just 0x12. The low byte of U+0131 is 0x31, the code of
    // '1', so cutting characters to eight bits would accept it.
    const Case cases[] = {
        {"0a0B", {0x0A, 0x0B}},
        {"ABC", {0xAB}},  // the unpaired last digit is dropped
        {"XY", {}},
        {"12 34", {0x12, 0x34}},
        {"  12  34 ", {0x12, 0x34}},
        {"1 234", {}},  // a space inside a pair stops at once
        {"12 3G 45", {0x12}},
        {"", {}},
        {"ff00", {0xFF, 0x00}},
        {QString::fromUtf16(u"12\u0141\u0141"), {0x12}},  // U+0141 must not read as 'A'
        {QString::fromUtf16(u"\u0131\u0132"), {}},
    };
    for (const Case& c : cases) {
        QByteArray out("stale");
        const int n = String2Hex(c.text, out);
        EXPECT_EQ(ToBytes(out), c.bytes) << c.text.toStdString();
        EXPECT_EQ(n, static_cast<int>(c.bytes.size())) << c.text.toStdString();
    }
}

TEST(HexText, String2HexStopsAtTheLargestDataField)
{
    // 300 pairs count from 00 to FF and then start again; the output ends after 255 bytes, the
    // last being 0xFE.
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("%1").arg(i & 0xFF, 2, 16, QLatin1Char('0'));
    QByteArray out;
    EXPECT_EQ(String2Hex(text, out), 255);
    ASSERT_EQ(out.size(), 255);
    for (int i = 0; i < 255; ++i)
        EXPECT_EQ(static_cast<unsigned char>(out[i]), i);
}

TEST(HexText, String2Dec)
{
    struct Case { QString text; Bytes bytes; };
    // With up to four digits, the first byte is the whole number modulo 256 and the others are the
    // single digits from the second on: "1000" gives 1000 - 768 = 232, then 0, 0, 0. In "a5" the
    // combined value is -1 * 10 + 5 = -5, stored as 251. A space ends the number.
    const Case cases[] = {
        {"48", {48, 8}},
        {"300", {44, 0, 0}},  // 300 kept to eight bits
        {"7", {7}},
        {"255", {255, 5, 5}},
        {"1000", {232, 0, 0, 0}},
        {"12345", {1, 2, 3, 4, 5}},  // too long to combine
        {"12 5", {12, 2}},
        {" 12", {}},
        {"", {}},
        {"x", {0xFF}},
        {"a5", {251, 5}},  // a non-digit counts as -1 in the combined value
        {QString::fromUtf16(u"\u0131"), {0xFF}},
    };
    for (const Case& c : cases) {
        QByteArray out("stale");
        const int n = String2Dec(c.text, out);
        EXPECT_EQ(ToBytes(out), c.bytes) << c.text.toStdString();
        EXPECT_EQ(n, static_cast<int>(c.bytes.size())) << c.text.toStdString();
    }
}

TEST(HexText, GetSendDataCopiesTheBytes)
{
    // The leading zero byte shows that the given length, not a terminator, decides how much is
    // copied.
    const BYTE data[] = {0x00, 0x7F, 0x80, 0xFF, 0x0A};
    QByteArray out("stale");
    GetSendData(data, sizeof data, out);
    EXPECT_EQ(ToBytes(out), (Bytes{0x00, 0x7F, 0x80, 0xFF, 0x0A}));
    GetSendData(data, 0, out);
    EXPECT_TRUE(out.isEmpty());
}

TEST(NumberText, Formatters)
{
    QString s;
    Num2String(s, 65535);
    EXPECT_EQ(s, "65535");
    Num2String(s, 0);
    EXPECT_EQ(s, "0");
    Hex2String(s, 10);
    EXPECT_EQ(s, "0A");
    Hex2String(s, 0xFF);
    EXPECT_EQ(s, "FF");
    Hex2String(s, 0);
    EXPECT_EQ(s, "00");
}

TEST(NumberText, DiffFloatString)
{
    struct Case { const char* a; const char* b; int result; };
    // The result is 0 only when both the numbers and the texts, ignoring case, are equal. "abc"
    // and "xyz" both read as 0, yet their texts differ, so the result is 1.
    const Case cases[] = {
        {"1.0", "1.00", 1},  // same number, different text
        {"1e5", "1E5", 0},
        {"2", "3", 1},
        {"abc", "ABC", 0},   // both read as 0 and equal ignoring case
        {"abc", "xyz", 1},
        {"1.5", "1.5", 0},
        {"nan", "nan", 1},   // not a number never reads as equal
        {"", "", 0},
        {"0.0000001", "0.0000002", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiffFloatString(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(AnsiText, ConvertsCutsAndAlwaysTerminates)
{
    struct Case { QString text; int maximum; std::size_t capacity; const char* expected; };
    // The text is cut to the smaller of the maximum and the capacity less one for the terminator;
    // a negative maximum counts as 0. Characters become single bytes, and one without a
    // counterpart, such as U+20AC, becomes '?'.
    const Case cases[] = {
        {"TAG-01", 100, 32, "TAG-01"},   // a maximum beyond the text converts all of it
        {"TAG-01", 3, 32, "TAG"},
        {"TAG-01", 6, 4, "TAG"},         // cut to the room, terminator kept
        {"TAG-01", 0, 4, ""},
        {"TAG-01", -5, 4, ""},
        {QString::fromUtf16(u"\u00C5ngstr\u00F6m \u20AC"), 20, 32, "\xC5ngstr\xF6m ?"},
    };
    for (const Case& c : cases) {
        // One guard byte beyond the stated capacity reveals an overrun.
        std::vector<char> buffer(c.capacity + 1, 'Z');
        const int n = ConvertUTF8ToANSI(buffer.data(), c.capacity, c.text, c.maximum);
        EXPECT_STREQ(buffer.data(), c.expected) << c.text.toStdString();
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
        EXPECT_EQ(buffer[c.capacity], 'Z') << "wrote past the capacity";
    }
    // With no capacity there is no room even for the terminator, so the byte must stay untouched.
    char none = 'Z';
    EXPECT_EQ(ConvertUTF8ToANSI(&none, 0, "abc", 3), 0);
    EXPECT_EQ(none, 'Z');
    EXPECT_EQ(ConvertUTF8ToANSI(nullptr, 8, "abc", 3), 0);
}

} // namespace
