// The PV settings page of the dual-sensor temperature transmitters against a simulated one on a
// pty, loaded by name beside the identity page: the read that fills it, what Apply sends for each
// kind of change and the checks that refuse it, the implementation types, the write protection
// and leaving during a job. With TALVIK_SHOT_DIR set, a screenshot of the read page goes there
// (rx4491-temperature-page.png).

#include "SimPageFixture.h"

#include "ZV718ConfigIds.h"

#include "HangGuard.h"

#include "platform/Profile.h"
#include "sim/DualSensorTemperatureCommands.h"

#include <QDir>

namespace {

using namespace simpage;
using namespace zv718config;

// The one device on the simulated loop. Its range and unit are what the read test expects on the
// page: 400.000, -50.000 and °C.
hartsim::Device DualSensor()
{
    hartsim::Device d;
    d.profile = hartsim::kDualSensorTemperatureProfile;
    d.hartRevision = 6;
    // ReadPage searches this address only.
    d.pollingAddress = 0;
    d.manufacturerId = 0xE1;
    d.deviceType = 0x85;
    d.deviceId = 0x000C85;
    d.deviceRevision = 2;
    d.tag = "TT-1201";
    d.pv = {32, 48.6f};
    d.sv = {32, 21.4f};
    // Comes back as the first byte of command 35 when a range end is written.
    d.rangeUnit = 32;
    d.upperRange = 400.0f;
    d.lowerRange = -50.0f;
    return d;
}

// Common ground of the page tests: a loop with one device, the opened and fully read page, and
// helpers that click Apply and return what it sent.
class RX4491TemperaturePageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "RX4491Temperature"; }
    void SetUp() override
    {
        SetUpLoop({DualSensor()});
        // A short retry window: an unanswered command gives up within a second.
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("HartCommandSend"),
                                                        QStringLiteral("RetryTimeOver"), QStringLiteral("1"),
                                                        dir.file(QStringLiteral("Setting.ini"))));
    }

    // Apply is disabled while a job runs, so its state tells the tests when one has ended.
    bool ApplyEnabled(CTablePage* page) const { return page->GetDlgItem(IdApply)->isEnabled(); }
    // Waits for both signs of a finished job, the enabled button and the idle page. The result
    // must be checked, as a timeout does not stop the test by itself.
    bool WaitJobs(CTablePage* page)
    {
        return PumpUntil([&] { return ApplyEnabled(page) && Idle(page); });
    }
    // Searches, opens the page and waits out its first read. It can return null, because an EXPECT
    // in a helper does not end the test; callers therefore assert on the result.
    CTablePage* ReadPage()
    {
        Search({0});
        CTablePage* page = OpenPage(0);
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->windowTitle(), "PV Setting");
        // Command 153 is the last one of the opening read. Waiting for it first keeps the idle
        // check below from passing before the read has got that far.
        EXPECT_TRUE(PumpUntil([&] { return Sent(153); }));
        EXPECT_TRUE(WaitJobs(page));
        return page;
    }
    std::vector<Request> Apply(CTablePage* page)
    {
        // Drops the opening read, which holds 15, 50, 132 and 217 as well and would mix with the
        // requests of this click.
        loop.log().clear();
        Click(page, IdApply);
        EXPECT_TRUE(WaitJobs(page));
        // Only these commands are returned, in the order sent. A new command on Apply must be
        // added here, or the comparisons will not see it.
        return RequestsOf({15, 34, 35, 44, 50, 51, 132, 154, 217, 218, 220});
    }
    // The fault hits one command of the device, so the rest of a job still gets its answers.
    void Inject(hartsim::FaultKind kind, int command)
    {
        hartsim::FaultRule rule;
        rule.kind = kind;
        rule.device = 0;
        rule.command = command;
        loop.addFault(rule);
    }

    HookedPrompts prompts;
};

// Joins the values in the order given, as they stand in a request. Command 220, for example,
// carries the low alarm current before the high one.
QByteArray Floats(std::initializer_list<float> values)
{
    QByteArray out;
    for (float v : values)
        out += BigEndian(v);
    return out;
}

// What Apply reads again after its writes, so that the page shows the device's values and not the
// typed ones. Command 132 goes out twice, with 0 and with 1.
const std::vector<Request> kReadBack = {{15, {}}, {50, {}}, {132, Bytes({0})}, {132, Bytes({1})}};

// The first list is taken by value, so appending to it leaves the shared kReadBack unchanged.
std::vector<Request> Then(std::vector<Request> first, const std::vector<Request>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

TEST_F(RX4491TemperaturePageTest, ReadFillsThePage)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Fixes the order of the whole read, not just its content; ReadPage relies on 153 coming last.
    EXPECT_EQ(RequestsOf({15, 50, 132, 153, 217, 219}),
              (std::vector<Request>{{219, {}}, {15, {}}, {50, {}}, {217, {}}, {132, Bytes({0})}, {132, Bytes({1})}, {153, {}}}))
        << Describe(Requests());
    EXPECT_EQ(Text(page, IdUpper), "400.000");
    EXPECT_EQ(Text(page, IdLower), "-50.000");
    EXPECT_EQ(Text(page, IdUpperUnit), "°C");
    EXPECT_EQ(ListIndex(page, IdUnit), 0);
    EXPECT_EQ(Text(page, IdHighAlarm), "21.000");
    EXPECT_EQ(Text(page, IdLowAlarm), "3.600");
    EXPECT_EQ(ListIndex(page, IdDirection), 0);
    EXPECT_EQ(ListIndex(page, IdAlarmType), 0);
    EXPECT_EQ(ListIndex(page, IdProtectType), 0);
    // Any selection will do here; -1 would mean none.
    EXPECT_GE(ListIndex(page, IdPvMap), 0);
    EXPECT_TRUE(page->GetDlgItem(IdProtect)->isEnabled());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("rx4491-temperature-page.png")));
}

// Shares its name with a struct of another test file but not its members; the unnamed namespaces
// keep the two apart.
struct ApplyCase {
    const char* name;
    void (*edit)(CTablePage*);
    // Empty for a refused Apply: not even the read-back may go out.
    std::vector<Request> sent;
    const char* message; // nullptr: none
};

// Adds only the parameter interface, because the page fixture is already a gtest fixture and
// TestWithParam would bring in a second Test base.
class RX4491TemperatureApplyTest : public RX4491TemperaturePageTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(RX4491TemperatureApplyTest, SendsTheChangedSettingsInOrder)
{
    const ApplyCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    c.edit(page);
    // Cleared after the edit, so only messages of Apply itself are compared.
    prompts.Clear();
    EXPECT_EQ(Apply(page), c.sent) << Describe(Requests());
    if (c.message)
        EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
    else
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
}

// A request carries the unchanged partner too: a new upper end of 300 goes out with unit 32 and
// the old -50, and a high alarm of 22 with the old 3.6. A direction change reads 15 right after
// its write, so 15 appears twice in a row there.
INSTANTIATE_TEST_SUITE_P(
    Plugins, RX4491TemperatureApplyTest,
    ::testing::Values(
        ApplyCase{"damping_32", [](CTablePage* p) { SimPageTest::SetText(p, IdDamping, "32"); },
                  Then({{34, Floats({32.0f})}}, kReadBack), nullptr},
        ApplyCase{"upper", [](CTablePage* p) { SimPageTest::SetText(p, IdUpper, "300"); },
                  Then({{35, Bytes({32}) + Floats({300.0f, -50.0f})}}, kReadBack), nullptr},
        ApplyCase{"unit", [](CTablePage* p) { SimPageTest::Choose(p, IdUnit, 1); },
                  Then({{44, Bytes({33})}}, kReadBack), nullptr},
        ApplyCase{"direction", [](CTablePage* p) { SimPageTest::Choose(p, IdDirection, 1); },
                  Then({{218, Bytes({1})}, {15, {}}}, kReadBack), nullptr},
        ApplyCase{"high_alarm_22", [](CTablePage* p) { SimPageTest::SetText(p, IdHighAlarm, "22"); },
                  Then({{220, Floats({3.6f, 22.0f})}}, kReadBack), nullptr},
        ApplyCase{"low_alarm_3_75", [](CTablePage* p) { SimPageTest::SetText(p, IdLowAlarm, "3.75"); },
                  Then({{220, Floats({3.75f, 21.0f})}}, kReadBack), nullptr},
        ApplyCase{"alarm_type_before_direction",
                  [](CTablePage* p) {
                      // Both lists are changed, yet no 218 is expected: the read-back comes first,
                      // then the alarm type's 154 and a read of 217.
                      SimPageTest::Choose(p, IdDirection, 1);
                      SimPageTest::Choose(p, IdAlarmType, 1);
                  },
                  Then(kReadBack, {{154, Bytes({1, 0})}, {217, {}}}), nullptr},
        ApplyCase{"nothing", [](CTablePage*) {}, {}, "No changes are found."},
        ApplyCase{"damping_32_1", [](CTablePage* p) { SimPageTest::SetText(p, IdDamping, "32.1"); }, {},
                  "Not a available value for Damping. Please check it.(0~32)"},
        ApplyCase{"damping_negative", [](CTablePage* p) { SimPageTest::SetText(p, IdDamping, "-1"); }, {},
                  "Not a available value for Damping. Please check it.(0~32)"},
        ApplyCase{"unit_and_range",
                  [](CTablePage* p) {
                      // Either edit alone would be sent; together they are refused before any
                      // request.
                      SimPageTest::Choose(p, IdUnit, 1);
                      SimPageTest::SetText(p, IdLower, "0");
                  },
                  {}, "Cannot modify the Unit and the Span at the same time."},
        ApplyCase{"high_alarm_23_01", [](CTablePage* p) { SimPageTest::SetText(p, IdHighAlarm, "23.01"); }, {},
                  "High alarm current setting failed,please input the current between 21.75 and  23"},
        ApplyCase{"low_alarm_3_76", [](CTablePage* p) { SimPageTest::SetText(p, IdLowAlarm, "3.76"); }, {},
                  "Low alarm current setting failed,please input the current between 3.5 and  3.75"},
        ApplyCase{"low_alarm_3_49", [](CTablePage* p) { SimPageTest::SetText(p, IdLowAlarm, "3.49"); }, {},
                  "Low alarm current setting failed,please input the current between 3.5 and  3.75"}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(RX4491TemperaturePageTest, RefusedApplyShowsTheDeviceValuesAgain)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Only the damping is out of bounds. The high alarm of 22 would be accepted alone, but it is
    // dropped with the rest and the field returns to 21.000.
    SetText(page, IdDamping, "40");
    SetText(page, IdHighAlarm, "22");
    Apply(page);
    EXPECT_EQ(Text(page, IdDamping), "0.0");
    EXPECT_EQ(Text(page, IdHighAlarm), "21.000");
}

TEST_F(RX4491TemperaturePageTest, AppliedSettingsAreWhatTheDeviceThenHolds)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    SetText(page, IdHighAlarm, "22.5");
    Choose(page, IdDirection, 1);
    Apply(page);
    EXPECT_EQ(Text(page, IdHighAlarm), "22.500") << "read back from the device";
    EXPECT_EQ(ListIndex(page, IdDirection), 1);
    prompts.Clear();
    // Nothing was edited since, so the values read back must have become the new base of
    // comparison; otherwise the same settings would count as changed again.
    Apply(page);
    EXPECT_EQ(prompts.Texts(), QStringList{"No changes are found."});
}

TEST_F(RX4491TemperaturePageTest, UnansweredWriteIsTold)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Set after the page was read. The short retry window from SetUp keeps the wait for this
    // command brief.
    Inject(hartsim::FaultKind::NoAnswer, 34);
    SetText(page, IdDamping, "4");
    prompts.Clear();
    Apply(page);
    // Exactly one message: the failed write is told once and the rest of the job adds none.
    EXPECT_EQ(prompts.Texts(), QStringList{"Fail to modify the Damping."});
}

TEST_F(RX4491TemperaturePageTest, WriteProtectionIsAJobAndRemovingItIsAsked)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    prompts.Clear();
    Click(page, IdProtect);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_TRUE(loop.device(0).writeProtected);
    // Serves the next question only. The second click on Unprotect sets no answer and is taken as
    // agreed.
    prompts.Answer(IDNO);
    Click(page, IdUnprotect);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_TRUE(loop.device(0).writeProtected) << "the user said No";
    Click(page, IdUnprotect);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_FALSE(loop.device(0).writeProtected);
    // The second byte is 1 to protect and 0 to remove. Two requests for three clicks show that the
    // declined one sent nothing.
    EXPECT_EQ(RequestsOf({189}), (std::vector<Request>{{189, Bytes({0, 1})}, {189, Bytes({0, 0})}}));
    // Protecting is done without a question; removing asks on each click, and the declined one
    // brings no closing message.
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"The device is write-protected.", "Would you remove the device's write protection?",
                           "Would you remove the device's write protection?",
                           "The device's write protection is removed."}));
}

TEST_F(RX4491TemperaturePageTest, LeavingDuringAJobStopsItAndFreesTheLock)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Without an answer the unit write stays in its retries, which keeps the job running while the
    // tab is changed.
    Inject(hartsim::FaultKind::NoAnswer, 44);
    // Removes the 50 of the opening read, which would otherwise fail the last check.
    loop.log().clear();
    Choose(page, IdUnit, 2);
    Click(page, IdApply);
    // The job must really be on the line before the page is left, or the test would not cover
    // leaving in the middle.
    ASSERT_TRUE(PumpUntil([&] { return Sent(44); }));
    {
        // Limits the time for leaving, where waiting for a job that does not stop could block the
        // test for good. The braces end the guard with this step.
        testsupport::HangGuard guard("leaving the PV settings page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
        // Both locks must be released, the global one and the page's own.
        ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked() && page->IsLock() == 0; }));
    }
    EXPECT_TRUE(ApplyEnabled(page));
    EXPECT_FALSE(Sent(50)) << "the stopped job read nothing back";
}

} // namespace
