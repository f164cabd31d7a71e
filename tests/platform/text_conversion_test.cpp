/*
 * Checks the conversions between QString and UTF-16, Latin-1 and UTF-8 text. For UTF-16 buffers
 * the size counts the closing NUL but the returned length does not, and reading stops at the first
 * NUL or at the given size.
 */
#include "platform/TextConversion.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(TextConversion, WideBufferRoundTripCutsAndTerminates)
{
    std::array<char16_t, 6> buffer;
    buffer.fill(u'#');
    // The text has six units, but one of the six places goes to the NUL, so "!" is cut.
    EXPECT_EQ(platform::ToUtf16(QString::fromUtf8("Grüße!"), buffer.data(), buffer.size()), 5u);
    EXPECT_EQ(buffer[5], u'\0');
    EXPECT_EQ(platform::FromUtf16(buffer.data(), buffer.size()), QString::fromUtf8("Grüße"));

    EXPECT_EQ(platform::ToUtf16("ab", buffer.data(), buffer.size()), 2u);
    EXPECT_EQ(platform::FromUtf16(buffer.data(), buffer.size()), QString("ab"));

    EXPECT_EQ(platform::ToUtf16("ab", buffer.data(), 0), 0u);
    EXPECT_EQ(buffer[0], u'a'); // untouched
}

TEST(TextConversion, WideCutKeepsSurrogatePairsWhole)
{
    std::array<char16_t, 3> buffer{};
    const QString text = QString("a") + QString::fromUcs4(U"\U0001F600"); // 'a' + a pair
    // Beside the NUL there is room for two units; after 'a' only half the pair would fit, so it is
    // dropped whole.
    EXPECT_EQ(platform::ToUtf16(text, buffer.data(), buffer.size()), 1u);
    EXPECT_EQ(platform::FromUtf16(buffer.data(), buffer.size()), QString("a"));
}

TEST(TextConversion, FullWideBufferWithoutNulIsReadToItsEnd)
{
    const char16_t full[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(platform::FromUtf16(full, 3), QString("xyz"));
    EXPECT_EQ(platform::FromUtf16(full, 2), QString("xy"));
    EXPECT_TRUE(platform::FromUtf16(nullptr, 5).isNull());
}

TEST(TextConversion, Latin1ForDeviceText)
{
    // The literal is split because "\xB0C" would be read as one hex escape.
    EXPECT_EQ(platform::ToLatin1(QString::fromUtf8("°C ä")), QByteArray("\xB0" "C \xE4"));
    EXPECT_EQ(platform::ToLatin1(QString::fromUtf8("€")), QByteArray("?"));
    const char bytes[] = {'\xB5', 'm', '\0', 'x'};
    EXPECT_EQ(platform::FromLatin1(bytes, sizeof bytes), QString::fromUtf8("µm"));
    EXPECT_EQ(platform::FromLatin1(bytes, 1), QString::fromUtf8("µ"));
}

TEST(TextConversion, Utf8RoundTripAndInvalidBytes)
{
    const QString text = QString::fromUtf8("mmH₂O(4°C)");
    EXPECT_EQ(platform::FromUtf8(platform::ToUtf8(text)), text);
    // '(' cannot continue the sequence begun by \xC3, so only that byte is replaced.
    EXPECT_EQ(platform::FromUtf8(QByteArray("a\xC3(")), QString("a") + QChar(0xFFFD) + "(");
}

} // namespace
