// Answers of the level meters, the pressure display build, the pressure transmitters and the
// shared setting commands, fed as bytes through a link core whose registry SpecialRcv set up with
// the library's own parser sets.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartParserSets.h"
#include "fieldlink/LevelMeterResponses.h"
#include "fieldlink/PressureDisplayResponses.h"
#include "fieldlink/PressureTransmitterResponses.h"
#include "fieldlink/PressureUserUnitResponses.h"
#include "fieldlink/SharedSettingResponses.h"

#include "HartSlaveFrames.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace {

using testsupport::Bytes;
using testsupport::HartSlaveFrame;

// Bytes of a record field as the record holds them.
struct Field {
    std::size_t offset;
    Bytes bytes;
};

// High byte first, as HART sends floats: 100.0 is 0x42C80000 and becomes 42 C8 00 00. Shifting the
// bits makes the result independent of the byte order of the machine running the test.
Bytes WireFloat(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}
// The record keeps most floats low byte first, so 2.5, which is 40 20 00 00 on the wire, is
// expected as 00 00 20 40. Fields kept as received are given with their wire bytes instead.
Bytes HostFloat(float f)
{
    Bytes w = WireFloat(f);
    return Bytes(w.rbegin(), w.rend());
}
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// n bytes counting up from first.
Bytes Count(std::size_t n, std::uint8_t first)
{
    // The sum is cut to eight bits, so a long run would continue at 0 after 0xFF. The runs used
    // here stay below that and have no byte twice, which makes a wrong position visible.
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}
// Four answer bytes as a field kept in host order.
Bytes Reversed(const Bytes& b)
{
    return Bytes(b.rbegin(), b.rend());
}

constexpr std::array<BYTE, 5> kAddress{0x9A, 0x06, 0x11, 0x22, 0x33}; // as the record stores it
constexpr BYTE kIndex = 5;
// A byte written with 0xA5 cannot be told from one left alone, so case data has to avoid that
// value where a store is to be proved.
constexpr BYTE kFill = 0xA5; // every byte of the answering record starts so, so that any write shows

// The texts are spelled out in full instead of being taken from ErrCodeText, so a changed wording
// or a wrong id makes the cases fail.
const char* const kNoError = "No Command Specific Errors";
const char* const kDeviceSpecific = "Error: Device Specific Command Error";
const char* const kAccess = "Error: Access Restricted";
const char* const kInvalid = "Error: Invalid Selection";
const char* const kTooFew = "Error: Too Few Data Bytes Received";
const char* const kProtected = "Error: In Write Protect Mode";
const char* const kTooLarge = "Error: Passed Parameter Too Large";
const char* const kBusy = "Error: Device in Busy";

constexpr WORD kDefault = 0;
constexpr WORD kLevel = 0xE0D3;
constexpr WORD kLevelE0D1 = 0xE0D1;
constexpr WORD kDisplay = 0xE2E1;
constexpr WORD kDisplay2 = 0xE2E2;
constexpr WORD kPressure = 0xE0B3;
constexpr WORD kPressure2 = 0xE0CF;
constexpr WORD kPressure3 = 0xE71B;
constexpr WORD kKw5530 = 0xD5B6;

// after equals before except in the fields, which hold exactly their bytes.
::testing::AssertionResult OnlyFieldsChanged(const Bytes& before, const Bytes& after, const std::vector<Field>& fields)
{
    // -1 marks a byte that must keep its old value; it lies outside 0 to 255, so no expected byte
    // can be mistaken for it. The list is as long as the record.
    std::vector<int> expected(before.size(), -1);
    for (const Field& f : fields) {
        // at() throws when a field would run past the end of the record, so a mistyped offset
        // fails the case instead of writing outside the list. Where two fields overlap, the later
        // one counts.
        for (std::size_t i = 0; i < f.bytes.size(); ++i)
            expected.at(f.offset + i) = f.bytes[i];
    }
    // The first differing byte ends the comparison, and its offset goes into the message. This
    // catches a missing store and a stray write alike.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int want = expected[i] >= 0 ? expected[i] : before[i];
        if (after[i] != want)
            return ::testing::AssertionFailure() << "byte " << i << " is " << int(after[i]) << ", expected " << want;
    }
    return ::testing::AssertionSuccess();
}

class LevelPressureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default set has to be entered before any answer, as tests such as the one with
        // command 15 feed answers without calling Select.
        core.SpecialRcv(0, 0, 0);
        core.WithRecords([](HartDevTables& r) {
            // The fill covers the whole record, the address included, so the address has to be put
            // in afterwards. Without it the record would not match the device that answers.
            r[kIndex].fill(kFill);
            r[kIndex].put(DevTableOffset::LongAddress, kAddress.data(), kAddress.size());
            return 0;
        });
        core.SetCurrentIndex(kIndex);
    }

    // Device enters the default set, then the type's own.
    void Select(WORD type, WORD revision = 1)
    {
        // Several tests change types in a loop on one core. Entering the default set first gives
        // every type the same start, so commands its own set does not list have the default parser
        // and not one of the type before. For type 0 the second call enters the default set again.
        core.SpecialRcv(0, 0, 0);
        core.SpecialRcv(type, revision, 0);
    }
    HartRspParser ParserOf(WORD type, WORD revision, WORD command)
    {
        // Changes the core's registry as a side effect and returns the function pointer found
        // there, or nullptr where the set has no row, as for 241 in the default set.
        Select(type, revision);
        return core.Registry().Find(command);
    }

    void Preset(const std::vector<Field>& fields)
    {
        core.WithRecords([&](HartDevTables& r) {
            for (const Field& f : fields)
                r[kIndex].put(f.offset, f.bytes.data(), f.bytes.size());
            return 0;
        });
    }

    // The request goes out as the send path builds it; the device answers it.
    void Answer(WORD command, BYTE rsp, const Bytes& data)
    {
        // A failed assertion leaves this helper but not the calling test, and lastReply then still
        // holds the previous answer.
        HartTxFrame frame;
        ASSERT_TRUE(core.PrepareRequest(command, kIndex, nullptr, 0, frame));
        // The steps follow a real exchange: the request is prepared, marked as written, answered
        // and ended. EndRequest comes last because its reply carries the text id that Text() turns
        // into words.
        core.MarkWritten(HartLinkCore::WallClock::now(), HartLinkCore::WallClock::now());
        // rsp is the response code and the second status byte is 0. The command is cut to eight
        // bits, which holds for the numbers in this file; 523 would go out as 11.
        const Bytes bytes =
            HartSlaveFrame::LongAck(kAddress, static_cast<std::uint8_t>(command)).Status(rsp, 0).Data(data).bytes();
        core.Feed(bytes.data(), bytes.size());
        lastReply = core.EndRequest();
    }
    // The same data in a burst frame, which goes to the current device's record.
    // A burst frame of a device no record holds.
    void Burst(WORD command, const Bytes& data)
    {
        std::array<BYTE, 5> other = kAddress;
        // A single changed byte, 0x44 for 0x33, is enough for the address to match no record.
        other[4] = 0x44;
        const Bytes bytes = HartSlaveFrame::Burst(other, static_cast<std::uint8_t>(command)).Data(data).bytes();
        core.Feed(bytes.data(), bytes.size());
    }

    Bytes Record(BYTE index) const
    {
        // CopyDevTable gets a pointer without a length, so the buffer has to have the full record
        // size before the call.
        Bytes out(kHartDevTableSize);
        core.CopyDevTable(index, out.data());
        return out;
    }
    std::vector<Bytes> AllRecords() const
    {
        std::vector<Bytes> out;
        // A BYTE counter needs kHartDevTableCount to stay at 255 or less: with 256 it would wrap
        // to 0 and the loop would not end.
        for (BYTE i = 0; i < kHartDevTableCount; ++i)
            out.push_back(Record(i));
        return out;
    }
    std::string Text() const
    {
        // Takes the id from the last reply and turns the text into plain characters, so that it
        // can be compared with the constants above. A character outside ASCII becomes '?'.
        const QString text = ErrCodeText(lastReply.textId);
        std::string out;
        for (QChar c : text)
            out.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
        return out;
    }

    HartLinkCore core{FieldlinkParserCatalog()};
    HartReply lastReply;
};

// One answer to a device of the given type: the record fields it writes (nothing else changes, in
// no record) and the response text it leaves.
struct AnswerCase {
    // Becomes part of the test's name through CaseName, so it must be unique within its suite and
    // made of letters, digits and underscores.
    const char* name;
    WORD type;
    WORD command;
    BYTE rsp;
    Bytes data;
    // An empty list demands that the whole record stays as it was.
    std::vector<Field> stored;
    const char* text;
};

std::string CaseName(const ::testing::TestParamInfo<AnswerCase>& info)
{
    return info.param.name;
}

class AnswerTableTest : public LevelPressureTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTableTest, StoresItsFields)
{
    const AnswerCase& c = GetParam();
    // The type is selected before the snapshot, so anything that entering a set might change in a
    // record is not counted as a store of the answer.
    Select(c.type);
    const std::vector<Bytes> before = AllRecords();

    Answer(c.command, c.rsp, c.data);

    const std::vector<Bytes> after = AllRecords();
    // The other records are compared in full, because a parser that writes through a wrong index
    // would leave record 5 looking right.
    for (BYTE i = 0; i < kHartDevTableCount; ++i) {
        if (i != kIndex)
            EXPECT_EQ(after[i], before[i]) << "record " << int(i) << " changed";
    }
    EXPECT_TRUE(OnlyFieldsChanged(before[kIndex], after[kIndex], c.stored));
    // The text is checked in every case, also where nothing is stored: a wrong length is silently
    // ignored with "No Command Specific Errors", whereas an error code must give its own text.
    EXPECT_EQ(Text(), c.text);
}



// ---- level meters 0xE0D3 and 0xE0D1 ----

const Bytes kCalibration{1, 0, 0x12, 0x34, 0x56, 0x78, 0x9A};
// Stored at 1504 to 1519 by sub-command 1 of 201. Its second half, 0x48 to 0x4F, covers 1512 to
// 1519, where command 184 keeps its two point values, so whichever answer came last is what those
// bytes hold.
const Bytes kTable = Count(16, 0x40);
// Two values in wire order: the first goes to 1492 and the second to 1496. With six bytes the
// second is incomplete and is left out.
const Bytes kLimits = Count(8, 0x20);

// In 184, byte 1 picks the place of the value, 1512 + 4 * point. Bytes 2 and 3 go to 1486 and
// bytes 3 to 6 to the value, so 0x34 appears in both. Code 8 still stores, being a warning, while
// 2, 5, 6, 7 and 16 do not. In 203 the selector is kept at 1489 even when it is neither 0 nor 1
// and no value follows from it.
INSTANTIATE_TEST_SUITE_P(
    LevelMeter, AnswerTableTest,
    ::testing::Values(
        AnswerCase{"cmd184_point0", kLevel, 184, 0, kCalibration,
                  {{1484, {1}}, {1485, {0}}, {1486, {0x12, 0x34}}, {1512, {0x34, 0x56, 0x78, 0x9A}}}, kNoError},
        AnswerCase{"cmd184_point1", kLevel, 184, 0, {1, 1, 0x12, 0x34, 0x56, 0x78, 0x9A},
                  {{1484, {1}}, {1485, {1}}, {1486, {0x12, 0x34}}, {1516, {0x34, 0x56, 0x78, 0x9A}}}, kNoError},
        AnswerCase{"cmd184_short_keeps_unsent_value", kLevel, 184, 0, {1, 0, 0x12, 0x34},
                  {{1484, {1}}, {1485, {0}}, {1486, {0x12, 0x34}}}, kNoError},
        AnswerCase{"cmd184_error5", kLevel, 184, 5, kCalibration, {}, kTooFew},
        AnswerCase{"cmd184_error7", kLevel, 184, 7, kCalibration, {}, kProtected},
        AnswerCase{"cmd184_refused6_not_stored", kLevel, 184, 6, kCalibration, {}, kDeviceSpecific},
        AnswerCase{"cmd184_refused2_not_stored", kLevel, 184, 2, kCalibration, {}, kInvalid},
        AnswerCase{"cmd184_refused16_not_stored", kLevel, 184, 16, kCalibration, {}, kAccess},
        AnswerCase{"cmd184_warning8_stores", kLevel, 184, 8, kCalibration,
                  {{1484, {1}}, {1485, {0}}, {1486, {0x12, 0x34}}, {1512, {0x34, 0x56, 0x78, 0x9A}}}, kNoError},
        AnswerCase{"cmd188_block13", kLevel, 188, 0, Join({{0x55}, Count(12, 0x10)}), {{1524, Count(12, 0x10)}},
                  kNoError},
        AnswerCase{"cmd188_product_type", kLevel, 188, 0, {0xF9, 0x12, 0x34}, {{2425, {0x34, 0x12}}}, kNoError},
        AnswerCase{"cmd188_wrong_marker", kLevel, 188, 0, {0xF8, 0x12, 0x34}, {}, kNoError},
        AnswerCase{"cmd188_count12", kLevel, 188, 0, Count(12, 1), {}, kNoError},
        AnswerCase{"cmd188_error2", kLevel, 188, 2, {0xF9, 0x12, 0x34}, {}, kInvalid},
        AnswerCase{"cmd191_maker_entry", kLevel, 191, 0, {7}, {{1488, {7}}}, kNoError},
        AnswerCase{"cmd201_sub1_table", kLevel, 201, 0, Join({{1}, kTable}), {{1504, kTable}}, kNoError},
        AnswerCase{"cmd201_sub1_short", kLevel, 201, 0, Join({{1}, Count(12, 0x40)}), {}, kNoError},
        AnswerCase{"cmd201_sub2_entry", kLevel, 201, 0, {2, 7}, {{1488, {7}}}, kNoError},
        AnswerCase{"cmd201_sub3_nothing", kLevel, 201, 0, {3, 7}, {}, kNoError},
        AnswerCase{"cmd201_error6", kLevel, 201, 6, {2, 7}, {}, kDeviceSpecific},
        AnswerCase{"cmd201_refused7_not_stored", kLevel, 201, 7, {2, 7}, {}, kProtected},
        AnswerCase{"cmd202_limits", kLevel, 202, 0, kLimits,
                  {{1492, Count(4, 0x20)}, {1496, Count(4, 0x24)}}, kNoError},
        AnswerCase{"cmd202_short_high_only", kLevel, 202, 0, Count(6, 0x20), {{1492, Count(4, 0x20)}}, kNoError},
        AnswerCase{"cmd203_low", kLevel, 203, 0, {0, 1, 2, 3, 4}, {{1489, {0}}, {1496, {1, 2, 3, 4}}}, kNoError},
        AnswerCase{"cmd203_high", kLevel, 203, 0, {1, 1, 2, 3, 4}, {{1489, {1}}, {1492, {1, 2, 3, 4}}}, kNoError},
        AnswerCase{"cmd203_other_selector", kLevel, 203, 0, {2, 1, 2, 3, 4}, {{1489, {2}}}, kNoError},
        AnswerCase{"cmd203_error16", kLevel, 203, 16, {0, 1, 2, 3, 4}, {}, kAccess},
        AnswerCase{"cmd206_period", kLevel, 206, 0, {0x01, 0x2C}, {{1500, {0x01, 0x2C}}}, kNoError},
        AnswerCase{"cmd207_period", kLevel, 207, 0, {0x00, 0x64}, {{1500, {0x00, 0x64}}}, kNoError},
        AnswerCase{"cmd207_one_byte", kLevel, 207, 0, {0x00}, {}, kNoError},
        AnswerCase{"cmd208_text_only", kLevel, 208, 0, Count(4, 1), {}, kNoError},
        AnswerCase{"cmd208_error7", kLevel, 208, 7, {}, {}, kProtected},
        AnswerCase{"e0d1_cmd201_sub1", kLevelE0D1, 201, 0, Join({{1, 0xAA, 0xBB, 3, 4}, WireFloat(2.5f)}),
                  {{420, {3}}, {64, {4}}, {424, HostFloat(2.5f)}}, kNoError},
        AnswerCase{"e0d1_cmd201_sub2_nothing", kLevelE0D1, 201, 0, Join({{2, 0xAA, 0xBB, 3, 4}, WireFloat(2.5f)}),
                  {}, kNoError},
        AnswerCase{"e0d1_cmd201_error16", kLevelE0D1, 201, 16, Join({{1, 0, 0, 3, 4}, WireFloat(2.5f)}), {},
                  kAccess}),
    CaseName);

// ---- pressure display build 0xE2E1, 0xE2E2 ----

const Bytes kLogo{'A', 'C', 'M', 'E', ' ', 'P', 'T', ' ', ' ', ' '};

// The logo needs its full ten bytes, whereas 201 and 204 store as many fields as have arrived.
// Sub-command 1 of 203 and the second byte of 204 go through the same mapping before they reach
// 1568: 3 becomes 2, 10 becomes 1, and 2 or 4 becomes 0. In 201, sub-command 0 keeps its values in
// wire order, but the float of sub-command 17 is turned round.
INSTANTIATE_TEST_SUITE_P(
    PressureDisplay, AnswerTableTest,
    ::testing::Values(
        AnswerCase{"cmd138_logo", kDisplay, 138, 0, kLogo, {{1576, kLogo}}, kNoError},
        AnswerCase{"cmd138_short", kDisplay, 138, 0, Bytes(kLogo.begin(), kLogo.begin() + 9), {}, kNoError},
        AnswerCase{"cmd138_error5", kDisplay2, 138, 5, kLogo, {}, kTooFew},
        AnswerCase{"cmd139_digits", kDisplay, 139, 0, {0x01, 0x03}, {{1586, {3}}}, kNoError},
        AnswerCase{"cmd139_one_byte", kDisplay, 139, 0, {0x01}, {}, kNoError},
        AnswerCase{"cmd139_refused2_not_stored", kDisplay, 139, 2, {0x01, 0x03}, {}, kInvalid},
        AnswerCase{"cmd201_sub0", kDisplay, 201, 0, Join({{0, 9}, Count(8, 0x60)}),
                  {{1552, {9}}, {1556, Count(4, 0x60)}, {1560, Count(4, 0x64)}}, kNoError},
        AnswerCase{"cmd201_sub0_short", kDisplay2, 201, 0, Join({{0, 9}, Count(4, 0x60)}),
                  {{1552, {9}}, {1556, Count(4, 0x60)}}, kNoError},
        AnswerCase{"cmd201_sub17_maker_form", kDisplay, 201, 0, Join({{17, 1, 2, 3, 4, 5}, WireFloat(2.5f)}),
                   {{788, {1}}, {789, {2}}, {420, {3}}, {791, {4}}, {64, {5}}, {424, HostFloat(2.5f)}}, kNoError},
        AnswerCase{"cmd201_sub19_maker_form", kDisplay2, 201, 0, {19, 6}, {{421, {6}}}, kNoError},
        AnswerCase{"cmd201_sub20_nothing", kDisplay, 201, 0, Join({{20, 1, 2, 3, 4, 5}, WireFloat(2.5f)}), {},
                   kNoError},
        AnswerCase{"cmd201_sub0_error6", kDisplay, 201, 6, Join({{0, 9}, Count(8, 0x60)}), {}, kDeviceSpecific},
        AnswerCase{"cmd203_sub0", kDisplay, 203, 0, {0, 9}, {{1572, {9}}}, kNoError},
        AnswerCase{"cmd203_sub1_maps_3", kDisplay, 203, 0, {1, 3}, {{1568, {2}}}, kNoError},
        AnswerCase{"cmd203_sub1_maps_10", kDisplay, 203, 0, {1, 10}, {{1568, {1}}}, kNoError},
        AnswerCase{"cmd203_sub1_maps_2", kDisplay, 203, 0, {1, 2}, {{1568, {0}}}, kNoError},
        AnswerCase{"cmd203_sub1_maps_other", kDisplay, 203, 0, {1, 4}, {{1568, {0}}}, kNoError},
        AnswerCase{"cmd203_sub2", kDisplay, 203, 0, {2, 7}, {{1564, {7}}}, kNoError},
        AnswerCase{"cmd203_sub3_nothing", kDisplay, 203, 0, {3, 7}, {}, kNoError},
        AnswerCase{"cmd204_all", kDisplay, 204, 0, {5, 10, 7}, {{1572, {5}}, {1568, {1}}, {1564, {7}}}, kNoError},
        AnswerCase{"cmd204_unmapped", kDisplay, 204, 0, {5, 4, 7}, {{1572, {5}}, {1568, {0}}, {1564, {7}}}, kNoError},
        AnswerCase{"cmd204_short", kDisplay2, 204, 0, {5, 3}, {{1572, {5}}, {1568, {2}}}, kNoError},
        AnswerCase{"cmd204_error7", kDisplay, 204, 7, {5, 10, 7}, {}, kProtected},
        AnswerCase{"cmd207_count", kDisplay, 207, 0, {1}, {{1592, {1}}}, kNoError},
        AnswerCase{"cmd207_refused32_not_stored", kDisplay, 207, 32, {1}, {}, kBusy}),
    CaseName);

// ---- pressure transmitters: user unit and X-Y table ----

const Bytes kSetup = Join({{4, 5}, {0xA1, 0xA2, 0xA3, 0xA4}, {6}, WireFloat(10.0f), WireFloat(-3.0f)});
// Follows the 15 bytes of kSetup: positions 0, 1 and 6 are single bytes, 2 to 5 stay in wire
// order, and the floats at 7 and 11 are turned round. Command 132 sends one unit byte first, which
// shifts them all by one and adds the write at 1600.
const std::vector<Field> kSetupAt{{1604, {4}}, {1608, {5}}, {1612, {0xA1, 0xA2, 0xA3, 0xA4}}, {1616, {6}},
                                  {1620, HostFloat(10.0f)}, {1624, HostFloat(-3.0f)}};
// 100.0 is 42 C8 00 00. With the column and the index in front it makes the six bytes a table
// point needs; the row with five bytes stores nothing.
const Bytes kPoint = WireFloat(100.0f);

// The table has 16 rows per column. X starts at 1632 and Y at 1696, so X of row 3 is 1632 + 12 =
// 1644 and Y of row 15 is 1696 + 60 = 1756. The limit on the index matters: X of row 16 would land
// on Y of row 0, and Y of row 16 on 1760, where the values of command 138 begin.
INSTANTIATE_TEST_SUITE_P(
    PressureUserUnit, AnswerTableTest,
    ::testing::Values(
        AnswerCase{"cmd130_unit", kPressure, 130, 0, {7}, {{1600, {7}}}, kNoError},
        AnswerCase{"cmd131_setup", kPressure, 131, 0, kSetup, kSetupAt, kNoError},
        AnswerCase{"cmd131_short_keeps_second_value", kPressure2, 131, 0, Bytes(kSetup.begin(), kSetup.begin() + 11),
                  {{1604, {4}}, {1608, {5}}, {1612, {0xA1, 0xA2, 0xA3, 0xA4}}, {1616, {6}}, {1620, HostFloat(10.0f)}},
                  kNoError},
        AnswerCase{"cmd132_unit_and_setup", kPressure3, 132, 0, Join({{7}, kSetup}),
                  [] { auto f = kSetupAt; f.push_back({1600, {7}}); return f; }(), kNoError},
        AnswerCase{"cmd133_user_value", kPressure, 133, 0, {0x3F, 0x80, 0x00, 0x00}, {{1596, HostFloat(1.0f)}},
                  kNoError},
        AnswerCase{"cmd133_error6", kPressure, 133, 6, {0x3F, 0x80, 0x00, 0x00}, {}, kDeviceSpecific},
        AnswerCase{"cmd134_x3", kPressure, 134, 0, Join({{0, 3}, kPoint}), {{1644, HostFloat(100.0f)}}, kNoError},
        AnswerCase{"cmd134_y3", kPressure, 134, 0, Join({{1, 3}, kPoint}), {{1708, HostFloat(100.0f)}}, kNoError},
        AnswerCase{"cmd135_x0", kPressure2, 135, 0, Join({{0, 0}, kPoint}), {{1632, HostFloat(100.0f)}}, kNoError},
        AnswerCase{"cmd135_y15_last_row", kPressure, 135, 0, Join({{1, 15}, kPoint}), {{1756, HostFloat(100.0f)}},
                  kNoError},
        AnswerCase{"cmd135_column2_nothing", kPressure, 135, 0, Join({{2, 3}, kPoint}), {}, kNoError},
        AnswerCase{"cmd134_index16_nothing", kPressure, 134, 0, Join({{0, 16}, kPoint}), {}, kNoError},
        AnswerCase{"cmd135_index255_nothing", kPressure, 135, 0, Join({{1, 255}, kPoint}), {}, kNoError},
        AnswerCase{"cmd134_short_nothing", kPressure, 134, 0, {0, 3, 0x42, 0xC8, 0x00}, {}, kNoError},
        AnswerCase{"cmd134_error2", kPressure, 134, 2, Join({{0, 3}, kPoint}), {}, kInvalid},
        AnswerCase{"cmd134_refused3_not_stored", kPressure, 134, 3, Join({{0, 3}, kPoint}), {}, kTooLarge}),
    CaseName);

// ---- pressure transmitters: device-specific commands ----

const Bytes kText{'P', 'R', 'E', 'S', 'S', 'U', 'R', 'E', ' ', 'X', 'M', 'T', 'R', ' ', '0', '1'};
// Four values of four bytes. Command 138 takes them from position 0, and sub-command 0 of 223 from
// position 2, behind the selector and a single byte.
const Bytes kValues = Count(16, 0x10);
const Bytes kBlockA = Count(11, 0x50);
// The order in the record is not that of the answer: the last byte, 0x5A, goes to 2309, between
// the first byte and the rest. The gap at 2310 belongs to sub-command 0 of 223, which puts its
// single byte there. Bytes 1 to 8 stay in wire order.
const std::vector<Field> kBlockAAt{{2308, {0x50}}, {2311, Count(8, 0x51)}, {2319, {0x59}}, {2309, {0x5A}}};

// The text of 128 starts at position 1, and a zero is written behind its 16 characters at 1888.
// The count of 136 and 137 is limited to 16, the rows of the X-Y table, so 200 is stored as 16.
// Commands 139 and 141 write the low byte of every fourth offset from 1776 on and leave the three
// bytes between alone. The blocks of 223 need their exact lengths: 18, 12 and 21 bytes with the
// selector.
INSTANTIATE_TEST_SUITE_P(
    PressureTransmitter, AnswerTableTest,
    ::testing::Values(
        AnswerCase{"cmd128_text", kPressure, 128, 0, Join({{0x99}, kText}), {{1872, kText}, {1888, {0}}}, kNoError},
        AnswerCase{"cmd128_short_nothing", kPressure, 128, 0, Join({{0x99}, Count(10, 'A')}), {}, kNoError},
        AnswerCase{"cmd128_warning8_stores", kPressure, 128, 8, Join({{0x99}, kText}),
                  {{1872, kText}, {1888, {0}}}, kNoError},
        AnswerCase{"cmd128_error16", kPressure, 128, 16, Join({{0x99}, kText}), {}, kAccess},
        AnswerCase{"cmd136_limited_to_16", kPressure, 136, 0, {200}, {{1628, {16, 0, 0, 0}}}, kNoError},
        AnswerCase{"cmd137_points", kPressure2, 137, 0, {9}, {{1628, {9, 0, 0, 0}}}, kNoError},
        AnswerCase{"cmd137_sixteen", kPressure, 137, 0, {16}, {{1628, {16, 0, 0, 0}}}, kNoError},
        AnswerCase{"cmd136_empty_nothing", kPressure, 136, 0, {}, {}, kNoError},
        AnswerCase{"cmd138_values", kPressure, 138, 0, kValues,
                  {{1760, Reversed(Count(4, 0x10))}, {1764, Reversed(Count(4, 0x14))}, {1768, Reversed(Count(4, 0x18))},
                   {1772, Reversed(Count(4, 0x1C))}}, kNoError},
        AnswerCase{"cmd140_short_two_values", kPressure3, 140, 0, Count(9, 0x10),
                  {{1760, Reversed(Count(4, 0x10))}, {1764, Reversed(Count(4, 0x14))}}, kNoError},
        AnswerCase{"cmd139_low_bytes", kPressure, 139, 0, Count(11, 1),
                  {{1776, {1}}, {1780, {2}}, {1784, {3}}, {1788, {4}}, {1792, {5}}, {1796, {6}}, {1800, {7}},
                   {1804, {8}}, {1808, {9}}, {1812, {10}}, {1816, {11}}}, kNoError},
        AnswerCase{"cmd141_short", kPressure, 141, 0, Count(2, 1), {{1776, {1}}, {1780, {2}}}, kNoError},
        AnswerCase{"cmd141_error7", kPressure, 141, 7, Count(11, 1), {}, kProtected},
        AnswerCase{"cmd222_block_a", kPressure, 222, 0, kBlockA, kBlockAAt, kNoError},
        AnswerCase{"cmd222_count10", kPressure, 222, 0, Count(10, 0x50), {}, kNoError},
        AnswerCase{"cmd222_count12", kPressure, 222, 0, Count(12, 0x50), {}, kNoError},
        AnswerCase{"cmd222_error6", kPressure, 222, 6, kBlockA, {}, kDeviceSpecific},
        AnswerCase{"cmd223_sub0_block_b", kPressure, 223, 0, Join({{0, 0x77}, kValues}),
                  {{2310, {0x77}}, {2320, Reversed(Count(4, 0x10))}, {2324, Reversed(Count(4, 0x14))},
                   {2328, Reversed(Count(4, 0x18))}, {2332, Reversed(Count(4, 0x1C))}}, kNoError},
        AnswerCase{"cmd223_sub0_count17", kPressure, 223, 0, Join({{0, 0x77}, Count(15, 0x10)}), {}, kNoError},
        AnswerCase{"cmd223_sub1_block_a", kPressure, 223, 0, Join({{1}, kBlockA}), kBlockAAt, kNoError},
        AnswerCase{"cmd223_sub1_count11", kPressure, 223, 0, Join({{1}, Count(10, 0x50)}), {}, kNoError},
        AnswerCase{"cmd223_sub2_block_c", kPressure2, 223, 0, Join({{2}, Count(20, 0x30)}),
                  {{2336, Reversed(Count(4, 0x30))}, {2340, Reversed(Count(4, 0x34))}, {2344, Reversed(Count(4, 0x38))},
                   {2348, Reversed(Count(4, 0x3C))}, {2352, Reversed(Count(4, 0x40))}}, kNoError},
        AnswerCase{"cmd223_sub2_count20", kPressure, 223, 0, Join({{2}, Count(19, 0x30)}), {}, kNoError},
        AnswerCase{"cmd223_sub1_error6", kPressure, 223, 6, Join({{1}, kBlockA}), {}, kDeviceSpecific},
        AnswerCase{"cmd223_sub3_error6_keeps_text", kPressure, 223, 6, Join({{3}, kBlockA}), {}, kNoError},
        AnswerCase{"cmd223_empty_error6", kPressure, 223, 6, {}, {}, kDeviceSpecific}),
    CaseName);

// ---- shared 213 to 224 and 241: the default set (type 0) and the KW5530 family ----

const Bytes kPair = Join({WireFloat(5.0f), WireFloat(-2.0f)});
// Both values are turned round. Eight bytes are the pair, and five bytes led by 0 are one value:
// 219 puts it at 1848, 220 at 1852.
const std::vector<Field> kPairAt{{1848, HostFloat(5.0f)}, {1852, HostFloat(-2.0f)}};

// Length decides before content: in an eight-byte answer the first byte is part of a float, so
// 0xC0 of -5.0 is not taken for a selector. Command 217 takes one byte and nothing else, while 218
// and 241 also take a 0 followed by the setting. The three values of 224 go to 1820, 1824 and
// 1832, leaving 1828 to 1831 untouched. Command 221 keeps the no-error text even with code 6.
INSTANTIATE_TEST_SUITE_P(
    SharedSetting, AnswerTableTest,
    ::testing::Values(
        AnswerCase{"cmd213_values", kKw5530, 213, 0, kPair, {{2400, HostFloat(5.0f)}, {2404, HostFloat(-2.0f)}},
                  kNoError},
        AnswerCase{"cmd214_short_first_only", kKw5530, 214, 0, Join({WireFloat(5.0f), {1, 2}}),
                  {{2400, HostFloat(5.0f)}}, kNoError},
        AnswerCase{"cmd213_error7", kKw5530, 213, 7, kPair, {}, kProtected},
        AnswerCase{"cmd217_setting", kDefault, 217, 0, {3}, {{1844, {3}}}, kNoError},
        AnswerCase{"cmd217_count2_nothing", kDefault, 217, 0, {0, 3}, {}, kNoError},
        AnswerCase{"cmd217_error16", kDefault, 217, 16, {3}, {}, kAccess},
        AnswerCase{"cmd218_plain", kDefault, 218, 0, {4}, {{1844, {4}}}, kNoError},
        AnswerCase{"cmd218_selector0", kDefault, 218, 0, {0, 7}, {{1844, {7}}}, kNoError},
        AnswerCase{"cmd218_selector1_nothing", kDefault, 218, 0, {1, 7}, {}, kNoError},
        AnswerCase{"cmd218_empty_nothing", kDefault, 218, 0, {}, {}, kNoError},
        AnswerCase{"cmd241_selector0", kKw5530, 241, 0, {0, 9}, {{1844, {9}}}, kNoError},
        AnswerCase{"cmd241_refused4_not_stored", kKw5530, 241, 4, {5}, {}, "Error: Passed Parameter Too Small"},
        AnswerCase{"cmd219_pair", kDefault, 219, 0, kPair, kPairAt, kNoError},
        AnswerCase{"cmd219_pair_any_first_byte", kKw5530, 219, 0, Join({WireFloat(-5.0f), WireFloat(2.0f)}),
                  {{1848, HostFloat(-5.0f)}, {1852, HostFloat(2.0f)}}, kNoError},
        AnswerCase{"cmd219_selector0", kDefault, 219, 0, {0x00, 0x40, 0xA0, 0x00, 0x00},
                  {{1848, HostFloat(5.0f)}}, kNoError},
        AnswerCase{"cmd219_selector1_nothing", kDefault, 219, 0, {0x01, 0x40, 0xA0, 0x00, 0x00}, {}, kNoError},
        AnswerCase{"cmd219_selector0_short", kDefault, 219, 0, {0x00, 0x40, 0xA0, 0x00}, {}, kNoError},
        AnswerCase{"cmd220_pair", kKw5530, 220, 0, kPair, kPairAt, kNoError},
        AnswerCase{"cmd220_selector0", kDefault, 220, 0, {0x00, 0x40, 0xA0, 0x00, 0x00},
                  {{1852, HostFloat(5.0f)}}, kNoError},
        AnswerCase{"cmd220_error2", kDefault, 220, 2, kPair, {}, kInvalid},
        AnswerCase{"cmd221_error6_keeps_text", kDefault, 221, 6, {1, 2}, {}, kNoError},
        AnswerCase{"cmd222_default_nothing", kDefault, 222, 0, Count(11, 0x50), {}, kNoError},
        AnswerCase{"cmd224_values", kDefault, 224, 0, Join({WireFloat(1.0f), WireFloat(2.0f), WireFloat(3.0f)}),
                  {{1820, HostFloat(1.0f)}, {1824, HostFloat(2.0f)}, {1832, HostFloat(3.0f)}}, kNoError},
        AnswerCase{"cmd224_count11_nothing", kDefault, 224, 0, Count(11, 1), {}, kNoError},
        AnswerCase{"cmd224_error5", kDefault, 224, 5, Count(12, 1), {}, kTooFew}),
    CaseName);

// Byte 1844 holds both the PV alarm selection of command 15 and the setting byte of 217, 218 and
// 241: whichever answer came last.
TEST_F(LevelPressureTest, SettingByteSharesItsPlaceWithTheAlarmSelectionCopy)
{
    // Seventeen bytes: the alarm selection 0xFA, two codes, three floats and two more bytes.
    // Command 15 is answered under the default set that SetUp entered.
    const Bytes info = Join({{0xFA, 1, 7}, WireFloat(100.0f), WireFloat(0.0f), WireFloat(0.5f), {0, 0}});
    Answer(15, 0, info);
    EXPECT_EQ(Record(kIndex)[1844], 0xFA);
    EXPECT_EQ(Record(kIndex)[148], 0xFA);
    Answer(218, 0, {0, 3});
    // The 3 replaces just the copy at 1844, so code that needs the alarm selection has to read
    // 148.
    EXPECT_EQ(Record(kIndex)[1844], 3);
    EXPECT_EQ(Record(kIndex)[148], 0xFA); // the alarm selection itself is not the setting
    Answer(15, 0, info);
    // The repeated answer proves that the copy is written each time and not just when it was still
    // empty.
    EXPECT_EQ(Record(kIndex)[1844], 0xFA);
}

// An answer from a device no record holds is stored nowhere, whatever the command.
TEST_F(LevelPressureTest, AnswersFromAnotherDeviceStoreNothing)
{
    // The data is of the kind that does store when it comes from the right device, so an unchanged
    // record is due to the address and not to a wrong length.
    const struct {
        WORD type;
        WORD command;
        Bytes data;
    } answers[] = {
        {kLevel, 184, kCalibration}, {kLevel, 188, {0xF9, 1, 2}}, {kLevel, 201, {2, 7}}, {kLevel, 202, kLimits},
        {kLevel, 203, {0, 1, 2, 3, 4}}, {kLevel, 206, {1, 2}}, {kLevelE0D1, 201, Count(9, 1)},
        {kDisplay, 138, kLogo}, {kDisplay, 139, {1, 3}}, {kDisplay, 201, Count(10, 0)}, {kDisplay, 203, {0, 1}},
        {kDisplay, 204, {5, 10, 7}}, {kDisplay, 207, {1}}, {kPressure, 130, {1}}, {kPressure, 131, kSetup},
        {kPressure, 133, kPoint}, {kPressure, 134, Join({{0, 3}, kPoint})}, {kPressure, 128, Count(17, 0x41)},
        {kPressure, 136, {3}}, {kPressure, 138, kValues}, {kPressure, 139, Count(11, 1)}, {kPressure, 222, kBlockA},
        {kPressure, 223, Join({{1}, kBlockA})}, {kKw5530, 213, kPair}, {kDefault, 217, {1}}, {kDefault, 219, kPair},
        {kDefault, 224, Count(12, 1)},
    };
    // The answer to a request belongs to the requested record; a burst frame to the record of
    // the address it carries, and no record holds this one.
    for (const auto& a : answers) {
        Select(a.type);
        // A fresh snapshot for each answer keeps one stray write from failing the commands that
        // come after it.
        const std::vector<Bytes> before = AllRecords();
        Burst(a.command, a.data);
        // Compares all records at once. The command is printed before std::hex is set, so it comes
        // out in decimal and the type in hexadecimal.
        EXPECT_EQ(AllRecords(), before) << "command " << a.command << " of type " << std::hex << a.type;
    }
}

// ---- registry rows of these sets ----

struct Row {
    WORD command;
    HartRspParser parser;
};

TEST_F(LevelPressureTest, RegistryRowsOfTheLevelAndPressureSets)
{
    // Several commands share one parser, such as 206 and 207 or, in the pressure set, 138 and 140.
    // A change to such a function therefore affects both commands.
    const std::vector<Row> level{{184, &RspLevelCalibration184}, {188, &RspProductTypeOrBlock188},
                                 {201, &RspLevelSettings201},    {202, &RspLevelLimits202},
                                 {203, &RspLevelLimit203},       {206, &RspLevelPeriod206},
                                 {207, &RspLevelPeriod206},      {208, &RspLevelText208}};
    const std::vector<Row> display{{138, &RspDisplayLogo138},     {139, &RspDisplayDecimalDigits139},
                                   {201, &RspDisplaySettings201}, {203, &RspDisplaySetting203},
                                   {204, &RspDisplaySettings204}, {207, &RspDisplayCount207}};
    const std::vector<Row> pressure{
        {128, &RspPressureText128},    {130, &RspUserUnit130},        {131, &RspUserUnitSetup131},
        {132, &RspUserUnitAll132},     {133, &RspUserValue133},       {134, &RspXyTablePoint},
        {135, &RspXyTablePoint},       {136, &RspPressurePointCount}, {137, &RspPressurePointCount},
        {138, &RspPressureValues},     {139, &RspPressureSlots},      {140, &RspPressureValues},
        {141, &RspPressureSlots},      {222, &RspPressureBlockA222},  {223, &RspPressureBlocks223}};
    const std::vector<Row> levelE0D1{{201, &RspDisplaySettingsE0D1_201}};
    const struct {
        std::vector<WORD> types;
        // A reference, not a copy: it names one of the four lists above, which have to live as
        // long as the table does.
        const std::vector<Row>& rows;
    } sets[] = {{{kLevel}, level},
                {{kLevelE0D1}, levelE0D1},
                {{kDisplay, kDisplay2}, display},
                {{kPressure, kPressure2, kPressure3}, pressure}};
    // No variants: the device revision changes nothing.
    for (const auto& set : sets) {
        for (WORD type : set.types) {
            // ParserOf enters the sets anew for each revision, so a row that depended on the
            // revision would show here.
            for (WORD revision : {WORD{1}, WORD{2}, WORD{3}}) {
                for (const Row& row : set.rows)
                    EXPECT_EQ(ParserOf(type, revision, row.command), row.parser)
                        << "type " << std::hex << type << std::dec << " command " << row.command;
            }
        }
    }

    // Commands a set does not list keep the default set's parser.
    auto defaults = [&](WORD command) { return ParserOf(kDefault, 0, command); };
    // Both sides enter a set on the same core. The order in which they run does not matter,
    // because each starts again from the default set and returns a plain pointer. The comparison
    // also holds where neither set has a parser.
    for (WORD command : {WORD{184}, WORD{188}, WORD{130}, WORD{191}, WORD{202}, WORD{217}})
        EXPECT_EQ(ParserOf(kLevelE0D1, 1, command), defaults(command)) << command;
    for (WORD command : {WORD{128}, WORD{130}, WORD{132}, WORD{202}, WORD{205}, WORD{217}, WORD{222}})
        EXPECT_EQ(ParserOf(kDisplay, 1, command), defaults(command)) << command;
    for (WORD command : {WORD{184}, WORD{188}, WORD{204}, WORD{217}, WORD{224}})
        EXPECT_EQ(ParserOf(kPressure, 1, command), defaults(command)) << command;
    for (WORD command : {WORD{130}, WORD{204}, WORD{217}, WORD{224}})
        EXPECT_EQ(ParserOf(kLevel, 1, command), defaults(command)) << command;
    // The maker set's part of the level and pressure sets.
    EXPECT_NE(ParserOf(kLevel, 1, 191), nullptr);
    for (WORD command : {WORD{201}, WORD{205}, WORD{206}})
        EXPECT_NE(ParserOf(kPressure, 1, command), nullptr) << command;
    // 201 is listed by the level and display sets with parsers of their own, but the pressure set
    // leaves it as the default has it.
    EXPECT_EQ(ParserOf(kPressure, 1, 201), defaults(201)); // the maker set's 201, as in the default set
}

// The shared 213-224 and 241 parsers in every set that enters them, and the level meter's 188 in
// the temperature sets that share it.
TEST_F(LevelPressureTest, RegistryRowsOfTheSharedSettingParsers)
{
    // 57736 is 0xE188, written in decimal among the hexadecimal codes.
    const std::vector<WORD> kw5530{0xD5B6, 0xD5B7, 57736, 0xE57B, 0xE598, 0xE5BF, 0xE6D5, 0xE6E7, 0xE6FF, 0xE72B};
    const std::vector<WORD> single213{0xE6A1, 0xE6A2, 0xE6A3, 0xE72C};
    const std::vector<WORD> e185{0xE185, 0xE3E0, 0xE575, 0xEE98};
    const std::vector<WORD> e309{0xE309, 0xE40A, 0xE4A6};
    const std::vector<WORD> e40b{0xE40B, 0xE4A8};
    const std::vector<WORD> e635{0xE635, 0xE71F};
    // Puts the type groups of one row together. 0xE6EE stands alone in these lists because it
    // shares 218, 219, 220 and 241 with the KW5530 family but not 213.
    auto join = [](std::initializer_list<std::vector<WORD>> lists) {
        std::vector<WORD> out;
        for (const auto& l : lists)
            out.insert(out.end(), l.begin(), l.end());
        return out;
    };
    const struct {
        WORD command;
        HartRspParser parser;
        std::vector<WORD> types;
    } rows[] = {
        {217, &RspSharedSetting217, join({{kDefault, 0x1234}, e185, e40b, e635})},
        {218, &RspSharedSetting218, join({{kDefault}, e185, e309, e40b, e635, kw5530, single213, {0xE6EE}})},
        {219, &RspSharedFloatPair219, join({{kDefault}, e185, e309, e40b, e635, kw5530, single213, {0xE6EE}})},
        {220, &RspSharedFloatPair220, join({{kDefault}, e185, e309, e40b, e635, kw5530, single213, {0xE6EE}})},
        {221, &RspSharedNothing221, join({{kDefault}, e185, e309, e40b, e635})},
        {222, &RspSharedNothing221, join({{kDefault}, e185, e309, e40b, e635})},
        {224, &RspSharedValues224, join({{kDefault}, e309})},
        {213, &RspSharedValues213, join({kw5530, single213, e635})},
        {214, &RspSharedValues213, join({kw5530, single213, e635})},
        {241, &RspSharedSetting218, join({kw5530, single213, {0xE6EE}})},
        {188, &RspProductTypeOrBlock188, join({{kLevel}, e185, e635})},
    };
    for (const auto& row : rows) {
        for (WORD type : row.types) {
            // The revision changes the form of 223 and 224 for some of these types, but these rows
            // must give the same parser for 2 and 3.
            for (WORD revision : {WORD{2}, WORD{3}})
                EXPECT_EQ(ParserOf(type, revision, row.command), row.parser)
                    << "type " << std::hex << type << std::dec << " command " << row.command;
        }
    }
    // The pressure set's own 222, and sets that do not list 241 or 213.
    EXPECT_EQ(ParserOf(kPressure, 1, 222), &RspPressureBlockA222);
    // A null pointer means that the default set has no row for 241, which the KW5530 family adds.
    EXPECT_EQ(ParserOf(kDefault, 0, 241), nullptr);
    // Holds both when this type has another parser for 213 and when it has none.
    EXPECT_NE(ParserOf(0xE6EE, 1, 213), &RspSharedValues213);
}

} // namespace
