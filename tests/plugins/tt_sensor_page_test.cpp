// The sensor page of the earliest temperature transmitters against a simulated transmitter on a
// pty, loaded by name beside the identity page: the read that fills it, the values read again
// while idle, Apply with its 133 per changed sensor and the read-backs, the calibrations, Correct,
// Calc R0 with the sensor type always set back, and leaving during a job. With TALVIK_SHOT_DIR
// set, a screenshot of the read page goes there (tt-sensor-page.png).

#include "SimPageFixture.h"

#include "TTSensorIds.h"

#include "HangGuard.h"

#include "platform/Profile.h"
#include "sim/profiles/EarliestTemperatureCommands.h"

#include <QDir>

namespace {

using namespace simpage;
using namespace ttsensor;

// The tests drive the page inside its host while a simulated transmitter answers, and judge it by
// the requests in the loop's log, the prompts shown and the setting the device ends up holding.
// SetUp starts the loop, and ReadPage searches, opens the page and waits for its first read. A
// test then usually clears the log, clicks a button and waits with WaitJobs before comparing. That
// order matters: without the clearing, the requests of the first read would be counted with those
// of the job.
constexpr int kAddress = 2;

// The readings decide what the tests can do. Sensor 1 at 0.5 is near enough to zero for Calc to
// run, while sensor 2 at 21.4 is not, so a test that calculates for sensor 2 has to change the SV
// first. No sensor setting is stored here, which leaves both sensors at the default that Kept
// returns.
hartsim::Device Transmitter()
{
    hartsim::Device d;
    d.profile = hartsim::kEarliestTemperatureProfile;
    d.hartRevision = 6;
    d.pollingAddress = kAddress;
    d.manufacturerId = 0xE0;
    d.deviceType = 0xD0;
    d.deviceId = 0x001232;
    d.deviceRevision = 2;
    d.tag = "TT-301";
    d.pv = {32, 0.5f}; // sensor 1 reads the PV, sensor 2 the SV
    d.sv = {32, 21.4f};
    d.rangeUnit = 32;
    d.upperRange = 400.0f;
    d.lowerRange = -50.0f;
    d.loopCurrentEnabled = false;
    return d;
}

// The setting the simulated device keeps for sensor s: type, wiring, compensation.
hartsim::Bytes Kept(const hartsim::Device& d, int s)
{
    const auto it = d.extra.find("sensor" + std::to_string(s));
    // A sensor without an entry has the default 5, 3, 1, which the page shows as PT100, Three
    // Wires and Enable.
    return it == d.extra.end() ? hartsim::Bytes{5, 3, 1} : it->second;
}

class TTSensorPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrTTSensor"; }
    void SetUp() override
    {
        SetUpLoop({Transmitter()});
        // A short retry window: an unanswered command gives up within a second.
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("HartCommandSend"),
                                                        QStringLiteral("RetryTimeOver"), QStringLiteral("1"),
                                                        dir.file(QStringLiteral("Setting.ini"))));
    }

    // The job buttons serve as the sign that a job runs: one disabled button is enough to count
    // the page as busy.
    bool ButtonsEnabled(CTablePage* page) const
    {
        for (int id : kJobButtons)
            if (!page->GetDlgItem(id)->isEnabled())
                return false;
        return true;
    }
    // Waits for the buttons and for the page to be idle, since either alone could be true too
    // early. It succeeds at once if no job has begun, so the click before it must have started the
    // job by the time it returns. The result has to be checked, because a timeout only gives
    // false.
    bool WaitJobs(CTablePage* page)
    {
        return PumpUntil([&] { return ButtonsEnabled(page) && Idle(page); });
    }

    // Returns null when the page does not open, so callers assert on it before use. Failures are
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
    CTablePage* ReadPage()
    {
        Search({kAddress});
        CTablePage* page = OpenPage(kAddress);
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->windowTitle(), "Sensor");
        // Command 134 is the last request of the page's read. Waiting for it first keeps WaitJobs
        // from taking the moment before the read starts for its end.
        EXPECT_TRUE(PumpUntil([&] { return Sent(134); }));
        EXPECT_TRUE(WaitJobs(page));
        return page;
    }
    // Leaves the page and comes back to it: its read runs again.
    void ReOpen(CTablePage* page)
    {
        // Takes the sensor page to be the last tab of the host.
        const int tab = host->TableControl().GetPageCount() - 1;
        host->TableControl().SelectTabByUser(0);
        // Cleared between leaving and returning, so that the 134 awaited below belongs to the new
        // read and not to an earlier one.
        loop.log().clear();
        host->TableControl().SelectTabByUser(tab);
        EXPECT_TRUE(PumpUntil([&] { return Sent(134); }));
        EXPECT_TRUE(WaitJobs(page));
    }
    // Sensors are counted from 0 here and in the requests, but from 1 in the prompts: Sensor(0) is
    // "Sensor No.1".
    hartsim::Bytes Sensor(int s) { return Kept(loop.device(0), s); }

    HookedPrompts prompts;
};

// RequestsOf is given this set to drop other traffic from the log. The writes 133, 135, 136 and
// 137 are in it, so an unexpected write makes a comparison with a list of reads fail.
const std::set<int> kSensorCommands = {1, 2, 3, 14, 15, 132, 133, 134, 135, 136, 137};
const std::vector<Request> kReads = {{3, {}}, {14, {}}, {132, {}}, {134, {}}};
// The read-backs after Apply, in sending order. They start with 1, which the page's first read
// does not use, so a 1 in the log shows that a job has reached its read-backs.
const std::vector<Request> kReReads = {{1, {}}, {14, {}}, {15, {}}, {132, {}}, {2, {}}, {3, {}}};

// Takes the first list by value and appends to that copy, so the shared constants stay unchanged.
std::vector<Request> Then(std::vector<Request> first, const std::vector<Request>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

TEST_F(TTSensorPageTest, ReadFillsThePage)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(RequestsOf(kSensorCommands), kReads) << Describe(Requests());
    EXPECT_EQ(Text(page, IdRaw[0]), "0.500");
    EXPECT_EQ(Text(page, IdRaw[1]), "21.400");
    EXPECT_EQ(Text(page, IdRawUnit[0]), "°C");
    EXPECT_EQ(Text(page, IdChannel[0]), "Enable");
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdType[s])->currentText(), "PT100") << s;
        EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdWiring[s])->currentText(), "Three Wires") << s;
        EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdCold[s])->currentText(), "Enable") << s;
        EXPECT_EQ(Text(page, IdR0[s]), "1.000000") << s;
    }
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdType[0])->count(), 16);
    EXPECT_EQ(Text(page, IdColdTemperature), "21.400");
    for (int id : {IdUpperUnit, IdLowerUnit, IdSpanUnit})
        EXPECT_EQ(Text(page, id), "°C") << id;
    // isVisibleTo asks about the control relative to the page, so the answer does not depend on
    // whether the host window itself is on screen.
    EXPECT_FALSE(page->GetDlgItem(IdSerial)->isVisibleTo(page));
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("tt-sensor-page.png")));
}

// While the page is idle its values are read again (3, 14, 132, 134) and the live ones shown.
TEST_F(TTSensorPageTest, LiveValuesFollowTheDeviceWhileIdle)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.updateDevice(0, [](hartsim::Device& d) { d.pv.value = 3.25f; });
    loop.log().clear();
    // Nothing is clicked here, so the wait is longer, 30 s, to give the page time to begin a read
    // by itself.
    ASSERT_TRUE(PumpUntil([&] { return Text(page, IdRaw[0]) == "3.250"; }, 30000));
    // The log must hold exactly one round of reads, so the new value has to be on the page after
    // the first round and not only after a second.
    EXPECT_EQ(RequestsOf(kSensorCommands), kReads) << Describe(Requests());
    EXPECT_TRUE(WaitJobs(page));
}

// The edit is a plain function pointer, so the lambdas in the table cannot capture anything and
// receive the page as their argument. An empty list of requests means that Apply must send none of
// the sensor commands.
struct ApplyCase {
    const char* name;
    void (*edit)(CTablePage*);
    std::vector<Request> sent;
    const char* message; // nullptr: none
};

// The fixture already derives from a gtest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TTSensorApplyTest : public TTSensorPageTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(TTSensorApplyTest, SendsAWritePerChangedSensorThenTheReadBacks)
{
    const ApplyCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    c.edit(page);
    loop.log().clear();
    prompts.Clear();
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(RequestsOf(kSensorCommands), c.sent) << Describe(Requests());
    if (c.message)
        EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
    else
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
}

// A 133 carries sensor, type, wiring and compensation, the unchanged ones included. Type codes are
// one above the box index, so index 5 on sensor 2 gives 1, 6, 3, 1. Wiring index 2 is code 4, and
// compensation index 1 is code 0, which gives 0, 5, 4, 1 and 1, 5, 3, 0 for the two sensors. A box
// with nothing selected (index -1) counts as unchanged and must not be turned into a code.
INSTANTIATE_TEST_SUITE_P(
    Plugins, TTSensorApplyTest,
    ::testing::Values(
        ApplyCase{"sensor_2_type", [](CTablePage* p) { SimPageTest::Choose(p, IdType[1], 5); },
                  Then({{133, Bytes({1, 6, 3, 1})}}, kReReads), nullptr},
        ApplyCase{"both_sensors",
                  [](CTablePage* p) {
                      SimPageTest::Choose(p, IdWiring[0], 2);
                      SimPageTest::Choose(p, IdCold[1], 1);
                  },
                  Then({{133, Bytes({0, 5, 4, 1})}, {133, Bytes({1, 5, 3, 0})}}, kReReads), nullptr},
        ApplyCase{"unselected_box_unchanged",
                  [](CTablePage* p) { p->GetDlgItemAs<QComboBox>(IdType[0])->setCurrentIndex(-1); }, {},
                  "No changes are found."},
        ApplyCase{"nothing", [](CTablePage*) {}, {}, "No changes are found."}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(TTSensorPageTest, AppliedSettingIsWhatTheDeviceThenHolds)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    Choose(page, IdType[0], 3); // CU100
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page));
    // Index 3 became type code 4, while the wiring and compensation bytes were sent along with
    // their old values.
    EXPECT_EQ(Sensor(0), (hartsim::Bytes{4, 3, 1}));
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdType[0])->currentText(), "CU100") << "read back with 132";
    prompts.Clear();
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList{"No changes are found."}) << "the shown codes are the new references";
}

TEST_F(TTSensorPageTest, RefusedSettingIsToldAndTheOtherSensorStillWritten)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Only sensor 1's write is to go unanswered. Each sensor has its own 133, so the job can
    // report the first and still send the second.
    loop.addFault({hartsim::FaultKind::NoAnswer, 0, 133, -1, -1, 1});
    Choose(page, IdType[0], 3);
    Choose(page, IdType[1], 3);
    prompts.Clear();
    Click(page, IdApply);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(prompts.Texts(), QStringList{"Fail to set Sensor No.1."});
    EXPECT_EQ(Sensor(0), (hartsim::Bytes{5, 3, 1}));
    EXPECT_EQ(Sensor(1), (hartsim::Bytes{4, 3, 1}));
}

TEST_F(TTSensorPageTest, CalibrationsAreSentAfterTheQuestion)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, IdZeroCalibrate[1]);
    ASSERT_TRUE(WaitJobs(page));
    Click(page, IdFirstCalibrate[0]);
    ASSERT_TRUE(WaitJobs(page));
    // Refuses the coming question. The earlier two were accepted without an answer being set, so
    // the log should show two requests for three questions.
    prompts.Answer(IDNO);
    Click(page, IdFirstCalibrate[1]);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(RequestsOf({136, 137}), (std::vector<Request>{{136, Bytes({1, 1})}, {137, Bytes({0})}}))
        << Describe(Requests());
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you perform Zero Calibrate for Sensor No.2?",
                                            "Would you perform First Calibrate for Sensor No.1?",
                                            "Would you perform First Calibrate for Sensor No.2?"}));
}

TEST_F(TTSensorPageTest, CorrectWritesAFactorWithinTheLimits)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Just above the upper limit of 1.1. The question is asked before the limits are checked, so
    // two prompts appear although nothing is written.
    SetText(page, IdR0[1], "1.1001");
    loop.log().clear();
    Click(page, IdCorrect[1]);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_FALSE(Sent(135));
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you modify R0 for Sensor No.2?",
                                            "Value out of limit, it must be in [0.9, 1.1]."}));
    EXPECT_EQ(Text(page, IdR0[1]), "1.000000") << "the device's factor again";
    // The limit itself is allowed. As a float, 1.1 is about 1.10000002, slightly above the decimal
    // limit, and it must still be accepted.
    SetText(page, IdR0[1], "1.1");
    Click(page, IdCorrect[1]);
    ASSERT_TRUE(WaitJobs(page));
    // The log was not cleared after the refused try, so this also shows that the old factor was
    // put back on the page without a new read.
    EXPECT_EQ(RequestsOf({132, 134, 135}),
              (std::vector<Request>{{135, Bytes({1}) + BigEndian(1.1f)}, {134, {}}, {132, {}}}))
        << Describe(Requests());
    EXPECT_EQ(Text(page, IdR0[1]), QString::asprintf("%f", double(1.1f)));
}

TEST_F(TTSensorPageTest, CalcMeasuresTheResistanceAndSetsTheTypeBack)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, IdCalc[0]);
    ASSERT_TRUE(WaitJobs(page));
    // The job reads the setting, switches the type to 1 with wiring and compensation kept, reads
    // the measured value, writes type 5 back and reads once more. The write-back has to come from
    // the setting read at the start, since the device itself no longer holds the old type.
    EXPECT_EQ(RequestsOf({132, 133}), (std::vector<Request>{{132, {}},
                                                           {133, Bytes({0, 1, 3, 1})},
                                                           {132, {}},
                                                           {133, Bytes({0, 5, 3, 1})},
                                                           {132, {}}}))
        << Describe(Requests());
    EXPECT_EQ(Text(page, IdR0[0]), "0.005000") << "0.5 ohm over PT100's nominal 100 ohm";
    EXPECT_EQ(prompts.Texts(), QStringList{"Calculated Finish."});
    EXPECT_EQ(Sensor(0), (hartsim::Bytes{5, 3, 1}));
    EXPECT_FALSE(Sent(135)) << "the operator writes the factor with Correct";
}

// setUp changes the simulated device, not the page, so the refusal follows from what the page has
// read.
struct RefusedCalcCase {
    const char* name;
    void (*setUp)(hartsim::Device&);
    const char* message;
};

class TTSensorRefusedCalcTest : public TTSensorPageTest, public ::testing::WithParamInterface<RefusedCalcCase> {};

TEST_P(TTSensorRefusedCalcTest, SendsNoTypeSwitch)
{
    const RefusedCalcCase& c = GetParam();
    // Changed before the page opens, so that its first read already shows the wrong type or
    // temperature.
    loop.updateDevice(0, c.setUp);
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    const hartsim::Bytes before = Sensor(0);
    prompts.Clear();
    Click(page, IdCalc[0]);
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_FALSE(Sent(133));
    EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Sensor(0), before);
}

// Calc is refused at 6.5 and at -6.5, so the distance from zero counts and not just an upper
// bound. The type cases keep the PV at 0.5, which leaves the type as the only reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Plugins, TTSensorRefusedCalcTest,
    ::testing::Values(
        RefusedCalcCase{"thermocouple", [](hartsim::Device& d) { d.extra["sensor0"] = {11, 2, 1}; },
                        "Wrong Sensor type."},
        RefusedCalcCase{"pt200", [](hartsim::Device& d) { d.extra["sensor0"] = {16, 3, 1}; }, "Wrong Sensor type."},
        RefusedCalcCase{"not_near_zero", [](hartsim::Device& d) { d.pv.value = 6.5f; },
                        "Temperature is not near ZERO."},
        RefusedCalcCase{"not_near_zero_below", [](hartsim::Device& d) { d.pv.value = -6.5f; },
                        "Temperature is not near ZERO."}),
    [](const ::testing::TestParamInfo<RefusedCalcCase>& info) { return std::string(info.param.name); });

// The device refuses the write that sets the type back: the operator is told, and the page's next
// read writes it back.
TEST_F(TTSensorPageTest, CalcTypeRestoreRefusedIsToldAndDoneByTheNextRead)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, IdCalc[0]);
    // The type switch went out; the job now waits 3 s for the device to measure.
    ASSERT_TRUE(PumpUntil([&] { return Sent(133); }));
    // Added only after the first 133 has gone out, so that it meets the write that sets the type
    // back. Added before the click, it would refuse the switch itself and the type would never
    // change.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 133, 7, -1, 1});
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(prompts.Texts(), (QStringList{"The type of Sensor No.1 could not be set back: check it and apply it again.",
                                            "Calculated Failed. "}));
    EXPECT_EQ(Sensor(0), (hartsim::Bytes{1, 3, 1})) << "left measuring a resistance";
    ReOpen(page);
    // ReOpen clears the log, so this 133 was sent by the page's read and not by the failed job.
    // The page must therefore remember the old type 5 after the job has ended.
    EXPECT_EQ(RequestsOf({133}), (std::vector<Request>{{133, Bytes({0, 5, 3, 1})}}));
    EXPECT_EQ(Sensor(0), (hartsim::Bytes{5, 3, 1}));
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdType[0])->currentText(), "PT100");
}

// The user leaves while Calc waits with the type switched: the job ends, the device lock is free,
// and the type is set back when the page reads again.
TEST_F(TTSensorPageTest, LeavingDuringCalcFreesTheLockAndTheTypeIsSetBack)
{
    // Sensor 2 reads the SV, which starts at 21.4; -0.8 is near enough to zero for Calc to go on
    // to the type switch.
    loop.updateDevice(0, [](hartsim::Device& d) { d.sv.value = -0.8f; });
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, IdCalc[1]);
    ASSERT_TRUE(PumpUntil([&] { return Sent(133); }));
    {
        // The guard covers the tab change as well as the wait, because a deadlock inside
        // SelectTabByUser would never reach the timeout of PumpUntil.
        testsupport::HangGuard guard("leaving the sensor page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
        // Both locks are awaited: VrLock must be free for other users of the device, and the
        // page's own lock must be back at 0.
        ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked() && page->IsLock() == 0; }));
    }
    EXPECT_TRUE(ButtonsEnabled(page));
    // Leaving ends the job without the write that restores the type, so the device still holds
    // type 1 until the page reads again.
    EXPECT_EQ(Sensor(1), (hartsim::Bytes{1, 3, 1}));
    ReOpen(page);
    EXPECT_EQ(RequestsOf({133}), (std::vector<Request>{{133, Bytes({1, 5, 3, 1})}}));
    EXPECT_EQ(Sensor(1), (hartsim::Bytes{5, 3, 1}));
}

// A job waiting on an unanswered write is stopped by leaving: the lock is free afterwards.
TEST_F(TTSensorPageTest, LeavingDuringApplyStopsItAndFreesTheLock)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.addFault({hartsim::FaultKind::NoAnswer, 0, 133});
    loop.log().clear();
    Choose(page, IdType[0], 3);
    Click(page, IdApply);
    // Leaves only once the write is out and unanswered, so the job is stopped in the middle of its
    // wait and not before it begins.
    ASSERT_TRUE(PumpUntil([&] { return Sent(133); }));
    {
        testsupport::HangGuard guard("leaving the sensor page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
        ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked() && page->IsLock() == 0; }));
    }
    EXPECT_TRUE(ButtonsEnabled(page));
    // Command 1 is the first of the read-backs, so its absence shows that the job ended before any
    // of them.
    EXPECT_FALSE(Sent(1)) << "the stopped job read nothing back";
}

} // namespace
