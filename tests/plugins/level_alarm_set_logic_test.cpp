// The level alarm settings page's logic without the page: what a record shows, the enable bytes
// with their upper bits kept, the order of the PV limits, and what one Apply sends in which order.

#include "AlarmSetInput.h"
#include "AlarmSetView.h"

#include "fieldlink/MakerRecordOffsets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>

namespace levelcmd {
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Request; elsewhere a failed comparison would no longer print through it. The command is cast to
// int to print as a number, not as a character: command 132 with the data byte 8 gives "132 [08]".
void PrintTo(const Request& e, std::ostream* os)
{
    *os << int(e.command) << " [" << e.data.toHex(' ').constData() << "]";
}
} // namespace levelcmd

namespace llalarm {
// Both halves of a step are optional and an absent one prints as nothing, so a step that only
// reads back shows as " / 145 [01]" and one that only writes ends in the slash.
void PrintTo(const AlarmSetStep& s, std::ostream* os)
{
    if (s.write)
        levelcmd::PrintTo(*s.write, os);
    *os << " / ";
    if (s.readBack)
        levelcmd::PrintTo(*s.readBack, os);
}
} // namespace llalarm

namespace {

using namespace llalarm;
using levelcmd::Request;
using namespace MakerRecordOffset;

// Takes ints so that byte values above 0x7F can be listed without a narrowing error. A zero is
// appended as a char and stays in the array as a data byte; it does not end it.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// The four bytes of the float, highest first, as the expected write requests carry them: 1.0f is
// 0x3F800000 and gives 3F 80 00 00.
QByteArray Be(float f)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    return Bytes({int(bits >> 24), int((bits >> 16) & 0xFF), int((bits >> 8) & 0xFF), int(bits & 0xFF)});
}

Request Ex(int command, QByteArray data = {})
{
    return {static_cast<BYTE>(command), std::move(data)};
}

// A displacer whose PV is the interface (metres), temperatures in °C, upper enable bits set.
HartDevTable Record(BYTE pvVariable = 1)
{
    HartDevTable r = HartDevTable::Initial();
    // The variable number also picks the row of the blocks below that holds the PV's limits: 1 is
    // the interface, 2 the density, 3 the process temperature and 4 the electronics temperature.
    r.setU8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable, pvVariable);
    // Four bytes to an entry. Entry 11 is the PV deadband and entry 12 the temperature deadband,
    // the same numbers that commands 130 and 131 carry as their first data byte.
    r.setF32(FloatTable130 + 4 * 11, 0.01f);
    r.setF32(FloatTable130 + 4 * 12, 1.0f);
    r.setU8(ByteTable132 + 8, 0xA5); // Lo-Lo and Hi-Hi on, bits 5 and 7 the device's
    r.setU8(ByteTable132 + 9, 0x5A); // electronics Hi and process Hi on, bits 4 and 6 the device's
    // Each row holds Hi, Hi-Hi, Lo, Lo-Lo in that order, not from highest to lowest. Commands 146
    // to 149 write the four in the same order.
    const float blocks[5][4] = {{9, 10, 1, 0}, {1.9f, 2.0f, 0.1f, 0.0f}, {1.1f, 1.2f, 0.7f, 0.6f},
                                {120, 150, -20, -40}, {75, 85, -30, -40}};
    const BYTE units[5] = {45, 45, 90, 32, 32};
    for (std::size_t v = 0; v < 5; ++v) {
        // A block is 16 bytes, so the process Lo (block 3, value 2) lies at 16 * 3 + 4 * 2 = 56
        // from the start of the table.
        for (std::size_t k = 0; k < 4; ++k)
            r.setF32(FloatTable145 + 16 * v + 4 * k, blocks[v][k]);
        r.setU8(ByteTable145 + v, units[v]);
    }
    return r;
}

// The baseline for the plan tests: edits and marks exactly as shown, so that each test changes
// only what it is about.
AlarmSetControls Untouched(const AlarmSetView& v)
{
    return {v.texts, v.marks};
}

TEST(LevelAlarmSetLogic, ViewShowsThePvBlockAndTheTemperatureBlocks)
{
    const AlarmSetView v = MakeAlarmSetView(Record());
    EXPECT_EQ(v.texts[FieldPvHiHi], "2.000000");
    EXPECT_EQ(v.texts[FieldPvHi], "1.900000");
    EXPECT_EQ(v.texts[FieldPvLo], "0.100000");
    EXPECT_EQ(v.texts[FieldPvLoLo], "0.000000");
    EXPECT_EQ(v.texts[FieldPvDeadband], "0.010000");
    EXPECT_EQ(v.texts[FieldProcessHi], "120.000000");
    EXPECT_EQ(v.texts[FieldProcessLo], "-20.000000");
    EXPECT_EQ(v.texts[FieldElectronicsHi], "75.000000");
    EXPECT_EQ(v.texts[FieldElectronicsLo], "-30.000000");
    EXPECT_EQ(v.texts[FieldTemperatureDeadband], "1.000000");
    EXPECT_EQ(v.pvUnitText, "meter");
    EXPECT_EQ(v.processUnitText, "°C");
    const std::array<bool, MarkCount> marks = {true, false, false, true, true, false, true, false};
    EXPECT_EQ(v.marks, marks);

    const AlarmSetView density = MakeAlarmSetView(Record(2));
    EXPECT_EQ(density.texts[FieldPvHiHi], "1.200000");
    EXPECT_EQ(density.pvUnit, 90);
    EXPECT_FALSE(density.pvUnitText.isEmpty()) << "densities for the density";

    // A PV of the temperatures has no limits of its own: none shown, no unit.
    const AlarmSetView temperature = MakeAlarmSetView(Record(3));
    EXPECT_TRUE(temperature.texts[FieldPvHiHi].isEmpty());
    EXPECT_TRUE(temperature.pvUnitText.isEmpty());
}

TEST(LevelAlarmSetLogic, ReadAsksThePvLimitsOnlyOfAPvThatHasThem)
{
    const std::vector<Request> level = AlarmSetReadRequests(0);
    const std::vector<Request> expected = {Ex(130, Bytes({11})), Ex(130, Bytes({12})), Ex(132, Bytes({8})),
                                           Ex(132, Bytes({9})),  Ex(145, Bytes({0})),  Ex(145, Bytes({3})),
                                           Ex(145, Bytes({4}))};
    EXPECT_EQ(level, expected);
    std::vector<Request> none = expected;
    // Entry 4 is the request for the PV's own block. The two temperature blocks after it are read
    // whatever the PV is.
    none.erase(none.begin() + 4);
    EXPECT_EQ(AlarmSetReadRequests(3), none);
    // A variable number beyond the blocks must not be sent as a block number.
    EXPECT_EQ(AlarmSetReadRequests(200), none);
}

TEST(LevelAlarmSetLogic, EnableBytesKeepTheirUpperBits)
{
    std::array<bool, MarkCount> marks{};
    EXPECT_EQ(PackEnableByte(0xF0, marks, false), 0xF0);
    // The last argument picks the byte: false for the PV alarms, true for the temperature alarms.
    // The low four bits are rebuilt from the marks, so the old F is cleared and the A stays.
    EXPECT_EQ(PackEnableByte(0xAF, marks, true), 0xA0);
    marks[MarkPvHi] = true;
    marks[MarkPvLoLo] = true;
    marks[MarkProcessLo] = true;
    marks[MarkElectronicsHi] = true;
    // PV Hi is bit 3 and Lo-Lo bit 0, which makes 9 beside the kept 5.
    EXPECT_EQ(PackEnableByte(0x50, marks, false), 0x59);
    // Process Lo is bit 2 and electronics Hi bit 1, which makes 6 beside the kept 3.
    EXPECT_EQ(PackEnableByte(0x30, marks, true), 0x36);
    marks.fill(true);
    EXPECT_EQ(PackEnableByte(0x00, marks, false), 0x0F);
    EXPECT_EQ(PackEnableByte(0x80, marks, true), 0x8F);
}

TEST(LevelAlarmSetLogic, PvLimitsMustBeStrictlyOrdered)
{
    struct Case {
        float hiHi, hi, lo, loLo;
        bool inOrder;
    };
    // Strictly falling and strictly rising limits both pass; one equal pair or one turn in
    // direction fails.
    const Case cases[] = {
        {100, 90, 10, 0, true},  {0, 10, 90, 100, true},  {100, 90, 90, 0, false}, {100, 100, 10, 0, false},
        {100, 90, 10, 10, false}, {100, 10, 90, 0, false}, {0, 10, 10, 100, false}, {5, 5, 5, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PvLimitsInOrder(c.hiHi, c.hi, c.lo, c.loLo), c.inOrder)
            << c.hiHi << " " << c.hi << " " << c.lo << " " << c.loLo;
}

TEST(LevelAlarmSetLogic, UntouchedPageIsNoChangeAndOneIsAChange)
{
    const AlarmSetView shown = MakeAlarmSetView(Record());
    EXPECT_EQ(PlanAlarmSetWrite(shown, Untouched(shown)).verdict, AlarmSetVerdict::NoChange);
    AlarmSetControls now = Untouched(shown);
    // The number is the same but the text differs, and that alone counts as a change and is
    // written.
    now.texts[FieldTemperatureDeadband] = "1"; // shown as 1.000000
    const AlarmSetPlan plan = PlanAlarmSetWrite(shown, now);
    ASSERT_EQ(plan.verdict, AlarmSetVerdict::Write);
    const std::vector<AlarmSetStep> expected = {{Ex(131, Bytes({12}) + Be(1.0f)), Ex(130, Bytes({12}))}};
    EXPECT_EQ(plan.steps, expected);
}

// Every kind of change at once: the writes in the page's order, each group of limits read back
// after its last write, the enable bytes with the device's upper bits.
TEST(LevelAlarmSetLogic, WritesGoInOrderWithTheirReadBacks)
{
    const AlarmSetView shown = MakeAlarmSetView(Record());
    AlarmSetControls now = Untouched(shown);
    now.texts[FieldPvHiHi] = "2.5";
    now.texts[FieldPvLoLo] = "-0.5";
    now.texts[FieldPvDeadband] = "0.02";
    now.texts[FieldProcessLo] = "-25";
    now.texts[FieldElectronicsHi] = "80";
    now.marks[MarkPvHi] = true;
    now.marks[MarkElectronicsLo] = true;
    const AlarmSetPlan plan = PlanAlarmSetWrite(shown, now);
    ASSERT_EQ(plan.verdict, AlarmSetVerdict::Write);
    // The PV byte 0xA5 gains bit 3 and becomes 0xAD; the temperature byte 0x5A gains bit 0 and
    // becomes 0x5B. A limit write carries block, unit and value. The unchanged Hi and Lo are not
    // sent, and a group's read back is a step of its own, so it follows however many of its limits
    // were written.
    const std::vector<AlarmSetStep> expected = {
        {Ex(131, Bytes({11}) + Be(0.02f)), Ex(130, Bytes({11}))},
        {Ex(133, Bytes({8, 0xAD})), Ex(132, Bytes({8}))},
        {Ex(133, Bytes({9, 0x5B})), Ex(132, Bytes({9}))},
        {Ex(147, Bytes({1, 45}) + Be(2.5f)), std::nullopt},
        {Ex(149, Bytes({1, 45}) + Be(-0.5f)), std::nullopt},
        {std::nullopt, Ex(145, Bytes({1}))},
        {Ex(148, Bytes({3, 32}) + Be(-25.0f)), std::nullopt},
        {std::nullopt, Ex(145, Bytes({3}))},
        {Ex(146, Bytes({4, 32}) + Be(80.0f)), std::nullopt},
        {std::nullopt, Ex(145, Bytes({4}))},
    };
    EXPECT_EQ(plan.steps, expected);
}

struct RefusedCase {
    const char* name;
    Field field;
    const char* text;
    AlarmSetVerdict verdict;
};

TEST(LevelAlarmSetLogic, RefusedApplyBuildsNothing)
{
    // The order cases are measured against the shown limits 2.0, 1.9, 0.1 and 0.0. "inf" is
    // refused although common float parsers accept it.
    const RefusedCase cases[] = {
        {"pv_lo_equals_hi", FieldPvLo, "1.9", AlarmSetVerdict::IllegalOrder},
        {"pv_hi_above_hi_hi", FieldPvHi, "2.1", AlarmSetVerdict::IllegalOrder},
        {"pv_hi_hi_not_a_number", FieldPvHiHi, "2.5m", AlarmSetVerdict::NotANumber},
        {"deadband_empty", FieldPvDeadband, "", AlarmSetVerdict::NotANumber},
        {"process_decimal_comma", FieldProcessHi, "12,5", AlarmSetVerdict::NotANumber},
        {"electronics_infinite", FieldElectronicsLo, "inf", AlarmSetVerdict::NotANumber},
    };
    const AlarmSetView shown = MakeAlarmSetView(Record());
    for (const RefusedCase& c : cases) {
        AlarmSetControls now = Untouched(shown);
        now.texts[FieldTemperatureDeadband] = "2"; // a sound change beside it is not sent either
        now.texts[c.field] = c.text;
        const AlarmSetPlan plan = PlanAlarmSetWrite(shown, now);
        EXPECT_EQ(plan.verdict, c.verdict) << c.name;
        EXPECT_TRUE(plan.steps.empty()) << c.name;
        // An order fault lies between several limits, so the field is compared only where a single
        // text is at fault.
        if (c.verdict == AlarmSetVerdict::NotANumber) {
            EXPECT_EQ(plan.field, c.field) << c.name;
        }
    }
}

TEST(LevelAlarmSetLogic, TemperatureChangeDoesNotCheckThePvLimits)
{
    // The device's own PV limits are out of order; a temperature change is still written.
    HartDevTable record = Record();
    record.setF32(FloatTable145 + 16 * 1 + 8, 1.95f); // Lo above Hi
    const AlarmSetView shown = MakeAlarmSetView(record);
    AlarmSetControls now = Untouched(shown);
    now.texts[FieldProcessHi] = "130";
    const AlarmSetPlan plan = PlanAlarmSetWrite(shown, now);
    ASSERT_EQ(plan.verdict, AlarmSetVerdict::Write);
    // An assertion that ends the test, since the next line indexes the steps.
    ASSERT_EQ(plan.steps.size(), 2u);
    EXPECT_EQ(plan.steps[0].write, Ex(146, Bytes({3, 32}) + Be(130.0f)));
}

// A PV that is a temperature (or no variable of the device) has no limits of its own: whatever
// its edits hold, nothing is written or read back for them.
TEST(LevelAlarmSetLogic, PvWithoutLimitsWritesNothingForThem)
{
    // 3 and 4 are the temperatures; 7 has no block at all.
    for (BYTE pv : {BYTE{3}, BYTE{4}, BYTE{7}}) {
        const AlarmSetView shown = MakeAlarmSetView(Record(pv));
        AlarmSetControls now = Untouched(shown);
        now.texts[FieldPvHiHi] = "5";
        // This text would give NotANumber if it were parsed, so NoChange shows that the limit
        // edits are passed over before any parsing.
        now.texts[FieldPvHi] = "x";
        EXPECT_EQ(PlanAlarmSetWrite(shown, now).verdict, AlarmSetVerdict::NoChange) << int(pv);
        // The deadband does not belong to the limits and stays writable for such a PV.
        now.texts[FieldPvDeadband] = "0.5";
        const AlarmSetPlan plan = PlanAlarmSetWrite(shown, now);
        ASSERT_EQ(plan.verdict, AlarmSetVerdict::Write) << int(pv);
        const std::vector<AlarmSetStep> expected = {{Ex(131, Bytes({11}) + Be(0.5f)), Ex(130, Bytes({11}))}};
        EXPECT_EQ(plan.steps, expected) << int(pv);
    }
}

TEST(LevelAlarmSetLogic, ProgressOfAStep)
{
    // Steps count from 1, and each ends at its share of the whole: step 1 of 2 at 50, the last at
    // 100.
    const StepProgress first = ProgressOfStep(1, 2);
    EXPECT_EQ(first.beforeWrite, 20);
    EXPECT_EQ(first.afterWrite, 25);
    EXPECT_EQ(first.beforeReadBack, 33);
    EXPECT_EQ(first.afterReadBack, 50);
    EXPECT_EQ(ProgressOfStep(2, 2).afterReadBack, 100);
}

} // namespace
