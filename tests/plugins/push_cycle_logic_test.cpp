// What the burst mode page checks, sends and shows, as pure functions: the supported burst
// commands, the checks of Apply, the request bytes of 103, 104, 107, 108 and 109, and the period
// and trigger level read from a device record.

#include "BurstInput.h"
#include "PushCycleIds.h"

#include "fieldlink/BurstConfigOffsets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace pushcycle;

namespace {

// Tests the burst page's logic by comparing planned requests byte by byte with hand-built arrays,
// so no window or device takes part. Most plan tests start from a form and a snapshot that agree,
// edit the form and pass both to PlanApply. The outcome is either an error text or a plan holding
// one byte array per request. An empty array in that plan means the request is left out. The first
// tests cover the helpers for command texts, record values and unit codes.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    // The cast keeps each value's bit pattern, so values above 127 work even where char is signed:
    // 250 is stored as 0xFA.
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QByteArray BigEndian(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    // Shifting the value rather than copying memory gives the same order on any host: 12.5f is
    // 0x41480000 and becomes 41 48 00 00. The mask also covers negative floats, whose top bit is
    // set.
    return Bytes({int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
}

TEST(BurstCommandSupport, OnlyPlainNumbersOfTheSupportedSet)
{
    for (const char* ok : {"1", "2", "3", "9", "33", "48", "128", "253", "64768", "65021"})
        EXPECT_TRUE(IsBurstCommandSupported(QString::fromLatin1(ok))) << ok;
    // "0128" and " 1" would convert to supported numbers, so the spelling is checked as well as
    // the value. 254, 64767 and 65022 sit just outside the accepted edges 253, 64768 and 65021.
    for (const char* refused : {"", "0", "0128", "12a", "4", "32", "254", "64767", "65022", " 1", "-1", "1.0", "999999"})
        EXPECT_FALSE(IsBurstCommandSupported(QString::fromLatin1(refused))) << refused;
}

TEST(BurstRecordTexts, PeriodInSecondsAndTheNotANumberPattern)
{
    HartDevTable r = HartDevTable::Initial();
    // The record counts 32000 units to the second. This value is one unit short of 91 seconds, so
    // rounding to nearest would give 91 and fail.
    r.setU32(BurstConfigOffset::UpdatePeriod, 90 * 32000 + 31999); // truncated to whole seconds
    EXPECT_EQ(PeriodText(r), "90");
    const BYTE nan[] = {0x7F, 0xA0, 0x00, 0x00};
    for (std::size_t i = 0; i < 4; ++i)
        r.setU8(BurstConfigOffset::TriggerLevel + i, nan[i]);
    EXPECT_EQ(TriggerLevelText(r), "NaN");
    const QByteArray level = BigEndian(12.5f); // kept as received, big-endian
    for (std::size_t i = 0; i < 4; ++i)
        r.setU8(BurstConfigOffset::TriggerLevel + i, static_cast<BYTE>(level[static_cast<int>(i)]));
    EXPECT_EQ(TriggerLevelText(r), "12.500000");
    r.setU8(BurstConfigOffset::TriggerLevel + 1, 0xA1); // another quiet NaN is a number pattern to show
    EXPECT_NE(TriggerLevelText(r), "NaN");
}

TEST(BurstTriggerUnits, TheLastUnitRowOfTheRangeUnitsGivesTheClassification)
{
    const TriggerUnits celsius = UnitsOfRangeCode(32);
    EXPECT_EQ(celsius.classification, 64);
    EXPECT_FALSE(celsius.text.isEmpty());
    EXPECT_EQ(ClassificationTable().GetStrByCode(64), "Temperature");
    EXPECT_EQ(ClassificationTable().GetStrByCode(95), "Coriolis Flow");
    // A unit code without a classification yields 0 rather than an error.
    EXPECT_EQ(UnitsOfRangeCode(0xFE).classification, 0);
}

// The form as the page shows a device bursting command 1 every 10 s, message 1, mode Off.
BurstForm Shown(BurstSnapshot& snapshot)
{
    BurstForm f;
    f.message = 1;
    f.period = "10";
    f.command = "1";
    // The typed command and the chosen one are separate fields: the typed text supplies the number
    // sent in 108, while the chosen one decides how the trigger request is filled.
    f.chosenCommand = "1";
    // The mode is a list row, not the byte sent: row 1 is Off and row 0 is On, the reverse of the
    // first byte of request 109.
    f.mode = 1;
    f.triggerMode = 0;
    // The form holds 0 here while the snapshot holds the code 64, and it is 64 that the planned
    // trigger carries.
    f.classification = 0;
    for (auto& s : f.slotTexts)
        s = "250";
    snapshot.message = 1;
    snapshot.command = 1;
    snapshot.mode = 1;
    snapshot.triggerMode = 0;
    snapshot.classification = 64;
    // Copying these from the form makes the two agree, so a later edit of the form alone counts as
    // the change. The level was never set and stays empty.
    snapshot.period = f.period;
    snapshot.level = f.level;
    snapshot.slotTexts = f.slotTexts;
    return f;
}

// One row of the table: an edit to the agreeing form and the result expected from it. An errorText
// of 0 means Apply is accepted.
struct ApplyCase {
    const char* name;
    std::function<void(BurstForm&)> edit;
    int errorText;
    // Compared only for refusals. TxtCommandUnsupported comes with both values: true for a bad
    // command number, false for a bad percentage of command 2.
    bool yesNo;
};

class BurstApplyCheckTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(BurstApplyCheckTest, RefusesBeforeAnythingIsSent)
{
    const ApplyCase& c = GetParam();
    BurstSnapshot shown;
    BurstForm form = Shown(shown);
    // The edit must follow Shown, which fills the snapshot from the unedited form; otherwise the
    // change would be in both.
    c.edit(form);
    const ApplyOutcome out = PlanApply(form, shown, -20.0f, 200.0f, 32);
    EXPECT_EQ(out.errorText, c.errorText);
    if (c.errorText != 0) {
        EXPECT_EQ(out.askYesNo, c.yesNo);
        EXPECT_TRUE(out.plan.command.isEmpty()) << "nothing is planned";
    } else {
        // Two bytes of command number and one of message number.
        EXPECT_EQ(out.plan.command.size(), 3);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BurstApplyCheckTest,
    ::testing::Values(
        ApplyCase{"period_3600", [](BurstForm& f) { f.period = "3600"; }, 0, false},
        ApplyCase{"period_3601", [](BurstForm& f) { f.period = "3601"; }, TxtPeriodInvalid, true},
        ApplyCase{"period_minus_1", [](BurstForm& f) { f.period = "-1"; }, TxtPeriodInvalid, true},
        ApplyCase{"period_not_a_number", [](BurstForm& f) { f.period = "ten"; }, TxtPeriodInvalid, true},
        ApplyCase{"period_emptied", [](BurstForm& f) { f.period = ""; }, TxtPeriodInvalid, true},
        ApplyCase{"command_0128", [](BurstForm& f) { f.command = "0128"; }, TxtCommandUnsupported, true},
        ApplyCase{"command_12a", [](BurstForm& f) { f.command = "12a"; }, TxtCommandUnsupported, true},
        ApplyCase{"command_254", [](BurstForm& f) { f.command = "254"; }, TxtCommandUnsupported, true},
        ApplyCase{"command_64767", [](BurstForm& f) { f.command = "64767"; }, TxtCommandUnsupported, true},
        ApplyCase{"command_empty", [](BurstForm& f) { f.command = ""; }, TxtCommandUnsupported, true},
        ApplyCase{"command_128", [](BurstForm& f) { f.command = "128"; }, 0, false},
        ApplyCase{"command_253", [](BurstForm& f) { f.command = "253"; }, 0, false},
        ApplyCase{"command_64768", [](BurstForm& f) { f.command = "64768"; }, 0, false},
        ApplyCase{"command_65021", [](BurstForm& f) { f.command = "65021"; }, 0, false},
        // The trigger level of command 2 is a percentage, 1 to 100, checked only off "Continuous".
        ApplyCase{"percent_100", [](BurstForm& f) { f.chosenCommand = f.command = "2"; f.triggerMode = 1; f.level = "100"; }, 0, false},
        ApplyCase{"percent_0", [](BurstForm& f) { f.chosenCommand = f.command = "2"; f.triggerMode = 1; f.level = "0"; }, TxtCommandUnsupported, false},
        ApplyCase{"percent_101", [](BurstForm& f) { f.chosenCommand = f.command = "2"; f.triggerMode = 2; f.level = "101"; }, TxtCommandUnsupported, false},
        ApplyCase{"percent_text", [](BurstForm& f) { f.chosenCommand = f.command = "2"; f.triggerMode = 2; f.level = "x"; }, TxtCommandUnsupported, false},
        ApplyCase{"percent_continuous", [](BurstForm& f) { f.chosenCommand = f.command = "2"; f.triggerMode = 0; f.level = "500"; }, 0, false},
        // Commands 1, 3, 9 and 33: within the primary variable's range (-20 to 200 here).
        ApplyCase{"range_upper", [](BurstForm& f) { f.triggerMode = 1; f.level = "200"; }, 0, false},
        ApplyCase{"range_lower", [](BurstForm& f) { f.triggerMode = 3; f.level = "-20"; }, 0, false},
        ApplyCase{"range_above", [](BurstForm& f) { f.triggerMode = 1; f.level = "201"; }, TxtLevelOutOfRange, false},
        ApplyCase{"range_below", [](BurstForm& f) { f.chosenCommand = f.command = "9"; f.triggerMode = 4; f.level = "-21"; }, TxtLevelOutOfRange, false},
        ApplyCase{"range_text", [](BurstForm& f) { f.triggerMode = 1; f.level = "1e3"; }, TxtLevelOutOfRange, false},
        ApplyCase{"range_fraction", [](BurstForm& f) { f.triggerMode = 1; f.level = "199.9"; }, 0, false},
        ApplyCase{"range_comma", [](BurstForm& f) { f.triggerMode = 1; f.level = "19,5"; }, TxtLevelOutOfRange, false},
        ApplyCase{"range_nan", [](BurstForm& f) { f.triggerMode = 1; f.level = "nan"; }, TxtLevelOutOfRange, false},
        ApplyCase{"range_blank", [](BurstForm& f) { f.triggerMode = 1; f.level = " 5"; }, TxtLevelOutOfRange, false},
        ApplyCase{"command_48_level_unchecked", [](BurstForm& f) { f.chosenCommand = f.command = "48"; f.triggerMode = 1; f.level = "x"; }, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BurstApplyPlan, NothingEditedWritesTheCommandAndTheTriggerOnly)
{
    BurstSnapshot shown;
    const BurstForm form = Shown(shown);
    const BurstPlan plan = PlanApply(form, shown, -20.0f, 200.0f, 32).plan;
    EXPECT_TRUE(plan.period.isEmpty());
    EXPECT_TRUE(plan.variables.isEmpty());
    EXPECT_EQ(plan.command, Bytes({0, 1, 1}));
    // Message 1, trigger mode 0, classification 64, unit 32, then the level; the empty level text
    // is sent as 0.
    EXPECT_EQ(plan.trigger, Bytes({1, 0, 64, 32}) + BigEndian(0.0f)) << "units kept at command choice";
    EXPECT_TRUE(plan.control.isEmpty());
}

TEST(BurstApplyPlan, EachChangeAddsItsRequest)
{
    BurstSnapshot shown;
    BurstForm form = Shown(shown);
    form.message = 2;
    form.period = "3600";
    form.slotTexts[0] = "1";
    // 300 is 0x12C, so its low byte 0x2C appears as 44 in the expected bytes.
    form.slotTexts[7] = "300"; // the low byte is sent
    form.command = "64768";
    form.chosenCommand = "2";
    form.classification = -1; // command 2 empties the classification list
    form.triggerMode = 1;
    form.level = "55.5";
    form.mode = 0; // "On"
    // The range here is 0 to 1, yet the level 55.5 is accepted, because command 2 checks a
    // percentage instead.
    const BurstPlan plan = PlanApply(form, shown, 0.0f, 1.0f, 32).plan;
    // 3600 x 32000 is 115200000, or 0x06DDD000, after the message number 2.
    EXPECT_EQ(plan.period, Bytes({2, 0x06, 0xDD, 0xD0, 0x00, 0x06, 0xDD, 0xD0, 0x00})) << "3600 s x 32000 twice";
    // All eight slots go out although only two were edited, and the message number comes last.
    EXPECT_EQ(plan.variables, Bytes({1, 250, 250, 250, 250, 250, 250, 44, 2}));
    EXPECT_EQ(plan.command, Bytes({0xFD, 0x00, 2}));
    EXPECT_EQ(plan.trigger, Bytes({2, 1, 0, 57}) + BigEndian(55.5f)) << "command 2: percent, no classification";
    EXPECT_EQ(plan.control, Bytes({1, 2}));

    form.mode = 1; // back to "Off" from a snapshot of "On"
    shown.mode = 0;
    // Request 109 is planned because the form's mode differs from the snapshot's; its first byte
    // is now 0 for Off.
    EXPECT_EQ(PlanApply(form, shown, 0.0f, 1.0f, 32).plan.control, Bytes({0, 2}));
}

TEST(BurstApplyPlan, TheTriggerLevelGoesAsTypedAndNeverAsNoNumber)
{
    struct Case {
        const char* level;
        float sent;
    };
    // A "Continuous" trigger's level is not checked: what is no number goes as 0, never as NaN.
    const Case cases[] = {{"12.5", 12.5f}, {"-0.75", -0.75f}, {"1e2", 100.0f}, {"", 0.0f}, {"nan", 0.0f},
                          {"inf", 0.0f}, {"12,5", 0.0f}, {"1e39", 0.0f}};
    for (const Case& c : cases) {
        BurstSnapshot shown;
        BurstForm form = Shown(shown);
        form.level = QString::fromLatin1(c.level);
        EXPECT_EQ(PlanApply(form, shown, -20.0f, 200.0f, 32).plan.trigger, Bytes({1, 0, 64, 32}) + BigEndian(c.sent))
            << c.level;
    }
}

// A trigger mode the list does not hold (code 7) shows no row and is written back as the device
// gave it, where it was held at 4 and written as 4.
TEST(BurstApplyPlan, AnUnknownTriggerModeIsWrittenBackUnchanged)
{
    EXPECT_EQ(TriggerModeRow(4), 4);
    EXPECT_EQ(TriggerModeRow(7), -1);
    EXPECT_EQ(TriggerModeRow(255), -1);
    BurstSnapshot shown;
    BurstForm form = Shown(shown);
    shown.triggerModeCode = 7;
    // Row -1 means nothing is selected, so the mode byte has to come from the snapshot's code.
    form.triggerMode = -1;
    form.level = "50";
    const ApplyOutcome outcome = PlanApply(form, shown, -20.0f, 200.0f, 32);
    // Stops the test on a refusal, since the trigger bytes mean something only in an accepted
    // plan.
    ASSERT_EQ(outcome.errorText, 0);
    EXPECT_EQ(outcome.plan.trigger, Bytes({1, 7, 64, 32}) + BigEndian(50.0f));
}

TEST(BurstApplyPlan, CommandFortyEightWritesNoTrigger)
{
    BurstSnapshot shown;
    BurstForm form = Shown(shown);
    form.chosenCommand = form.command = "48";
    const BurstPlan plan = PlanApply(form, shown, 0.0f, 1.0f, 32).plan;
    EXPECT_EQ(plan.command, Bytes({0, 48, 1}));
    EXPECT_TRUE(plan.trigger.isEmpty());
}

} // namespace
