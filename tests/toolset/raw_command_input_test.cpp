/*
 * These tests fix how the typed polling address, command and data become a request, and which
 * fault code each refused text gives. One table drives the check of all three texts together; the
 * other tests take the data parser and the byte formatter alone, at the length limit and against
 * the global parser. No device or dialog is involved.
 */
#include "toolset/RawCommandInput.h"
#include "toolset/ToolsetTexts.h"

#include "global/HexText.h"

#include <gtest/gtest.h>

namespace {

struct InputCase {
    const char* polling;
    const char* command;
    const char* data;
    int fault; // 0: accepted
    int address = 0;
    int commandNo = 0;
    // The defaults let a refused row stop after its fault code.
    QByteArray bytes = {};
};

// Taking int lets rows write values such as 0xFF, which would be a narrowing error in a braced
// list of signed char.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

TEST(RawCommandInput, AcceptsWholeTextsInRangeAndRefusesEverythingElse)
{
    using namespace ToolsetText;
    // The row with all texts empty settles which fault is reported first. 0255 and 0063 are in
    // range by value but have four digits, so they test the digit limit apart from the value
    // limit.
    const InputCase cases[] = {
        // Good entries.
        {"0", "0", "", 0, 0, 0},
        {"63", "255", "", 0, 63, 255},
        {" 5 ", " 13 ", "  ", 0, 5, 13},
        {"007", "001", "", 0, 7, 1},
        {"1", "6", "01 02 03", 0, 1, 6, Bytes({1, 2, 3})},
        {"1", "6", "0a0B\nFf", 0, 1, 6, Bytes({0x0A, 0x0B, 0xFF})},
        {"1", "6", " 00\t7f ", 0, 1, 6, Bytes({0x00, 0x7F})},
        // Empty texts, polling first.
        {"", "", "", PollingEmpty},
        {" ", "1", "", PollingEmpty},
        {"0", "", "", CommandEmpty},
        {"0", "  ", "", CommandEmpty},
        // The command: digits only, three at most, 255 at most.
        {"0", "12 3G", "", CommandNotNumber},
        {"0", "12 3", "", CommandNotNumber},
        {"0", "1a", "", CommandNotNumber},
        {"0", "-1", "", CommandNotNumber},
        {"0", "+1", "", CommandNotNumber},
        {"0", "256", "", CommandTooLarge},
        {"0", "300", "", CommandTooLarge},
        {"0", "0255", "", CommandTooLarge},
        {"0", "12345", "", CommandTooLarge},
        {"0", "99999999999999999999", "", CommandTooLarge},
        // The polling address: 0 to 63.
        {"64", "0", "", PollingOutOfRange},
        {"255", "0", "", PollingOutOfRange},
        {"0063", "0", "", PollingOutOfRange},
        {"1x", "0", "", PollingOutOfRange},
        {"1 2", "0", "", PollingOutOfRange},
        {"-1", "0", "", PollingOutOfRange},
        // The data: whole hex pairs only.
        {"0", "6", "12 3G", DataNotHex},
        {"0", "6", "01 0G 03", DataNotHex},
        {"0", "6", "123", DataNotHex},
        {"0", "6", "1 23", DataNotHex},
        {"0", "6", "0x12", DataNotHex},
        {"0", "6", "12,34", DataNotHex},
        {"0", "6", "\xC3\xA9\xC3\xA9", DataNotHex},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "polling '" << c.polling << "' command '" << c.command << "' data '"
                                        << c.data << "'");
        RawCommandRequest request;
        // No accepted row expects command 99, so a 99 left afterwards shows that the request was
        // not written, and an accepted row must replace it.
        request.command = 99;
        const int fault = CheckRawCommandInput(QString::fromUtf8(c.polling), QString::fromUtf8(c.command),
                                               QString::fromUtf8(c.data), request);
        EXPECT_EQ(fault, c.fault);
        if (c.fault == 0) {
            EXPECT_EQ(request.address, c.address);
            EXPECT_EQ(request.command, c.commandNo);
            EXPECT_EQ(request.data, c.bytes);
        } else {
            EXPECT_EQ(request.command, 99) << "a refused input must leave the request alone";
        }
    }
}

TEST(RawCommandInput, DataUpTo255BytesIsAcceptedAndMoreIsRefused)
{
    // The loop writes 00 to FE, each with a space behind it, so adding FF below makes exactly one
    // pair too many.
    QString text;
    for (int i = 0; i < 255; ++i)
        text += QString::asprintf("%02X ", i);
    QByteArray bytes;
    ASSERT_EQ(ParseRawCommandData(text, bytes), 0);
    ASSERT_EQ(bytes.size(), 255);
    // Without the cast, 0xFE would compare as -2 where char is signed.
    EXPECT_EQ(static_cast<BYTE>(bytes[254]), 254);

    // The array still holds the 255 accepted bytes here, so finding it empty afterwards proves
    // that a refusal clears the output, unlike the request in the table test, which keeps its
    // values.
    EXPECT_EQ(ParseRawCommandData(text + QStringLiteral("FF"), bytes), ToolsetText::DataTooLong);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(RawCommandInput, AcceptedDataReadsAsTheGlobalParserReadsItsPairs)
{
    // Only well-formed pairs are compared, in both letter cases; refused texts are left to the
    // table.
    for (const char* text : {"01 02 03", "a1b2", "FF 00 7e"}) {
        QByteArray ours;
        QByteArray global;
        ASSERT_EQ(ParseRawCommandData(QString::fromLatin1(text), ours), 0) << text;
        String2Hex(QString::fromLatin1(text), global);
        EXPECT_EQ(ours, global) << text;
    }
}

TEST(RawCommandInput, BytesShowAsHexPairsEachFollowedByASpace)
{
    const BYTE status[] = {0x00, 0x40};
    EXPECT_EQ(FormatRawCommandBytes(status, 2), QStringLiteral("00 40 "));
    // 0xFE shows that a high byte stays two digits, 0x0A that the leading zero is kept.
    const BYTE data[] = {0xFE, 0x0A, 0xB3};
    EXPECT_EQ(FormatRawCommandBytes(data, 3), QStringLiteral("FE 0A B3 "));
    EXPECT_EQ(FormatRawCommandBytes(data, 0), QString());
}

} // namespace
