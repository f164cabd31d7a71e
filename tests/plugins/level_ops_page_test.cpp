// The level meter's special commands page against the simulated level meter (type E0D3) on a pty,
// loaded by the real page host beside the identity page: what each button sends, the texts that
// follow an accepted or a refused answer, the refused inputs, the buttons while a job runs and
// leaving the page during one. With TALVIK_SHOT_DIR set, a screenshot
// of the read page goes there (levelops-page.png).

#include "SimPageFixture.h"

#include "LevelOpsIds.h"

#include "sim/profiles/LevelMeterCommands.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace simpage;
using namespace levelops;

// The bytes of BigEndian in the simulator's own container, for the settings a simulated device
// keeps.
hartsim::Bytes Be(float f)
{
    const QByteArray b = BigEndian(f);
    return hartsim::Bytes(b.begin(), b.end());
}

// The display code, high value and period set here are what the first read must show: index 2,
// 95.5 and, from 0x012C = 300 tenths, 30.0. The low value and the calibration points are left to
// the simulator, whose values the read test expects as 20.0, 100.000 and 900.000.
hartsim::Device LevelMeter()
{
    hartsim::Device d;
    d.profile = hartsim::kLevelMeterProfile;
    d.hartRevision = 5;
    d.pollingAddress = 4;
    d.manufacturerId = 0xE0;
    d.deviceType = 0xD3;
    d.deviceId = 0x004401;
    d.tag = "LT-401";
    d.descriptor = "LEVEL METER";
    d.pv = {45, 3.42f};
    d.extra["levelDisplay"] = {2};
    d.extra["levelHigh"] = Be(95.5f);
    d.extra["levelPeriod"] = {0x01, 0x2C}; // 30 s
    return d;
}

class LevelOpsPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrLevelOps"; }
    void SetUp() override
    {
        // The simulated device must be on the loop before the search polls its address.
        SetUpLoop({LevelMeter()});
        Search({4});
    }

    // True when none of the command buttons is disabled. This isn't the opposite of
    // ButtonsDisabled: with some buttons on and some off both return false, so a half-switched
    // page fails either check.
    bool ButtonsEnabled(CTablePage* page) const
    {
        for (int id : kCommandButtons)
            if (!page->GetDlgItem(id)->isEnabled())
                return false;
        return true;
    }
    bool ButtonsDisabled(CTablePage* page) const
    {
        for (int id : kCommandButtons)
            if (page->GetDlgItem(id)->isEnabled())
                return false;
        return true;
    }
    // The page's jobs have ended: their end notices enabled the buttons again.
    bool WaitJobs(CTablePage* page) { return PumpUntil([&] { return ButtonsEnabled(page) && Idle(page); }); }

    // The page after its first read.
    CTablePage* ReadPage()
    {
        // Opens the page of the device at polling address 4 and returns it once its first read has
        // ended, or null if it did not open.
        CTablePage* page = OpenPage(4);
        // The ASSERT macros return without a value and so can't be used in a function that returns
        // a pointer. The failure is noted here, null is returned, and the caller asserts on it.
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->windowTitle(), "Special Command");
        // Command 206 is the last request of a read. Waiting for it first matters because the
        // buttons could still be enabled before the read has begun, and WaitJobs would then return
        // too early.
        EXPECT_TRUE(PumpUntil([&] { return Sent(206); }));
        EXPECT_TRUE(WaitJobs(page));
        return page;
    }

    // Records the texts of the boxes and answers them. Unless a test sets another answer, a
    // question is answered so that the job goes ahead.
    HookedPrompts prompts;
};

TEST_F(LevelOpsPageTest, ReadFillsThePageAndAnotherPointReadsAgain)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // One read asks for both calibration points and then the other values. The log is filtered to
    // these commands, so other requests of the program don't disturb the comparison.
    const std::vector<Request> expected = {{201, Bytes({1})}, {201, Bytes({2})}, {202, {}}, {206, {}}};
    EXPECT_EQ(RequestsOf({201, 202, 206}), expected) << Describe(Requests());
    EXPECT_EQ(ListIndex(page, IdDisplayList), 2);
    EXPECT_EQ(Text(page, IdPercentage), "0.0");
    EXPECT_EQ(Text(page, IdSensorValue), "100.000");
    EXPECT_EQ(Text(page, IdHigh), "95.5");
    EXPECT_EQ(Text(page, IdLow), "20.0");
    EXPECT_EQ(Text(page, IdPeriod), "30.0");
    EXPECT_TRUE(page->GetDlgItemAs<QLineEdit>(IdSensorValue)->isReadOnly()) << "automatic sensor mode";
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("levelops-page.png")));

    // Leaves just the requests of the second read in the log, which must equal those of the first.
    loop.log().clear();
    // Choosing a point reads everything again, not just that point.
    Choose(page, IdPointList, 1);
    // Checked without pumping events: the buttons must go off while the choice is being handled,
    // before the user could press one.
    EXPECT_TRUE(ButtonsDisabled(page)) << "the read of the other point runs";
    ASSERT_TRUE(WaitJobs(page));
    EXPECT_EQ(RequestsOf({201, 202, 206}), expected);
    // The edits now show the second point, 100.0 and 900.000, where the first read showed 0.0 and
    // 100.000.
    EXPECT_EQ(Text(page, IdPercentage), "100.0");
    EXPECT_EQ(Text(page, IdSensorValue), "900.000");

    Choose(page, IdSensorModeList, 1);
    EXPECT_FALSE(page->GetDlgItemAs<QLineEdit>(IdSensorValue)->isReadOnly()) << "manual sensor mode";
}

// One button with what must follow from pressing it: the question, the requests, the boxes and the
// state of the device.
struct ButtonCase {
    const char* name;
    std::function<void(CTablePage*)> input; // before the click; may be empty
    int button;
    const char* question;
    // Selects what is compared from the log; requests with other commands are ignored.
    std::set<int> commands;         // the job's commands
    std::vector<Request> requests;  // what the device received of them, in order
    QStringList boxesAfter;         // the texts shown after the question
    // Looks into the simulated device, so a case passes only if the request had its effect there,
    // not just if the page reported success.
    std::function<bool(const hartsim::Device&)> device;
};

class LevelOpsButtonTest : public LevelOpsPageTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LevelOpsButtonTest, SendsItsRequestAndReportsTheAcceptedAnswer)
{
    const ButtonCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    if (c.input)
        c.input(page);
    // The input may have started a read by choosing another point. Until that has ended the
    // buttons are disabled, and its requests would count as those of the job.
    ASSERT_TRUE(WaitJobs(page));
    loop.log().clear();
    // Drops boxes from the preparation, so the first text recorded is the question of the button.
    prompts.Clear();

    Click(page, c.button);
    // Holds right after the click, before events are pumped, so a second press can't start another
    // job.
    EXPECT_TRUE(ButtonsDisabled(page)) << "the nine buttons while the job runs";
    ASSERT_TRUE(WaitJobs(page));

    EXPECT_EQ(RequestsOf(c.commands), c.requests) << Describe(Requests());
    // The question comes first, then the result boxes in their order. Saving the factory settings
    // expects no box after it.
    QStringList expected{QString::fromUtf8(c.question)};
    expected << c.boxesAfter;
    EXPECT_EQ(prompts.Texts(), expected);
    EXPECT_TRUE(c.device(loop.device(0)));
}

// Makes the input step of a case that types one text. The pointer is kept, not the characters, so
// pass a string literal.
std::function<void(CTablePage*)> Set(int id, const char* text)
{
    return [id, text](CTablePage* page) { SimPageTest::SetText(page, id, QString::fromUtf8(text)); };
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelOpsButtonTest,
    ::testing::Values(
        ButtonCase{"calibration_manual_point_2",
                   [](CTablePage* page) {
                       // Manual mode makes the sensor value editable and puts the typed value into
                       // the request; in automatic mode zeros are sent.
                       SimPageTest::Choose(page, IdSensorModeList, 1);
                       SimPageTest::Choose(page, IdPointList, 1); // reads the point
                       // The read of the new point fills the percentage and sensor edits when it
                       // ends. Texts typed before that would be overwritten, so the typing waits
                       // for the button.
                       ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItem(IdSetCalibration)->isEnabled(); }));
                       SimPageTest::SetText(page, IdPercentage, "12.34");
                       SimPageTest::SetText(page, IdSensorValue, "456.5");
                   },
                   IdSetCalibration, "Would you set linear calibration?", {184, 201},
                   {{184, Bytes({1, 1, 0, 123}) + BigEndian(456.5f)}, {201, Bytes({1})}},
                   {"Success to set linear calibration."},
                   [](const hartsim::Device& d) {
                       // The points are four floats: the two levels at offsets 0 and 4, then the
                       // two sensor values at 8 and 12. The second point is therefore at 4 and 12.
                       const hartsim::Bytes p = d.extra.at("levelPoints");
                       float level, raw;
                       // Copied because the byte buffer needn't be aligned for a float.
                       __builtin_memcpy(&level, p.data() + 4, 4);
                       __builtin_memcpy(&raw, p.data() + 12, 4);
                       // 12.34 percent was sent as 123 tenths, so the device holds 0.123, not
                       // 0.1234.
                       return level == 0.123f && raw == 456.5f;
                   }},
        ButtonCase{"calibration_automatic_point_1", Set(IdPercentage, "100"), IdSetCalibration,
                   "Would you set linear calibration?", {184, 201},
                   {{184, Bytes({0, 0, 0x03, 0xE8, 0, 0, 0, 0})}, {201, Bytes({1})}},
                   {"Success to set linear calibration."},
                   [](const hartsim::Device& d) {
                       // The first point is at offsets 0 and 8. The request carried zeros for the
                       // sensor value, so the 512 found here is the device's own and not a typed
                       // one.
                       const hartsim::Bytes p = d.extra.at("levelPoints");
                       float level, raw;
                       __builtin_memcpy(&level, p.data(), 4);
                       __builtin_memcpy(&raw, p.data() + 8, 4);
                       return level == 1.0f && raw == 512.0f;
                   }},
        ButtonCase{"display_code",
                   [](CTablePage* page) { page->GetDlgItemAs<QComboBox>(IdDisplayList)->setCurrentIndex(3); },
                   IdSetDisplay, "Would you set LCD Disp. Type?", {191}, {{191, Bytes({3})}},
                   {"Success to Set LCD Display Type."},
                   [](const hartsim::Device& d) { return d.extra.at("levelDisplay") == hartsim::Bytes{3}; }},
        ButtonCase{"period_12_5_s", Set(IdPeriod, "12.5"), IdSetPeriod, "Would you set acquisition period?", {207},
                   {{207, Bytes({0, 125})}}, {"Success to set period."},
                   [](const hartsim::Device& d) { return d.extra.at("levelPeriod") == hartsim::Bytes{0, 125}; }},
        ButtonCase{"low_value_only", Set(IdLow, "15"), IdSetHighLow, "Would you set high value?", {203},
                   {{203, Bytes({0}) + BigEndian(15.0f)}}, {"Success to Set Low Value."},
                   [](const hartsim::Device& d) { return d.extra.at("levelLow") == Be(15.0f); }},
        ButtonCase{"both_values_low_first",
                   [](CTablePage* page) {
                       // Both edits differ from the values read, 95.5 and 20.0, so command 203
                       // goes out twice, low with index 0 and then high with index 1. The case
                       // before changes one edit and expects one request.
                       SimPageTest::SetText(page, IdHigh, "90");
                       SimPageTest::SetText(page, IdLow, "10");
                   },
                   IdSetHighLow, "Would you set high value?", {203},
                   {{203, Bytes({0}) + BigEndian(10.0f)}, {203, Bytes({1}) + BigEndian(90.0f)}},
                   {"Success to Set Low Value.", "Success to Set High Value."},
                   [](const hartsim::Device& d) {
                       // Checks both settings, since the second write must not undo the first.
                       return d.extra.at("levelLow") == Be(10.0f) && d.extra.at("levelHigh") == Be(90.0f);
                   }},
        ButtonCase{"save_factory_three_times", nullptr, IdSaveFactory, "Would you save to factory default?", {188},
                   {{188, Bytes({40})}, {188, Bytes({40})}, {188, Bytes({40})}}, {},
                   [](const hartsim::Device& d) { return d.extra.count("levelFactory") == 1; }},
        ButtonCase{"restore_system", nullptr, IdRestoreSystem, "Would you restore to system default?", {188},
                   {{188, Bytes({8})}}, {"Success to restore to system Default."},
                   [](const hartsim::Device& d) { return d.extra.at("levelDisplay") == hartsim::Bytes{0}; }},
        ButtonCase{"restore_pv_zero", nullptr, IdRestorePvZero, "Would you restore the PV Zero Point?", {188},
                   {{188, Bytes({23})}}, {"Success to Restore the PV Zero Point."},
                   [](const hartsim::Device& d) { return d.extra.at("levelZeroRestores") == hartsim::Bytes{1}; }},
        ButtonCase{"calibrate_card", nullptr, IdCalibrateCard, "Would you calibrate instrument card?", {208},
                   {{208, Bytes({1})}}, {"Success to calibrate instrument card."},
                   [](const hartsim::Device& d) {
                       // The device counts its calibrations in one byte; 1 means that the command
                       // ran once.
                       return d.extra.at("levelCardCalibrations") == hartsim::Bytes{1};
                   }}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// One button whose command the device refuses. There is no field for the question, because the
// test skips the first box.
struct RefusalCase {
    const char* name;
    std::function<void(CTablePage*)> input; // may be empty
    int button;
    int command;
    // Repeated sends are listed one by one, so the number of attempts is part of the check.
    std::vector<Request> requests; // every send of the refused command
    QStringList boxesAfter;        // after the question
};

class LevelOpsRefusalTest : public LevelOpsPageTest, public ::testing::WithParamInterface<RefusalCase> {};

// A device that answers with an error code has not done what was asked: no success text, the
// failure text after the last attempt, and the device unchanged.
TEST_P(LevelOpsRefusalTest, RefusedAnswerShowsTheFailure)
{
    const RefusalCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    if (c.input)
        c.input(page);
    // A copy of the device, taken before the click, to compare its settings with afterwards.
    const hartsim::Device before = loop.device(0);
    // Makes the device at index 0 answer this command with response code 6. The fault stays in
    // force over repeated sends, so the retries are refused as well.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, c.command, 6});
    loop.log().clear();
    prompts.Clear();

    Click(page, c.button);
    ASSERT_TRUE(WaitJobs(page));

    // Only the refused command is looked at; whatever else the page asks in the meantime is
    // ignored here.
    EXPECT_EQ(RequestsOf({c.command}), c.requests) << Describe(Requests());
    const QStringList boxes = prompts.Texts();
    // Guards the next check: a page that showed no box at all would otherwise pass the cases that
    // expect none after the question.
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.mid(1), c.boxesAfter);
    // The simulated settings are kept in this map, so one comparison covers them together.
    EXPECT_EQ(loop.device(0).extra, before.extra) << "the device did nothing";
}

// A refused command is sent three times before the failure text appears, with the same bytes: 50
// percent is 500 tenths, 01 F4. The low value is the exception with one send. Saving the factory
// settings sends three times whether refused or accepted and shows no result, so its list equals
// that of the accepted case.
INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelOpsRefusalTest,
    ::testing::Values(
        RefusalCase{"display_code", nullptr, IdSetDisplay, 191,
                    {{191, Bytes({2})}, {191, Bytes({2})}, {191, Bytes({2})}}, {"Fail to Set LCD Display Type."}},
        RefusalCase{"period", Set(IdPeriod, "12.5"), IdSetPeriod, 207,
                    {{207, Bytes({0, 125})}, {207, Bytes({0, 125})}, {207, Bytes({0, 125})}},
                    {"Fail to set period."}},
        RefusalCase{"calibration", Set(IdPercentage, "50"), IdSetCalibration, 184,
                    {{184, Bytes({0, 0, 0x01, 0xF4, 0, 0, 0, 0})},
                     {184, Bytes({0, 0, 0x01, 0xF4, 0, 0, 0, 0})},
                     {184, Bytes({0, 0, 0x01, 0xF4, 0, 0, 0, 0})}},
                    {"Fail to set linear calibration."}},
        RefusalCase{"restore_system", nullptr, IdRestoreSystem, 188,
                    {{188, Bytes({8})}, {188, Bytes({8})}, {188, Bytes({8})}}, {"Fail to restore to system Default."}},
        RefusalCase{"restore_pv_zero", nullptr, IdRestorePvZero, 188,
                    {{188, Bytes({23})}, {188, Bytes({23})}, {188, Bytes({23})}},
                    {"Fail to Restore the PV Zero Point."}},
        RefusalCase{"calibrate_card", nullptr, IdCalibrateCard, 208,
                    {{208, Bytes({1})}, {208, Bytes({1})}, {208, Bytes({1})}}, {"Fail to calibrate instrument card."}},
        RefusalCase{"low_value", Set(IdLow, "15"), IdSetHighLow, 203, {{203, Bytes({0}) + BigEndian(15.0f)}},
                    {"Fail to Set Low Value."}},
        RefusalCase{"save_factory_still_three_sends", nullptr, IdSaveFactory, 188,
                    {{188, Bytes({40})}, {188, Bytes({40})}, {188, Bytes({40})}}, {}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// One wrong input with the boxes it must bring up and the edit that must go back to the device's
// value.
struct InputCase {
    const char* name;
    std::function<void(CTablePage*)> input;
    int button;
    QStringList boxes;
    int restoredEdit; // an edit the page shows from the record again; 0: none
    const char* restoredText;
};

class LevelOpsInputTest : public LevelOpsPageTest, public ::testing::WithParamInterface<InputCase> {};

// The refusal happens within the click, so the checks follow it directly without waiting for a
// job.
TEST_P(LevelOpsInputTest, RefusedInputSendsNothing)
{
    const InputCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    c.input(page);
    // Removes the requests of the first read; the last check needs an empty log.
    loop.log().clear();
    prompts.Clear();
    Click(page, c.button);
    EXPECT_EQ(prompts.Texts(), c.boxes);
    EXPECT_TRUE(ButtonsEnabled(page)) << "no job started";
    // The refused text is replaced by the value from the record: 100.1 typed as the percentage
    // goes back to 0.0.
    if (c.restoredEdit != 0) {
        EXPECT_EQ(Text(page, c.restoredEdit), c.restoredText);
    }
    // Looks at the log without a filter, so not even a read may have been started.
    EXPECT_TRUE(Requests().empty()) << Describe(Requests());
}

// The numbers lie just outside the ranges: 100.1 percent, 0.5 s and 600.5 s. In these refusals the
// input is checked before the question, so the message is the sole box. With nothing changed the
// input is valid, so the question comes first and the note that there is nothing to send follows.
INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelOpsInputTest,
    ::testing::Values(
        InputCase{"percentage_above_100", Set(IdPercentage, "100.1"), IdSetCalibration,
                  {"Input level percentage  data is invalid."}, IdPercentage, "0.0"},
        InputCase{"percentage_no_number", Set(IdPercentage, "ten"), IdSetCalibration,
                  {"Input level percentage  data is invalid."}, IdPercentage, "0.0"},
        InputCase{"manual_sensor_value_no_number",
                  [](CTablePage* page) {
                      // The sensor value is typed by the user in manual mode only. The percentage
                      // is set to a valid 50 so that the sensor value is the input that fails.
                      SimPageTest::Choose(page, IdSensorModeList, 1);
                      SimPageTest::SetText(page, IdPercentage, "50");
                      SimPageTest::SetText(page, IdSensorValue, "x");
                  },
                  IdSetCalibration, {"Input sensor original value data is invalid."}, IdSensorValue, "100.000"},
        InputCase{"period_half_second", Set(IdPeriod, "0.5"), IdSetPeriod, {"Input Period data is invalid."},
                  IdPeriod, "30.0"},
        InputCase{"period_above_600", Set(IdPeriod, "600.5"), IdSetPeriod, {"Input Period data is invalid."},
                  IdPeriod, "30.0"},
        InputCase{"high_negative", Set(IdHigh, "-1"), IdSetHighLow, {"Input high value data is invalid."}, IdHigh,
                  "95.5"},
        InputCase{"low_no_number", Set(IdLow, "low"), IdSetHighLow, {"Input low value data is invalid."}, IdLow,
                  "20.0"},
        InputCase{"nothing_changed", [](CTablePage*) {}, IdSetHighLow,
                  {"Would you set high value?", "No data is changed."}, 0, ""}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// One answer to the question asked on leaving, with the tab it must lead to.
struct LeaveCase {
    const char* name;
    int answer;
    int tabAfter; // the tab shown after the user tried to leave
};

class LevelOpsLeaveTest : public LevelOpsPageTest, public ::testing::WithParamInterface<LeaveCase> {};

// While the job shows its result (the worker waits for the box, holding the device lock), the user
// clicks the identity tab: the page asks first.
TEST_P(LevelOpsLeaveTest, LeavingDuringAJobAsksFirst)
{
    const LeaveCase& c = GetParam();
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Filled while the result box is open and checked later, since that state has passed by the
    // time the click has been handled.
    bool disabledDuringJob = false;
    bool lockedDuringJob = false;
    // Runs when the result box appears, in the middle of the job. It has to be set before the
    // click that starts the job.
    prompts.OnBox(QStringLiteral("Success to Set LCD Display Type."), [&] {
        disabledDuringJob = ButtonsDisabled(page);
        lockedDuringJob = page->IsLock() == 1;
        // The answer must be set before the tab is changed, because the tab change brings up the
        // question it is meant for.
        prompts.Answer(c.answer);
        host->TableControl().SelectTabByUser(0);
    });
    // Clears the recorded texts; the test relies on the hook set above staying in place.
    prompts.Clear();
    Click(page, IdSetDisplay);
    // Three boxes are due: the button's question, the result and the question about leaving.
    ASSERT_TRUE(PumpUntil([&] { return prompts.Texts().size() >= 3; }));
    EXPECT_TRUE(disabledDuringJob);
    EXPECT_TRUE(lockedDuringJob);
    // Takes the first three texts, so boxes that follow after leaving don't matter.
    EXPECT_EQ(prompts.Texts().mid(0, 3),
              (QStringList{"Would you set LCD Disp. Type?", "Success to Set LCD Display Type.",
                           "Device is in communicating. Would you want to switch to the other tab?"}));
    // The device lock, the page's own lock and the buttons must all be free again after either
    // answer; a lock left behind would block later jobs.
    ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked() && page->IsLock() == 0 && ButtonsEnabled(page); }));
    // Tab 0 is the identity page and tab 1 this page.
    EXPECT_EQ(host->TableControl().GetCurSel(), c.tabAfter);
    EXPECT_EQ(loop.device(0).extra.at("levelDisplay"), hartsim::Bytes{2}) << "the device took the code";
}

INSTANTIATE_TEST_SUITE_P(Plugins, LevelOpsLeaveTest,
                         ::testing::Values(LeaveCase{"no_keeps_the_page", IDNO, 1},
                                           LeaveCase{"yes_stops_the_job_and_leaves", IDYES, 0}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(LevelOpsPageTest, AcceptedFactoryRestoreShowsTheDeviceOffline)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    // Sets a display code other than 0, so that the 0 expected at the end proves that the settings
    // were reset.
    loop.updateDevice(0, [](hartsim::Device& d) { d.extra["levelDisplay"] = {4}; });
    prompts.Clear();
    // An accepted restore ends with the page being replaced, so from here on the test uses the
    // host, the tree and the device but not the page pointer.
    Click(page, IdRestoreFactory);
    // The tree takes the device offline and shows the default pages in place of the device's.
    ASSERT_TRUE(PumpUntil([&] { return host->TableControl().GetPageCount() == 2 && Page(0)->windowTitle() == " List "; }));
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you restore to default setting?", "Success to Restore Default Setting."}));
    // Data byte 24 asks for the factory restore, and an accepted one is sent once. The refused
    // restore in the next test is sent three times.
    EXPECT_EQ(RequestsOf({188}), (std::vector<Request>{{188, Bytes({24})}}));
    // The device stays in the tree at address 4 and is only marked offline.
    EXPECT_EQ(tree->DeviceMgr().GetDeviceAt(4)->m_bOnLine.load(), 0);
    EXPECT_EQ(loop.device(0).extra.at("levelDisplay"), hartsim::Bytes{0}) << "factory settings again";
}

TEST_F(LevelOpsPageTest, RefusedFactoryRestoreKeepsTheDeviceOnline)
{
    // A device marked offline takes its pages down: held here, the page's end shows as a failure
    // instead of a use of a page that is gone.
    QPointer<CTablePage> page = ReadPage();
    ASSERT_TRUE(page);
    // Response code 6 for command 188 makes the restore fail at each attempt.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 188, 6});
    prompts.Clear();
    loop.log().clear();
    Click(page, IdRestoreFactory);
    // Ends in either outcome, with the page gone or its job finished, so a page that was taken
    // down fails at the next check at once instead of after the full wait.
    ASSERT_TRUE(PumpUntil([&] { return !page || (ButtonsEnabled(page) && Idle(page)); }));
    ASSERT_TRUE(page) << "the page was taken down: the device went offline";
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you restore to default setting?", "Fail to Restore Default Setting."}));
    EXPECT_EQ(RequestsOf({188}).size(), 3u);
    EXPECT_EQ(tree->DeviceMgr().GetDeviceAt(4)->m_bOnLine.load(), 1);
    // Compares the object and not just the number of tabs: a page that was closed and built anew
    // would also mean that the device had gone offline.
    EXPECT_EQ(host->TableControl().GetPage(1), page.data()) << "the device's pages stay";
}

TEST_F(LevelOpsPageTest, NoQuestionAnsweredYesNoJob)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    // Answers the coming question with No; it must be set before the click, which brings the
    // question up.
    prompts.Answer(IDNO);
    Click(page, IdCalibrateCard);
    // Checked directly after the click: with a No no job starts, so there is nothing to wait for.
    EXPECT_TRUE(ButtonsEnabled(page));
    EXPECT_TRUE(Requests().empty()) << Describe(Requests());
    // Only the question was shown, with neither a success nor a failure text after it.
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you calibrate instrument card?"}));
}

} // namespace
