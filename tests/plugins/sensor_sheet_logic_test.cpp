// The attached sensor information page's logic: the current limits it lets through, what it reads
// from a device record, and the bytes of its three writes.

#include "AttachedInfo.h"
#include "CommaDecimalLocale.h"

#include "fieldlink/LevelPressureOffsets.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QByteArray>

namespace {

using attached::kNoCode;

// Calls the page's logic directly with literal texts, codes and device records, and compares the
// resulting bytes with hex strings that this helper decodes. Current texts go through
// CheckCurrents, and the values it accepts go on to CurrentsRequest. ReadAttached takes currents,
// codes and serial number out of a record, and SensorInfoRequest falls back on such device codes
// where a list has no choice. Serial numbers are checked against the kept one before their request
// is built.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

struct CurrentCase {
    std::array<QString, 4> texts; // high saturation, low saturation, high alarm, low alarm
    // Index into texts of the first refused value, or -1 when all four pass.
    int failing;
};

TEST(SensorSheetCurrents, RefusesTheFirstValueOutOfItsRange)
{
    // Rows with one bad value prove the limits, such as 20.8 passing and 20.81 failing at index 0.
    // An alarm in range is at most 3.7 and a saturation in range at least 3.75, so the rule
    // between the two cannot fail once both ranges hold.
    const CurrentCase cases[] = {
        {{"20.5", "3.9", "21.75", "3.6"}, -1},
        // High saturation: above 20.0, at most 20.8.
        {{"20.0", "3.9", "21.75", "3.6"}, 0},
        {{"20.8", "3.9", "21.75", "3.6"}, -1},
        {{"20.81", "3.9", "21.75", "3.6"}, 0},
        {{"20.01", "3.9", "21.75", "3.6"}, -1},
        // Low saturation: at least 3.75, below 4.0.
        {{"20.5", "3.75", "21.75", "3.6"}, -1},
        {{"20.5", "4.0", "21.75", "3.6"}, 1},
        {{"20.5", "3.74", "21.75", "3.6"}, 1},
        // High alarm: 21.0 to 23.0.
        {{"20.5", "3.9", "21.0", "3.6"}, -1},
        {{"20.5", "3.9", "23.0", "3.6"}, -1},
        {{"20.5", "3.9", "20.99", "3.6"}, 2},
        {{"20.5", "3.9", "23.01", "3.6"}, 2},
        // Low alarm: 3.5 to 3.7, not above the low saturation.
        {{"20.5", "3.75", "21.0", "3.7"}, -1},
        {{"20.5", "3.9", "21.0", "3.5"}, -1},
        {{"20.5", "3.9", "21.0", "3.71"}, 3},
        {{"20.5", "3.9", "21.0", "3.49"}, 3},
        // 3.7 with a low saturation of 3.6: the saturation is refused first.
        {{"20.5", "3.6", "21.0", "3.7"}, 1},
        // A text that is not wholly a number fails as a value out of range would.
        {{"abc", "3.9", "21.75", "3.6"}, 0},
        {{"", "3.9", "21.75", "3.6"}, 0},
        {{"nan", "3.9", "21.75", "3.6"}, 0},
        {{"20.5", "3.9", "inf", "3.6"}, 2},
        {{"20.5mA", " 3.9", "21.75", "3.6"}, 0},
        {{"20.5 ", " 3.9", "21.75", "3.6"}, -1},
        {{"20,5", "3.9", "21.75", "3.6"}, 0},
    };
    for (const CurrentCase& c : cases) {
        const attached::CurrentCheck check = attached::CheckCurrents(c.texts);
        EXPECT_EQ(check.failing, c.failing) << c.texts[0].toStdString() << " " << c.texts[1].toStdString() << " "
                                            << c.texts[2].toStdString() << " " << c.texts[3].toStdString();
    }
}

TEST(SensorSheetCurrents, ReadsAFullStopUnderACommaDecimalLocale)
{
    // The locale object has to stay in scope while CheckCurrents runs.
    testsupport::CommaDecimalLocale comma;
    SKIP_WITHOUT_COMMA_LOCALE(comma);
    // A parser that follows the C locale would stop at the full stop and read "20.5" as 20, which
    // the check would then refuse.
    const attached::CurrentCheck check = attached::CheckCurrents({"20.5", "3.9", "21.75", "3.6"});
    EXPECT_EQ(check.failing, -1);
    EXPECT_FLOAT_EQ(check.values[0], 20.5f);
    EXPECT_FLOAT_EQ(check.values[1], 3.9f);
}

TEST(SensorSheetCurrents, WritesFourBigEndianFloats)
{
    const attached::CurrentCheck check = attached::CheckCurrents({"20.5", "3.9", "21.75", "3.6"});
    ASSERT_EQ(check.failing, -1);
    // The adjacent literals join into 16 bytes in the order of the texts: 20.5 is 41A40000 and 3.6
    // is 40666666.
    EXPECT_EQ(attached::CurrentsRequest(check.values), Hex("41A40000" "4079999A" "41AE0000" "40666666"));
    EXPECT_EQ(attached::CurrentsRequest({20.8f, 3.75f, 21.0f, 3.7f}), Hex("41A66666" "40700000" "41A80000" "406CCCCD"));
    // One value that is not finite makes the whole request empty, even with the other three in
    // order.
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY})
        EXPECT_FALSE(attached::CurrentsRequest({20.8f, 3.75f, bad, 3.7f}));
}

TEST(SensorSheetCodes, EachWireByteHasItsTable)
{
    struct Row {
        int byte;
        int rows;
        int code;
        const char* text;
    };
    // Codes are not row numbers: byte 0 has 25 rows, yet 253 is one of its codes. The tests
    // therefore look texts up by code.
    const Row rows[] = {
        {0, 25, 253, "Spcl"},         {1, 6, 4, "Monel"},          {2, 9, 10, "Viton"},
        {3, 6, 0, "None"},            {4, 17, 14, "SSHP"},         {5, 16, 1, "Silicone Oil"},
        {6, 4, 2, "Two Seal"},        {7, 9, 5, "Co-Cr-Ni"},       {8, 16, 12, "Distilled water"},
        {9, 9, 6, "Tantalum"},        {10, 3, 3, "Absolute Pressure"},
    };
    for (const Row& r : rows) {
        const CodeTable table = attached::CodedTable(r.byte);
        EXPECT_EQ(table.count, r.rows) << "byte " << r.byte;
        EXPECT_EQ(table.GetStrByCode(r.code).toStdString(), r.text) << "byte " << r.byte;
    }
    // The wire bytes run from 0 to 10; the first index past them gets an empty table.
    EXPECT_EQ(attached::CodedTable(11).count, 0);
}

TEST(SensorSheetCodes, ListWithoutARowSendsBackTheDevicesCode)
{
    // Stands for the codes last read from the device, one for each wire byte; 99 is 0x63 in the
    // requests below.
    const attached::Codes device{3, 2, 9, 2, 99, 1, 1, 2, 1, 2, 2};
    struct Case {
        std::array<int, 11> chosen;
        const char* request;
    };
    // In the second case byte 0 changes from the device's 3 to the chosen 2, while byte 4 has no
    // choice and goes out as 63.
    const Case cases[] = {
        // Every list has a row: the rows' codes.
        {{1, 4, 13, 0, 5, 3, 2, 6, 12, 8, 3}, "01040d00050302060c0803"},
        // Byte 4's code 99 is in no table, so its list shows no row: 99 goes back, not 0.
        {{2, 2, 9, 2, kNoCode, 1, 1, 2, 1, 2, 2}, "0202090263010102010202"},
        // Nothing chosen anywhere (before any read): what the device gave.
        {{kNoCode, kNoCode, kNoCode, kNoCode, kNoCode, kNoCode, kNoCode, kNoCode, kNoCode, kNoCode, kNoCode},
         "0302090263010102010202"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attached::SensorInfoRequest(c.chosen, device).toHex().toStdString(),
                  std::string(c.request));
}

TEST(SensorSheetRecord, ReadsCurrentsCodesAndSerialNumber)
{
    namespace off = PressureOffset;
    HartDevTable record = HartDevTable::Initial();
    const float currents[] = {20.6f, 3.8f, 22.0f, 3.55f};
    for (int i = 0; i < 4; ++i)
        record.setF32(off::Values + 4 * i, currents[i]);
    // Each code fills a four-byte slot but only its low byte counts: 0xA5A5A501 must be read as 1.
    for (int k = 0; k < 11; ++k)
        record.setU32(off::Slots + 4 * k, 0xA5A5A500u | static_cast<DWORD>(k + 1)); // upper bytes not ours
    // The length of 7 copies the inner NUL and the letters after it, so this proves that reading
    // stops at the NUL.
    record.put(off::Text, "PT\0JUNK", 7);
    attached::AttachedRecord a = attached::ReadAttached(record);
    EXPECT_EQ(a.currents, (attached::Currents{20.6f, 3.8f, 22.0f, 3.55f}));
    EXPECT_EQ(a.codes, (attached::Codes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(a.serialNumber, "PT");

    // A serial number may fill all 16 characters; the zero written after it ends the text without
    // cutting off the last one.
    record.put(off::Text, "0123456789ABCDEF", 16);
    record.setU8(off::Text + 16, 0);
    EXPECT_EQ(attached::ReadAttached(record).serialNumber, "0123456789ABCDEF");
}

TEST(SensorSheetRecord, SerialNumberOnlyForE0B3FromRevisionThree)
{
    struct Case {
        BYTE maker, type, revision;
        bool serial;
    };
    // Maker, type and revision are all decisive: E0 B3 passes from revision 3 on, while A0 B3 and
    // E0 CF fail at the same revision.
    const Case cases[] = {
        {0xE0, 0xB3, 3, true}, {0xE0, 0xB3, 7, true}, {0xE0, 0xB3, 2, false}, {0xE0, 0xCF, 3, false},
        {0xE7, 0x1B, 3, false}, {0xA0, 0xB3, 3, false}, {0x00, 0x00, 0, false},
    };
    for (const Case& c : cases) {
        HartDevTable record = HartDevTable::Initial();
        record.setU8(DevTableOffset::LongAddress, c.maker);
        record.setU8(DevTableOffset::LongAddress + 1, c.type);
        record.setU8(DevTableOffset::DeviceRevision, c.revision);
        EXPECT_EQ(attached::HasSerialNumber(record), c.serial)
            << std::hex << int(c.maker) << " " << int(c.type) << " rev " << int(c.revision);
    }
}

TEST(SensorSheetSerialNumber, ChecksAndRequestBytes)
{
    using attached::SerialCheck;
    struct Case {
        QString kept, entered;
        SerialCheck check;
    };
    // Both sides are trimmed before they are compared, and case counts: "sn1" differs from "SN1"
    // and is accepted although the request turns letters into capitals. Sixteen characters fit,
    // seventeen do not, and an empty entry may replace a kept number.
    const Case cases[] = {
        {"", "abcdefghijklmnop", SerialCheck::Accepted},
        {"", "abcdefghijklmnopq", SerialCheck::TooLong},
        {"SN1", "  SN1 ", SerialCheck::Unchanged},
        {" SN1", "SN1", SerialCheck::Unchanged},
        {"SN1", "sn1", SerialCheck::Accepted},
        {"SN1", "", SerialCheck::Accepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attached::CheckSerialNumber(c.kept, c.entered), c.check) << c.entered.toStdString();

    // The request is the byte 02 and 16 characters, trimmed, in capitals and filled up with zeros:
    // " ab-12 " gives five characters and eleven zeros. The length stays 17 even for an empty
    // text.
    EXPECT_EQ(attached::SerialNumberRequest(" ab-12 "), Hex("02" "41422D3132" "0000000000000000000000"));
    EXPECT_EQ(attached::SerialNumberRequest("abcdefghijklmnop"), Hex("02") + QByteArray("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(attached::SerialNumberRequest("").size(), 17);
}

} // namespace
