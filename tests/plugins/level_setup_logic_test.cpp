// The level setup page's logic without the page: what a record shows, the change flags, the order
// of the writes and their read-backs, the level-unit table after "PV is" changed in the same Apply,
// the ranged values and the refused texts.

#include "SetupInput.h"
#include "SetupView.h"

#include "fieldlink/MakerRecordOffsets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>

namespace levelcmd {
// GoogleTest finds this by argument-dependent lookup, so it must stay in Request's own namespace.
// The command is cast to int to print as a number and not as a character; a failed comparison then
// shows, for example, 129 [02 2f 41 60 00 00].
void PrintTo(const Request& e, std::ostream* os)
{
    *os << int(e.command) << " [" << e.data.toHex(' ').constData() << "]";
}
} // namespace levelcmd

namespace {

using namespace llsetup;
using levelcmd::Request;
using namespace MakerRecordOffset;

// Takes ints so that codes above 127, such as 247, can be listed without narrowing errors; the
// cast keeps their low eight bits.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Shifting the bit pattern gives the same order on any host: 2.5f is 0x40200000 and becomes 40 20
// 00 00. The expected bytes are thus made without the code under test.
QByteArray Be(float f)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    return Bytes({int(bits >> 24), int((bits >> 16) & 0xFF), int((bits >> 8) & 0xFF), int(bits & 0xFF)});
}

// The empty default serves commands sent without a body, such as 3 and 50.
Request Ex(int command, QByteArray data = {})
{
    return {static_cast<BYTE>(command), std::move(data)};
}

// LT-201 as the demo loop has it: PV the interface in metres, temperatures in °C.
HartDevTable Record()
{
    HartDevTable r = HartDevTable::Initial();
    // Floats are four bytes wide, so the offset is four times the entry number used in the
    // requests: +8 is entry 2 (length), +32 entry 8 (torque rate), and +36 in the table of command
    // 130 is entry 9 (input filter).
    const std::pair<std::size_t, float> floats[] = {
        {FloatTable128 + 0, 2.27f},  {FloatTable128 + 4, 1.61f},  {FloatTable128 + 8, 0.356f},
        {FloatTable128 + 12, 0.2032f}, {FloatTable128 + 16, 0.0f}, {FloatTable128 + 24, 0.0f},
        {FloatTable128 + 28, 0.0f},  {FloatTable128 + 32, 1.2f},  {FloatTable130 + 4, 1.0f},
        {FloatTable130 + 36, 0.5f},
    };
    for (const auto& [at, value] : floats)
        r.setF32(at, value);
    // Code tables take one byte per entry, so offset and entry number agree. The bare offsets are
    // single fields: 69 holds the level unit, 84 the PV assignment and 89 the temperature unit.
    // Tests below change 69 and 84 to switch the level-unit table.
    const std::pair<std::size_t, BYTE> codes[] = {
        {ByteTable128 + 0, 61}, {ByteTable128 + 1, 41}, {ByteTable128 + 2, 45}, {ByteTable128 + 8, 248},
        {ByteTable132 + 0, 2},  {ByteTable132 + 4, 0},  {ByteTable132 + 10, 1}, {69, 45},
        {89, 32},               {84, 1},
    };
    for (const auto& [at, code] : codes)
        r.setU8(at, code);
    return r;
}

// The controls as the page shows the view: every row selected where the table holds the code.
SetupControls Untouched(const SetupView& v)
{
    // The baseline for the change tests: a plan made from these controls must find nothing to
    // write, so whatever a test alters afterwards is the only change.
    SetupControls c;
    c.texts = v.texts;
    // RowOfCode needs the "PV is" code as well, because the level-unit list has different rows for
    // lengths and densities. A code outside the table gives row -1, no selection.
    for (int l = 0; l < ListFieldCount; ++l)
        c.rows[l] = RowOfCode(static_cast<ListField>(l), v.codes[l], v.codes[ListPvIs]);
    return c;
}

// Joins each write and the read-backs that follow it into one sequence, so tests can compare the
// exact traffic. The flag numbers are lost here and have to be checked on the plan itself.
std::vector<Request> Sent(const SetupPlan& plan)
{
    std::vector<Request> out;
    for (const SetupWrite& w : plan.writes)
        out.insert(out.end(), w.exchanges.begin(), w.exchanges.end());
    return out;
}

TEST(LevelSetupView, ShowsTheRecordsValuesCodesAndUnits)
{
    const SetupView v = MakeSetupView(Record());
    // Values appear with six decimals. The exact text matters, since the change flags later
    // compare against it.
    EXPECT_EQ(v.texts[FieldLength], "0.356000");
    EXPECT_EQ(v.texts[FieldWeight], "2.270000");
    EXPECT_EQ(v.texts[FieldTorqueRate], "1.200000");
    EXPECT_EQ(v.texts[FieldInputFilter], "0.500000");
    EXPECT_EQ(v.texts[FieldTrendInterval], "1.000000");
    EXPECT_EQ(v.codes[ListMaterial], 2);
    EXPECT_EQ(v.codes[ListPvIs], 1);
    EXPECT_EQ(v.lengthUnit, "meter");
    EXPECT_EQ(v.weightUnit, "kg");
    EXPECT_EQ(v.volumeUnit, "liter");
    EXPECT_EQ(v.temperatureUnit, "°C");
    EXPECT_EQ(v.levelUnit, "meter");

    // With PV assignment 2 the same unit byte is looked up among the densities: code 91 is g/cm³
    // in row 1, after SGU in row 0.
    HartDevTable density = Record();
    density.setU8(84, 2);
    density.setU8(69, 91);
    EXPECT_EQ(MakeSetupView(density).levelUnit, "g/cm³");
    EXPECT_EQ(RowOfCode(ListLevelUnit, 91, 2), 1);
    // The unit byte still holds 45, a valid length code, but without a known PV assignment there
    // is no table to look it up in, hence the blank unit and row -1.
    HartDevTable other = Record();
    other.setU8(84, 3);
    EXPECT_EQ(MakeSetupView(other).levelUnit, "") << "a PV assignment of none of the three";
    EXPECT_EQ(RowOfCode(ListLevelUnit, 45, 3), -1);
}

TEST(LevelSetupView, ReadsNineteenRequestsInOrder)
{
    // Eight entries of command 128, two of 130 and seven of 132 come first, then 50 and 3 without
    // a body. Entry 5 of command 128 is not requested. The comparison covers the order as well as
    // the content.
    const std::vector<Request> expected = {
        Ex(128, Bytes({0})), Ex(128, Bytes({1})), Ex(128, Bytes({2})),  Ex(128, Bytes({3})), Ex(128, Bytes({4})),
        Ex(128, Bytes({6})), Ex(128, Bytes({7})), Ex(128, Bytes({8})),  Ex(130, Bytes({1})), Ex(130, Bytes({9})),
        Ex(132, Bytes({0})), Ex(132, Bytes({1})), Ex(132, Bytes({2})),  Ex(132, Bytes({3})), Ex(132, Bytes({4})),
        Ex(132, Bytes({10})), Ex(132, Bytes({12})), Ex(50),             Ex(3),
    };
    EXPECT_EQ(SetupReadRequests(), expected);
}

TEST(LevelSetupInput, ChangeFlagsCompareTextsAndCodes)
{
    const SetupView shown = MakeSetupView(Record());
    SetupControls now = Untouched(shown);
    std::array<bool, kChangeFlags> none{};
    EXPECT_EQ(ChangeFlags(shown, now), none) << "untouched texts and lists";

    now.texts[FieldTrendInterval] = "1"; // over 1.000000: the same number, another text
    // The same text as shown, so assigning it again must not raise the flag.
    now.texts[FieldWeight] = "2.270000";
    now.rows[ListMounting] = 1;
    std::array<bool, kChangeFlags> expected{};
    expected[FieldTrendInterval] = true;
    // List flags follow the text flags in one array, so a list's index is offset by the number of
    // text fields.
    expected[int{TextFieldCount} + int{ListMounting}] = true;
    EXPECT_EQ(ChangeFlags(shown, now), expected);
    EXPECT_EQ(PlanSetupWrite(shown, Untouched(shown)).verdict, SetupVerdict::NoChange);
}

TEST(LevelSetupInput, CodesNoTableHoldsLeaveTheListUnselectedAndUnchanged)
{
    HartDevTable record = Record();
    // The baseline must also hold row -1 for these lists; otherwise an untouched page would count
    // as changed and write a code nobody chose.
    record.setU8(ByteTable132 + 0, 7);  // no material of the table
    record.setU8(ByteTable128 + 2, 99); // no length unit of the table
    const SetupView shown = MakeSetupView(record);
    EXPECT_EQ(shown.lengthUnit, "");
    SetupControls now = Untouched(shown);
    EXPECT_EQ(now.rows[ListMaterial], -1);
    EXPECT_EQ(now.rows[ListLengthUnit], -1);
    EXPECT_EQ(PlanSetupWrite(shown, now).verdict, SetupVerdict::NoChange);
    // A length written beside a length-unit list without a selection carries the device's unit.
    now.texts[FieldLength] = "0.4";
    // With no row to take a unit from, the write falls back to code 99 from the record, so the
    // device keeps its unit and only the number changes.
    const std::vector<Request> expected = {Ex(129, Bytes({2, 99}) + Be(0.4f)), Ex(128, Bytes({2}))};
    EXPECT_EQ(Sent(PlanSetupWrite(shown, now)), expected);
}

// Nearly everything is changed at once, in a scrambled order, to show that the order of the writes
// comes from the plan and not from the edits. "PV is" and the level unit stay untouched; the next
// test covers them.
TEST(LevelSetupInput, WritesGoInTheTablesOrderWithTheirReadBacks)
{
    const SetupView shown = MakeSetupView(Record());
    SetupControls now = Untouched(shown);
    // Flags 1, 2, 3, 8, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19 set, in another order.
    now.rows[ListTrendVariable] = 3;
    now.rows[ListVolumeUnit] = 3;  // ml
    now.rows[ListWeightUnit] = 2;  // lb
    now.rows[ListLengthUnit] = 2;  // in: the length and rod length go out with it
    now.rows[ListMounting] = 1;
    now.rows[ListTemperatureUnit] = 1; // °F: the offsets go out with it
    now.rows[ListTorqueRateUnit] = 0;  // lbf-in per deg: the rate goes out with it
    now.rows[ListMaterial] = 0;
    now.texts[FieldTrendInterval] = "2";
    now.texts[FieldInputFilter] = "1.5";
    now.texts[FieldElectronicsOffset] = "-0.5";
    now.texts[FieldProcessOffset] = "0.25";
    now.texts[FieldLevelOffset] = "0.1";
    now.texts[FieldTorqueRate] = "1.25";
    now.texts[FieldRodLength] = "8";
    now.texts[FieldVolume] = "1.5";
    // The blanks around the number must not make it invalid; it goes out as 2.5f.
    now.texts[FieldWeight] = " 2.5 ";
    now.texts[FieldLength] = "14";
    const SetupPlan plan = PlanSetupWrite(shown, now);
    ASSERT_EQ(plan.verdict, SetupVerdict::Write);
    std::vector<int> flags;
    for (const SetupWrite& w : plan.writes)
        flags.push_back(w.flag);
    // Flag 8, the rod length, goes between 3 and 4, so the sequence is not simply ascending.
    EXPECT_EQ(flags, (std::vector<int>{1, 2, 3, 8, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19}));
    // A value carries the newly selected unit, though the unit's own write comes later: length 14
    // goes out with code 47. Each unit write is then followed by reads of the values it affects,
    // so the length unit re-reads entries 2 and 3. The temperature unit differs: it uses command
    // 53 and reads back command 3 and both temperature offsets.
    const std::vector<Request> expected = {
        Ex(129, Bytes({2, 47}) + Be(14.0f)),   Ex(128, Bytes({2})),
        Ex(129, Bytes({0, 63}) + Be(2.5f)),    Ex(128, Bytes({0})),
        Ex(129, Bytes({1, 241}) + Be(1.5f)),   Ex(128, Bytes({1})),
        Ex(129, Bytes({3, 47}) + Be(8.0f)),    Ex(128, Bytes({3})),
        Ex(129, Bytes({8, 247}) + Be(1.25f)),  Ex(128, Bytes({8})),
        Ex(129, Bytes({4, 45}) + Be(0.1f)),    Ex(128, Bytes({4})), // the shown level unit
        Ex(129, Bytes({6, 33}) + Be(0.25f)),   Ex(128, Bytes({6})),
        Ex(129, Bytes({7, 33}) + Be(-0.5f)),   Ex(128, Bytes({7})),
        Ex(131, Bytes({9}) + Be(1.5f)),        Ex(130, Bytes({9})),
        Ex(131, Bytes({1}) + Be(2.0f)),        Ex(130, Bytes({1})),
        Ex(133, Bytes({0, 1})),                Ex(132, Bytes({0})),
        Ex(133, Bytes({12, 247})),             Ex(128, Bytes({8})),
        Ex(53, Bytes({3, 33})),                Ex(3), Ex(128, Bytes({6})), Ex(128, Bytes({7})),
        Ex(133, Bytes({4, 1})),                Ex(132, Bytes({4})),
        Ex(133, Bytes({3, 47})),               Ex(128, Bytes({2})), Ex(128, Bytes({3})),
        Ex(133, Bytes({1, 63})),               Ex(128, Bytes({0})),
        Ex(133, Bytes({2, 241})),              Ex(128, Bytes({1})),
        Ex(133, Bytes({10, 3})),               Ex(132, Bytes({10})),
    };
    EXPECT_EQ(Sent(plan), expected);
}

// The row numbers of the level-unit list mean something only together with the "PV is" row chosen
// in the same Apply, so both the comparison and the code sent must use the new table.
TEST(LevelSetupInput, LevelUnitFollowsTheTableOfTheNewPvIs)
{
    const SetupView shown = MakeSetupView(Record()); // PV is Interface, level unit metre
    SetupControls now = Untouched(shown);
    now.rows[ListPvIs] = 2; // Density: the level-unit list now holds densities
    now.rows[ListLevelUnit] = -1;
    EXPECT_EQ(Sent(PlanSetupWrite(shown, now)),
              (std::vector<Request>{Ex(51, Bytes({2})), Ex(50), Ex(3)}))
        << "the refilled list without a choice is unchanged";

    // The assignment goes out before the unit, so code 90 reaches a device whose PV is already
    // density. The level offset, entry 4 of command 128, is read again after the unit write.
    now.rows[ListLevelUnit] = 0; // SGU
    EXPECT_EQ(Sent(PlanSetupWrite(shown, now)),
              (std::vector<Request>{Ex(51, Bytes({2})), Ex(50), Ex(3), Ex(44, Bytes({90})), Ex(3), Ex(128, Bytes({4}))}));

    // The row is still 0, but it now stands for code 44 and not 90. In the request the first 44 is
    // the command and the second the unit.
    now.rows[ListPvIs] = 0; // Level: row 0 of the lengths is ft
    EXPECT_EQ(Sent(PlanSetupWrite(shown, now)),
              (std::vector<Request>{Ex(51, Bytes({0})), Ex(50), Ex(3), Ex(44, Bytes({44})), Ex(3), Ex(128, Bytes({4}))}));

    // Row 0 is still selected in the level-unit list, but without a "PV is" row no table gives it
    // a code, so nothing may be sent.
    now.rows[ListPvIs] = -1; // no "PV is": the level-unit list counts as unchanged
    EXPECT_EQ(PlanSetupWrite(shown, now).verdict, SetupVerdict::NoChange);
}

// shown is the text the edit holds after the check, so an accepted value is also brought to six
// decimals.
struct RangeCase {
    TextField field;
    const char* text;
    const char* shown; // nullptr: refused
};

TEST(LevelSetupInput, RangedValuesOnLeavingTheEditAndAtApply)
{
    // The limits themselves are accepted: 0 and 32, -10, 0.2 and 10. For 0.2 this needs text and
    // limit compared at the same precision, as 0.2f lies slightly above the double 0.2. A decimal
    // comma, a trailing letter, nan and an empty text are refused, not read in part or as zero.
    const RangeCase cases[] = {
        {FieldInputFilter, "32", "32.000000"},          {FieldInputFilter, "32.001", nullptr},
        {FieldInputFilter, "0", "0.000000"},            {FieldInputFilter, "-0.1", nullptr},
        {FieldElectronicsOffset, "-10", "-10.000000"},  {FieldElectronicsOffset, "10.5", nullptr},
        {FieldTrendInterval, "0.2", "0.200000"},        {FieldTrendInterval, "0.1", nullptr},
        {FieldTrendInterval, " 10 ", "10.000000"},      {FieldTrendInterval, "10,0", nullptr},
        {FieldTrendInterval, "5s", nullptr},            {FieldInputFilter, "nan", nullptr},
        {FieldInputFilter, "", nullptr},
    };
    const SetupView shown = MakeSetupView(Record());
    // Every text takes both paths, leaving the edit and Apply, which must agree. A new accepted
    // case must differ from the text the record shows (0.500000 for the input filter, for
    // instance), or the plan would answer NoChange.
    for (const RangeCase& c : cases) {
        const std::optional<QString> checked = CheckedRangeText(c.field, QString::fromUtf8(c.text));
        ASSERT_EQ(checked.has_value(), c.shown != nullptr) << c.text;
        if (checked) {
            EXPECT_EQ(*checked, c.shown) << c.text;
        }
        SetupControls now = Untouched(shown);
        now.texts[c.field] = QString::fromUtf8(c.text);
        const SetupPlan plan = PlanSetupWrite(shown, now);
        EXPECT_EQ(plan.verdict == SetupVerdict::Write, c.shown != nullptr) << c.text;
        if (!c.shown) {
            // The plan names the refused field, so the caller can tell which edit is at fault.
            EXPECT_EQ(plan.field, c.field) << c.text;
            EXPECT_TRUE(plan.writes.empty()) << c.text;
        }
    }
    // Fields without a range have only the number check.
    EXPECT_FALSE(RangeOf(FieldLength).has_value());
}

// One bad text stops the whole plan, including good changes made beside it, so the device never
// receives half of an Apply.
TEST(LevelSetupInput, ATextThatIsNoNumberSendsNothing)
{
    const SetupView shown = MakeSetupView(Record());
    // "12abc" must not be read as 12, and 1e39 is above the largest float, about 3.4e38, so it
    // counts as no number too.
    for (const char* text : {"abc", "12abc", "1,5", "inf", "1e39", "-", ""}) {
        SetupControls now = Untouched(shown);
        now.rows[ListMounting] = 1;       // a change that alone would go out
        now.texts[FieldWeight] = "3";     // a good value before it
        now.texts[FieldRodLength] = QString::fromUtf8(text);
        const SetupPlan plan = PlanSetupWrite(shown, now);
        EXPECT_EQ(plan.verdict, SetupVerdict::NotANumber) << text;
        EXPECT_EQ(plan.field, FieldRodLength) << text;
        EXPECT_TRUE(plan.writes.empty()) << text;
    }
    SetupControls now = Untouched(shown);
    // 11 parses but lies outside -10 to 10, while "eleven" fails before any range is looked at;
    // the two verdicts keep these cases apart.
    now.texts[FieldElectronicsOffset] = "11";
    EXPECT_EQ(PlanSetupWrite(shown, now).verdict, SetupVerdict::OutOfRange);
    now.texts[FieldElectronicsOffset] = "eleven";
    EXPECT_EQ(PlanSetupWrite(shown, now).verdict, SetupVerdict::NotANumber);
}

TEST(LevelSetupInput, RangeMessageFillsItsTwoLimits)
{
    // Limits are printed with three decimals, unlike the six used in the edits.
    const NumberRange range{0.2f, 10.0f};
    EXPECT_EQ(RangeMessage("Value out of limit. The value must in %1 to %2.", range),
              "Value out of limit. The value must in 0.200 to 10.000.");
    // A language file's text in the printf form, and one with conversions it has no values for.
    EXPECT_EQ(RangeMessage("Between %0.3f and %0.3f.", range), "Between 0.200 and 10.000.");
    // The two placeholder styles can be mixed: %0.3f takes the lower limit and %2 the upper. %s
    // and %n stay as plain text and use up neither limit.
    EXPECT_EQ(RangeMessage("%s %n %0.3f to %2", range), "%s %n 0.200 to 10.000");
}

TEST(LevelSetupInput, ProgressOfAChange)
{
    // The percentages fit 100 times the first argument divided by a count that falls by one down
    // to 2, cut to whole numbers: 100/5, 100/4, 100/3, 100/2. The next line has 200/7 = 28 down to
    // 200/2 = 100. In both, the number of steps is the sum of the last two arguments.
    EXPECT_EQ(ChangeProgress(1, 2, 2), (std::vector<int>{20, 25, 33, 50}));
    EXPECT_EQ(ChangeProgress(2, 2, 4), (std::vector<int>{28, 33, 40, 50, 66, 100}));
}

} // namespace
