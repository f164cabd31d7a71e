// The pressure special commands page's logic: which small-signal texts each build lets through, the
// bytes of its requests, the X-Y table check and what the page shows of a device record.

#include "PTSpecInput.h"
#include "PTSpecTemplate.h"
#include "PTSpecView.h"

#include "fieldlink/LevelPressureOffsets.h"
#include "global/PackedAscii.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <optional>

namespace {

using namespace ptspec;

// Spaces and adjacent literals do not matter to the result: fromHex skips characters that are no
// hex digits, and the compiler joins split literals before the call, so a long request can be
// written in parts.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

TEST(PTSpecInput, SmallSignalTextsEachBuildTakes)
{
    struct Case {
        const char* text;
        std::optional<float> userUnit;
        std::optional<float> display;
    };
    // An empty optional stands for a refused text. The bounds 0 and 0.005 belong to the range,
    // 0.0051 and -0.001 lie just outside it, and blanks around the number are dropped. The "nan"
    // row matters because a plain range test made of two comparisons would let NaN through, every
    // comparison with it being false.
    const Case cases[] = {
        {"0", 0.0f, 0.0f},
        {"0.0", std::nullopt, 0.0f}, // the user-unit build takes a zero only from "0"
        {"0.005", 0.005f, 0.005f},
        {"0.004", 0.004f, 0.004f},
        {" 0.002 ", 0.002f, 0.002f},
        {"5e-3", 0.005f, 0.005f},
        {"0.0051", std::nullopt, std::nullopt},
        {"-0.001", std::nullopt, std::nullopt},
        {"0,004", std::nullopt, std::nullopt}, // a comma is no decimal separator
        {"abc", std::nullopt, std::nullopt}, // no number is never sent as 0
        {"", std::nullopt, std::nullopt},
        {"0.001x", std::nullopt, std::nullopt}, // the whole text must be the number
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Comparing whole optionals keeps a refusal apart from an accepted 0.0f, which is the
        // difference the row "0.0" turns on. The message names the text, since many rows share
        // this one line.
        EXPECT_EQ(SmallSignalInput(Build::UserUnit, QString::fromLatin1(c.text)), c.userUnit) << c.text;
        EXPECT_EQ(SmallSignalInput(Build::Display, QString::fromLatin1(c.text)), c.display) << c.text;
    }
}

TEST(PTSpecInput, UserValuesAreWholeNumbersAndZeroOnlyFromAZeroText)
{
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The second and third rows hold refusals: "0." and "-0" come out as zero without being plain
    // zero texts, and "1e39" is beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"110.5", 110.5f}, {"-0.75", -0.75f}, {"0.5", 0.5f}, {"0", 0.0f}, {"0.000", 0.0f}, {"1e2", 100.0f},
        {"0.", std::nullopt}, {"-0", std::nullopt}, {"110,5", std::nullopt}, {"12abc", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e39", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserValueInput(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(PTSpecInput, RequestBytes)
{
    // Floats travel with the high byte first: 0.005 is 1.28 times 2 to the power -8, which gives
    // 3B A3 D7 0A.
    EXPECT_EQ(SmallSignalRequest(0.005f), Hex("3ba3d70a"));
    EXPECT_EQ(LogoRequest("ABC"), QByteArray("ABC       "));
    EXPECT_EQ(LogoRequest("0123456789XY"), QByteArray("0123456789"));
    // The explicit length 10 is needed. Built from the literal alone, the array would end at the
    // first zero byte and hold "Acme" without its padding.
    EXPECT_EQ(ManufacturerRequest("Acme"), QByteArray("Acme\0\0\0\0\0\0", 10));
    // The unit text is right-aligned in five bytes, unlike the logo, which is padded on its right.
    // A longer text loses its end, so "abcdefg" goes out as "abcde".
    EXPECT_EQ(UnitTextField("ab"), QByteArray("   ab"));
    EXPECT_EQ(UnitTextField("abcdefg"), QByteArray("abcde"));
    EXPECT_EQ(UnitTextField(""), QByteArray("     "));
    // The 15 bytes are class 65 (41), unit 12 (0C), the five text bytes 20 20 20 61 62, then the
    // two floats: 0.0 as four zero bytes and 100.0 as 42 C8 00 00.
    EXPECT_EQ(UserSetupRequest(65, 12, "ab", 0.0f, 100.0f), Hex("410c202020616200000000" "42c80000"));
    // A point request starts with its column, 0 for X or 1 for Y, and the row counted from 0. Row
    // 15 is therefore 0F, followed by -150.0 as C3 16 00 00.
    EXPECT_EQ(TablePointRequest(1, 15, -150.0f), Hex("010fc3160000"));
}

TEST(PTSpecInput, NoRequestCarriesAValueThatIsNoNumber)
{
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        // These builders return no request at all for NaN or an infinity. The user setup is tried
        // with the bad value in either place, so a check of the first float alone would fail here.
        EXPECT_FALSE(SmallSignalRequest(bad));
        EXPECT_FALSE(UserSetupRequest(65, 12, "ab", bad, 100.0f));
        EXPECT_FALSE(UserSetupRequest(65, 12, "ab", 0.0f, bad));
        EXPECT_FALSE(TablePointRequest(0, 3, bad));
    }
}

TEST(PTSpecInput, ManufacturerAndCountChecks)
{
    for (const char* good : {"A", "Acme", "abcdefghij"})
        EXPECT_TRUE(IsManufacturer(QString::fromLatin1(good))) << good;
    // Ten letters pass and eleven do not. The texts are read as UTF-8 so that "Äcme" arrives as
    // one non-ASCII letter and four plain ones; read as Latin-1 it would turn into other
    // characters and test something else.
    for (const char* bad : {"", "abcdefghijk", "Acme1", "Ac me", "Äcme"})
        EXPECT_FALSE(IsManufacturer(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(CountInput("1"), 1);
    EXPECT_EQ(CountInput(" 2 "), 2);
    for (const char* bad : {"0", "3", "-1", "x", "", "1.5"})
        EXPECT_EQ(CountInput(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(PTSpecInput, UserTableCheck)
{
    // A textId of 0 means the table is accepted. emptyX and emptyY give the row whose edit is to
    // be cleared, counted from 0, or -1 for none. In "x_falls" the 0.5 in row 1 is below the 1
    // before it, so emptyX is 1.
    struct Case {
        const char* name;
        QStringList x;
        QStringList y;
        int textId;
        int emptyX;
        int emptyY;
    };
    // Equal neighbours are allowed; a fall is not. A value out of range or an empty text brings
    // its message without naming a row to clear, whereas a text that is no number names its row.
    const Case cases[] = {
        {"bounds_included", {"-150", "0", "150.0"}, {"-150", "1", "150"}, 0, -1, -1},
        {"equal_neighbours", {"1", "1", "2"}, {"0", "0", "0"}, 0, -1, -1},
        {"first_x_beyond", {"-150.001", "0", "1"}, {"0", "1", "2"}, TxtXOutOfRange, -1, -1},
        {"last_x_beyond", {"0", "1", "150.001"}, {"0", "1", "2"}, TxtXOutOfRange, -1, -1},
        {"last_y_beyond", {"0", "1", "2"}, {"0", "1", "151"}, TxtYOutOfRange, -1, -1},
        {"x_falls", {"1", "0.5", "2"}, {"0", "1", "2"}, TxtNotMonotonous, 1, -1},
        {"y_falls", {"0", "1", "2"}, {"0", "2", "1"}, TxtNotMonotonous, -1, 2},
        {"x_empty", {"0", "", "2"}, {"0", "1", "2"}, TxtTableValueInvalid, -1, -1},
        {"x_no_number", {"0", "abc", "2"}, {"0", "1", "2"}, TxtTableValueInvalid, 1, -1},
        {"zero_point_is_no_zero_text", {"0", "0.", "2"}, {"0", "1", "2"}, TxtTableValueInvalid, 1, -1},
        {"y_empty_kept", {"0", "1", "2"}, {"0", "", "2"}, TxtTableValueInvalid, -1, -1},
        {"zero_texts", {"0", "0.00", "2"}, {"0.0", "1", "2"}, 0, -1, -1},
        {"points_with_a_full_stop", {"-0.5", "0.004", "0.5"}, {"-1.25", "0", "110.5"}, 0, -1, -1},
        {"x_nan", {"0", "nan", "2"}, {"0", "1", "2"}, TxtTableValueInvalid, 1, -1},
        {"y_inf", {"0", "1", "2"}, {"0", "inf", "2"}, TxtTableValueInvalid, -1, 1},
        {"x_comma", {"0", "0,5", "2"}, {"0", "1", "2"}, TxtTableValueInvalid, 1, -1},
        {"x_trailing_text", {"0", "1kPa", "2"}, {"0", "1", "2"}, TxtTableValueInvalid, 1, -1},
    };
    for (const Case& c : cases) {
        const TableCheck check = CheckUserTable(c.x, c.y, 3);
        EXPECT_EQ(check.textId, c.textId) << c.name;
        EXPECT_EQ(check.emptyX, c.emptyX) << c.name;
        EXPECT_EQ(check.emptyY, c.emptyY) << c.name;
        if (c.textId == 0) {
            EXPECT_EQ(check.x.size(), 3u) << c.name;
        }
    }
    // Only the points in use count: a fourth, falling point is not looked at.
    EXPECT_EQ(CheckUserTable({"0", "1", "2", "-5"}, {"0", "1", "2", "-5"}, 3).textId, 0);
    const TableCheck two = CheckUserTable({"-1.5", "3"}, {"10", "20"}, 2);
    EXPECT_EQ(two.x, (std::vector<float>{-1.5f, 3.0f}));
    EXPECT_EQ(two.y, (std::vector<float>{10.0f, 20.0f}));
}

// Twelve bytes of packed ASCII hold 16 characters, since four six-bit characters share three
// bytes. The software revision sits in a field of its own, so a test can vary it apart from the
// text.
HartDevTable RecordWithVersion(const char* text, BYTE software)
{
    HartDevTable record = HartDevTable::Initial();
    BYTE packed[12];
    WriteBuffer(packed, text, 12);
    record.put(LevelMeterOffset::ProductBlock, packed, 12);
    record.setU8(DevTableOffset::SoftwareRevision, software);
    return record;
}

TEST(PTSpecView, VersionLine)
{
    const QString sw = "Software Ver:", sensor = "Sensor Ver:", unknown = "Cannot recognize the sensor version.";
    // The revision byte counts tenths: 15 reads 1.5 and 7 reads 0.7. The sensor version is what
    // follows the V. Without a V the unknown text replaces the whole line, while a V with nothing
    // after it leaves the version empty.
    EXPECT_EQ(VersionLine(RecordWithVersion("PCB-V2.31", 15), sw, sensor, unknown),
              "Software Ver:1.5, Sensor Ver:2.31");
    EXPECT_EQ(VersionLine(RecordWithVersion("  SENSOR 1.0", 12), sw, sensor, unknown), unknown);
    EXPECT_EQ(VersionLine(RecordWithVersion("ABCV", 7), sw, sensor, unknown), "Software Ver:0.7, Sensor Ver:");
    // Only the first 12 of the 16 characters count.
    EXPECT_EQ(VersionLine(RecordWithVersion("ABCDEFGHIJKLV1.0", 7), sw, sensor, unknown), unknown);
}

TEST(PTSpecView, RecordFields)
{
    namespace pt = PressureOffset;
    namespace pd = PressureDisplayOffset;
    HartDevTable record = HartDevTable::Initial();
    // The value 5 is chosen to part the builds: it is a valid index in a list of six entries and
    // one past the end in a list of five, so the same record gives 5 in one view and -1 in the
    // other.
    record.setU8(LevelMeterOffset::DisplayType, 5);
    record.setU8(LevelMeterOffset::LocalOperation, 3);
    record.setF32(LevelMeterOffset::SmallSignalCut, 0.002f);
    record.setU8(pt::UserUnitA, 70);
    record.setU8(pt::UserUnitB, 12);
    record.put(pt::UserUnitRaw, "   ab", 5);
    record.setF32(pt::UserUnitSecond, 250.5f);
    record.setU32(pt::PointCount, 4);
    // The X column is a run of four-byte floats, so row 3 starts 12 bytes in. With a point count
    // of 4 that is the last row in use.
    record.setF32(pt::XColumn + 4 * 3, -12.25f);
    record.put(pd::Logo, "ABC       ", 10);
    record.setU8(pd::DecimalDigits, 3);
    record.setU8(pd::Count, 2);

    const SpecialView user = MakeSpecialView(record, Build::UserUnit);
    EXPECT_EQ(user.lcdType, 5) << "User Value is the user-unit build's sixth entry";
    EXPECT_EQ(user.localOperation, -1);
    EXPECT_EQ(user.smallSignal, "0.002000");
    // Class 70 has no row in the class list, yet the view keeps the raw code, so that the page can
    // send it back unchanged.
    EXPECT_EQ(user.classCode, 70);
    EXPECT_EQ(user.unitText, "ab");
    EXPECT_EQ(user.unitName, "kPa");
    EXPECT_EQ(user.eu100, "250.500");
    EXPECT_EQ(user.points, 4);
    EXPECT_EQ(user.x[3], "-12.250");

    const SpecialView display = MakeSpecialView(record, Build::Display);
    EXPECT_EQ(display.lcdType, -1) << "the display build has five entries";
    EXPECT_EQ(display.logo, "ABC");
    EXPECT_EQ(display.decimalDigits, 3);
    EXPECT_EQ(display.count, 2);
}

TEST(PTSpecView, UserUnitClasses)
{
    EXPECT_EQ(UserClassRow(65), 0);
    // Rows cannot be had by subtracting 65 from the class code: 73 would give 8, but its row is 7.
    // Code 0 has a special row with an empty unit list, and a code without a row gives -1.
    EXPECT_EQ(UserClassRow(73), 7);
    EXPECT_EQ(UserClassRow(0), kSpecialClassRow);
    EXPECT_EQ(UserClassRow(70), -1);
    EXPECT_EQ(UserUnitList(0).count, 17);
    EXPECT_EQ(UserUnitList(1).count, 28);
    EXPECT_EQ(UserUnitList(kSpecialClassRow).count, 0);
}

TEST(PTSpecTemplate, Language1049KeepsTheUserUnitTableAndSaveAsDefaultHidden)
{
    const int userUnitOnly[] = {IdUserGroup, IdTableGroup, IdSaveDefault};
    for (bool language1049 : {false, true}) {
        const platform::DialogTemplate& tpl = PTSpecTemplate(Build::UserUnit, language1049);
        EXPECT_EQ(tpl.id, language1049 ? IDD_1049 : IDD);
        QWidget page;
        tpl.setup(&page);
        for (int id : userUnitOnly) {
            ASSERT_NE(platform::FindControl(&page, id), nullptr) << id;
            // isHidden asks about the control itself. The page is never shown here, so isVisible
            // would be false for each control and could not tell the two languages apart.
            EXPECT_EQ(platform::FindControl(&page, id)->isHidden(), language1049) << id;
        }
        // The reads still fill them: the controls exist in both templates.
        EXPECT_NE(platform::FindControl(&page, YEdit(15)), nullptr);
    }
    QWidget display;
    PTSpecTemplate(Build::Display).setup(&display);
    for (int id : kDisplayControls)
        EXPECT_TRUE(platform::FindControl(&display, id)->isHidden()) << id << ": shown for E2E1 and E2E2 only";
}

} // namespace
