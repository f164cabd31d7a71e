// The dual-sensor temperature transmitter's sensor page against the simulated transmitter (type
// E185, device revision 2) on a pty, shown by the real page host as the device's own page: what
// the activation reads and shows, what Apply, Correct, Download, the calibration, hot-backup and
// factory buttons send and say, the liquid-level points' writes and restores, the inputs refused
// before anything is sent, an unanswered write, leaving and destroying the page mid-job, and a
// language switch. With TALVIK_SHOT_DIR set, a
// screenshot of the read page goes there (sensor-page.png).

#include "SensorPageFixture.h"

#include "HangGuard.h"
#include "SensorIds.h"

#include "base/Language.h"
#include "sim/DualSensorTemperatureCommands.h"

#include <QDir>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

namespace {

using looppage::PumpUntil;
using simpage::BigEndian;
using simpage::Bytes;
using simpage::HookedPrompts;
using namespace sensorpage;
using namespace sensorpagetest;

const PageIds& kIds = kDualSensorIds;
// The page counts sensors from one, the protocol and the simulator from zero: kOne goes with
// request byte 0 and the device's "sensor0..." entries, kTwo with byte 1 and "sensor1...". So
// {133, {1, 13, 2}} further down is a write for sensor 2.
const SensorColumnIds& kOne = kIds.sensors[0];
const SensorColumnIds& kTwo = kIds.sensors[1];
constexpr int kAddress = 12;
const QString kCaption = QStringLiteral("Sensor");

// Sensor 1 a PT100 in three wires (the family's default), sensor 2 a K thermocouple with a fixed
// cold-junction value; distinct real values and the hot backup on, so what the page shows can
// only come from the device.
hartsim::Device DualSensorTransmitter()
{
    // Each test gets its own copy of this device through the fixture member, so what one test
    // writes to it can't reach the next.
    hartsim::Device d;
    d.profile = hartsim::kDualSensorTemperatureProfile;
    d.hartRevision = 6;
    d.pollingAddress = kAddress;
    d.manufacturerId = 0xE1;
    d.deviceType = 0x85;
    d.deviceId = 0x0CE185;
    d.deviceRevision = 2;
    d.softwareRevision = 16;
    d.extra["productType"] = {0x00, 0x01};
    d.tag = "TT-1201";
    d.pv = {32, 84.5f};
    d.sv = {32, 20.25f};
    // The three bytes are the type code, the number of wires and the cold-junction mode: 13 shows
    // as K_TC, 2 as "Two Wires" and the last 2 as "Fixed Value". Command 133 writes the first two
    // bytes and 134 the third.
    d.extra["sensor1"] = {13, 2, 2};
    d.extra["sensor1.coldJunction"] = Be(21.5f);
    // Given for sensor 1 alone; sensor 2 keeps the simulator's own values, which is why the
    // activation test expects 401.500 in one column and 400.000 in the other.
    d.extra["sensor0.realValues"] = Floats({401.5f, 1601.0f, 3201.0f, 15.5f});
    d.extra["hotBackup"] = {1};
    return d;
}

// Shared by all the tests below. A test opens the page, clears the loop's log so that the
// activation's requests don't count, acts through the controls, waits until the job is over and
// then compares the requests, the message boxes and the device's stored bytes.
class SensorPageTest : public SensorPageFixture {
protected:
    void SetUp() override
    {
        // The program is started with the transmitter as it stands at this moment, so changes to
        // the device have to be made before SetUp, in the constructor of a derived fixture, as
        // SensorLevelTest does.
        ProgramFolderTest::SetUp();
        StartProgram({"Common", "RX4491Sensor"}, {transmitter});
    }

    // The page once its activation's read is shown and its controls are back.
    CTablePage* Open()
    {
        // The R0 edit is empty until the activation's values are shown, so a filled edit together
        // with NoJob marks the end of the read. A timeout is reported with EXPECT, since ASSERT
        // can't be used in a function that returns a value; the page is then still returned.
        CTablePage* page = ShowPage(kAddress, kCaption);
        if (!page)
            return nullptr;
        EXPECT_TRUE(PumpUntil([&] { return !Text(page, kOne.r0).isEmpty() && NoJob(page); }));
        return page;
    }
    // A job disables sensor 1's Apply whichever button started it, so this one button stands for
    // the whole page. Level writes disable nothing and are noticed through Idle alone.
    bool NoJob(const CTablePage* page) { return page->GetDlgItem(kOne.apply)->isEnabled() && Idle(page); }
    // Clicks and waits until the job the click started is over.
    void Run(CTablePage* page, int button)
    {
        // The click must leave Apply disabled before it returns, so this suits buttons that surely
        // start a job; refused input and level writes would fail the first check. A failed ASSERT
        // here ends Run but not the test that called it.
        Click(page, button);
        ASSERT_FALSE(page->GetDlgItem(kOne.apply)->isEnabled()) << "the job is under way";
        ASSERT_TRUE(PumpUntil([&] { return NoJob(page); }));
    }

    // Built before SetUp runs and handed to the program there. Afterwards the tests look at the
    // simulated device through loop.device(0), not through this member.
    hartsim::Device transmitter = DualSensorTransmitter();
    HookedPrompts prompts;
};

TEST_F(SensorPageTest, ActivationReadsBothSensorsAndShowsThem)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    // SentOf picks the listed commands out of the log in the order they were sent, so this pins
    // both the order and the data: 132 and 223 go out once per sensor, with the sensor's number as
    // the only byte.
    EXPECT_EQ(SentOf({141, 132, 243, 245, 223, 185}),
              (Frames{{141, {}}, {132, Bytes({0})}, {132, Bytes({1})}, {243, {}}, {245, {}}, {223, Bytes({0})},
                    {223, Bytes({1})}, {185, {}}}));

    EXPECT_EQ(Chosen(page, kOne.type), "PT100");
    EXPECT_EQ(Chosen(page, kOne.wiring), "Three Wires");
    EXPECT_EQ(Items(page, kOne.wiring), (QStringList{"Two Wires", "Three Wires", "Four Wires"}));
    EXPECT_EQ(Chosen(page, kOne.cold), "Internal measurement");
    EXPECT_EQ(Items(page, kOne.cold).size(), 3) << "sensor 2 is a thermocouple: no \"Sensor 2 Vaule\"";
    EXPECT_EQ(Text(page, kOne.channel), "Success");
    EXPECT_EQ(Text(page, kOne.raw), "8473108");
    EXPECT_EQ(Text(page, kOne.upper), "850.000");
    EXPECT_EQ(Text(page, kOne.lower), "-200.000");
    EXPECT_EQ(Text(page, kOne.span), "10.000");
    EXPECT_EQ(page->GetDlgItemText(kOne.limitUnits[0]), "°C");
    EXPECT_EQ(Text(page, kOne.r0), "1.000000");
    EXPECT_EQ(Text(page, kOne.preset), "0.000");
    EXPECT_EQ(Text(page, kOne.realValues[0]), "401.500");
    EXPECT_EQ(Text(page, kOne.realValues[1]), "1601.000");
    EXPECT_EQ(Text(page, kOne.realValues[2]), "3201.000");
    EXPECT_EQ(Text(page, kOne.realValues[3]), "15.500");
    EXPECT_FALSE(Enabled(page, kOne.cold)) << "a resistance sensor has no cold junction";
    EXPECT_FALSE(Enabled(page, kOne.preset));

    // Sensor 2's expectations differ from sensor 1's wherever the type matters: a thermocouple
    // offers two wires only, and its cold-junction box and fixed value can be edited. "No Sensor"
    // heads its type list, and Correct is enabled because a sensor is set.
    EXPECT_EQ(Chosen(page, kTwo.type), "K_TC");
    EXPECT_EQ(Items(page, kTwo.type).front(), "No Sensor");
    EXPECT_EQ(Chosen(page, kTwo.wiring), "Two Wires");
    EXPECT_EQ(Items(page, kTwo.wiring), (QStringList{"Two Wires"}));
    EXPECT_EQ(Chosen(page, kTwo.cold), "Fixed Value");
    EXPECT_EQ(Text(page, kTwo.preset), "21.500");
    EXPECT_EQ(Text(page, kTwo.raw), "8408858");
    EXPECT_EQ(Text(page, kTwo.realValues[0]), "400.000");
    EXPECT_TRUE(Enabled(page, kTwo.cold));
    EXPECT_TRUE(Enabled(page, kTwo.preset));
    EXPECT_TRUE(Enabled(page, kTwo.correct)) << "sensor 2 is present";

    EXPECT_EQ(Items(page, kIds.hotBackup.box), (QStringList{"OFF", "ON"}));
    EXPECT_EQ(Chosen(page, kIds.hotBackup.box), "ON");

    // Taken after the checks and only on request, at a fixed size so that pictures from different
    // runs can be compared. A picture that can't be saved fails the test.
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty()) {
        host->resize(1366, 768);
        const QImage image = host->grab().toImage();
        ASSERT_TRUE(image.save(QDir(shots).filePath(QStringLiteral("sensor-page.png"))));
    }
}

// Only the fixed value changes, yet 133 goes first with the type and wiring the device already
// has, {1, 13, 2}. The mode stays at "Fixed Value", so 134 is left out, and 131 carries the
// sensor's number and the new float.
TEST_F(SensorPageTest, ThermocoupleFixedValueAloneSends133Then131AndReadsBack)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    SetText(page, kTwo.preset, "30");
    Click(page, kTwo.apply);
    // The edit is emptied after the click, and 131 still carries 30, so the page takes its input
    // at the click and not when the request is sent.
    SetText(page, kTwo.preset, QString()); // only the read back can fill it again
    ASSERT_TRUE(PumpUntil([&] { return !Text(page, kTwo.preset).isEmpty() && NoJob(page); }));
    EXPECT_EQ(SentOf({133, 134, 131}), (Frames{{133, Bytes({1, 13, 2})}, {131, Bytes({1}) + BigEndian(30.0f)}}));
    EXPECT_EQ(SentOf({132}), (Frames{{132, Bytes({0})}, {132, Bytes({1})}})) << "the setting is read back";
    EXPECT_EQ(Text(page, kTwo.preset), "30.000");
    EXPECT_EQ(loop.device(0).extra.at("sensor1.coldJunction"), Be(30.0f));
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

// Changing the type refills the wiring box and opens the cold-junction controls before anything is
// sent. Type 12 with two wires then goes out in 133 and mode 2 in 134; the fixed value was not
// touched, so no 131 follows.
TEST_F(SensorPageTest, ThermocoupleChosenSends133And134)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Choose(page, kOne.type, Box(page, kOne.type)->findText("J_TC"));
    EXPECT_EQ(Items(page, kOne.wiring), (QStringList{"Two Wires"})) << "refilled for a thermocouple";
    EXPECT_TRUE(Enabled(page, kOne.cold));
    Choose(page, kOne.cold, 2);
    EXPECT_TRUE(Enabled(page, kOne.preset)) << "Fixed Value";
    Run(page, kOne.apply);
    // After the write the page reads again. The log was cleared before the click, so two 223
    // requests, one per sensor, show that this read has got as far as the real values, and NoJob
    // that it has finished.
    ASSERT_TRUE(PumpUntil([&] { return Count(223) == 2 && NoJob(page); }));
    EXPECT_EQ(SentOf({133, 134, 131}), (Frames{{133, Bytes({0, 12, 2})}, {134, Bytes({0, 2})}}));
    EXPECT_EQ(loop.device(0).extra.at("sensor0"), (hartsim::Bytes{12, 2, 2}));
    EXPECT_EQ(Chosen(page, kOne.type), "J_TC");
    EXPECT_EQ(Chosen(page, kOne.cold), "Fixed Value");
}

// Box index 2 is "Four Wires", and the request carries the wire count and not the index: {0, 5, 4}
// is sensor 1, its unchanged PT100 type and four wires. A resistance sensor has no cold junction,
// so neither 134 nor 131 is sent.
TEST_F(SensorPageTest, WiringOfAResistanceSends133Alone)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Choose(page, kOne.wiring, 2);
    Run(page, kOne.apply);
    ASSERT_TRUE(PumpUntil([&] { return Count(223) == 2 && NoJob(page); }));
    EXPECT_EQ(SentOf({133, 134, 131}), (Frames{{133, Bytes({0, 5, 4})}}));
    EXPECT_EQ(Chosen(page, kOne.wiring), "Four Wires");
}

TEST_F(SensorPageTest, UnansweredTypeWriteSaysConfigFailedAndSendsNoMore)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    // Command 133 opens the sequence, so leaving it unanswered shows whether the page goes on. The
    // change from "Fixed Value" to "Internal measurement" made below would otherwise call for a
    // 134.
    loop.addFault({hartsim::FaultKind::NoAnswer, 0, 133});
    loop.log().clear();
    Choose(page, kTwo.cold, 1);
    SetText(page, kTwo.preset, "30");
    Run(page, kTwo.apply);
    EXPECT_EQ(prompts.Texts(), (QStringList{"Config Failed"}));
    const Frames writes = SentOf({133, 134, 131});
    ASSERT_FALSE(writes.empty());
    // The number of 133 requests is left open because an unanswered request may be repeated; what
    // counts is that no other write is among them.
    for (const auto& w : writes)
        EXPECT_EQ(w.first, 133) << "nothing after the unanswered 133";
    // Type and wiring would be the same even after a successful 133, so the byte that matters is
    // the last one: the mode is still 2, so the new mode never reached the device.
    EXPECT_EQ(loop.device(0).extra.at("sensor1"), (hartsim::Bytes{13, 2, 2}));
}

// One calibration button with the answers given, the boxes expected and the requests expected
// among 136, 137 and 138. Each case has one answer fewer than boxes, because the last box just
// tells the result.
struct CalibrationCase {
    const char* name;
    int button;
    std::vector<int> answers; // to the question and the step's prompt, in order
    QStringList boxes;
    Frames requests;
};

class SensorCalibrationTest : public SensorPageTest, public ::testing::WithParamInterface<CalibrationCase> {};

// The sequence is a question, for thermocouple and RTD points a prompt naming the input to
// connect, the start command (136 for the zero point, 137 for the others), 138 to ask for the
// result, and a closing box.
TEST_P(SensorCalibrationTest, StartsThePointAndAsksForItsResult)
{
    const CalibrationCase& c = GetParam();
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    // The answers are queued before the click, since the first question already comes up while the
    // click is being handled.
    for (int answer : c.answers)
        prompts.Answer(answer);
    Click(page, c.button);
    ASSERT_TRUE(PumpUntil([&] { return prompts.Texts().size() == c.boxes.size() && NoJob(page); }));
    EXPECT_EQ(prompts.Texts(), c.boxes);
    EXPECT_EQ(SentOf({136, 137, 138}), c.requests);
}

// The RTD step is not part of the request: steps 3 and 1 both send 2 as the second byte of 137,
// and only the prompt tells them apart. The byte in 138 depends on the sensor as well as the kind:
// 4 for an RTD point on sensor 1, 5 on sensor 2. Answering No to the prompt sends nothing but
// still ends in the "failed" box. The name of each case becomes part of the test's name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Plugins, SensorCalibrationTest,
    ::testing::Values(
        CalibrationCase{"two_wire_zero_sensor_1", kOne.twoWire, {IDYES},
                        {"Would you perform Zero Calibrate ?", "Two wire calibration succeed."},
                        {{136, Bytes({0, 1})}, {138, Bytes({0})}}},
        CalibrationCase{"thermocouple_sensor_2", kTwo.thermocouple, {IDYES, IDYES},
                        {"Would you perform TC Calibrate ?", "2 wire, input = value of calibration point (default = 15mV)",
                         "TC Calibration succeed."},
                        {{137, Bytes({1, 3})}, {138, Bytes({3})}}},
        CalibrationCase{"rtd_2000_ohm_sensor_1", kOne.rtd[2], {IDYES, IDYES},
                        {"Would you perform RTD Calibrate ?",
                         "RTD Step 3 : 4 wire, input = value of calibration point (default = 1600 Ohm)",
                         "RTD Calibration succeed."},
                        {{137, Bytes({0, 2})}, {138, Bytes({4})}}},
        CalibrationCase{"rtd_zero_sensor_2", kTwo.rtd[0], {IDYES, IDYES},
                        {"Would you perform RTD Calibrate ?",
                         "RTD Step 1 : 4 wire, input = value of calibration point (0 Ohm)", "RTD Calibration succeed."},
                        {{137, Bytes({1, 2})}, {138, Bytes({5})}}},
        CalibrationCase{"rtd_prompt_answered_no", kOne.rtd[3], {IDYES, IDNO},
                        {"Would you perform RTD Calibrate ?",
                         "RTD Step 4 : 4 wire, input = value of calibration point (default = 3200 Ohm)",
                         "RTD Calibration failed."},
                        {}}),
    [](const ::testing::TestParamInfo<CalibrationCase>& info) { return std::string(info.param.name); });

// The device answers 136 with response code 6, so there is no result to ask for: 138 must be
// missing and the box says failed. No answer is queued here, and the calibration still starts, so
// the prompts say Yes unless told otherwise.
TEST_F(SensorPageTest, RefusedCalibrationStartIsNotCheckedAndFails)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 136, 6});
    loop.log().clear();
    Run(page, kOne.twoWire);
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you perform Zero Calibrate ?", "Two wire calibration failed."}));
    EXPECT_EQ(SentOf({136, 138}), (Frames{{136, Bytes({0, 1})}}));
}

// The question is asked within the click, before a job exists, so the outcome can be checked at
// once without waiting.
TEST_F(SensorPageTest, NoToTheQuestionStartsNothing)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    prompts.Answer(IDNO);
    Click(page, kOne.thermocouple);
    EXPECT_TRUE(NoJob(page));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you perform TC Calibrate ?"}));
}

// Both edits hold new values but only sensor 2's Correct is pressed, so exactly one 135 may go out
// and sensor 1's typed 0.95 must stay on the page.
TEST_F(SensorPageTest, R0GoesToTheChosenSensorOnly)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    SetText(page, kOne.r0, "0.95"); // typed but not corrected
    SetText(page, kTwo.r0, "1.05");
    Click(page, kTwo.correct);
    SetText(page, kTwo.r0, QString());
    ASSERT_TRUE(PumpUntil([&] { return !Text(page, kTwo.r0).isEmpty() && NoJob(page); }));
    EXPECT_EQ(SentOf({135}), (Frames{{135, Bytes({1}) + BigEndian(1.05f)}}));
    EXPECT_EQ(Text(page, kTwo.r0), "1.050000") << "from the device's answer";
    EXPECT_EQ(loop.device(0).extra.at("sensor1.r0"), Be(1.05f));
    // The simulated device has no R0 entry for a sensor until one is written, so a missing key
    // proves that sensor 1 was never written.
    EXPECT_EQ(loop.device(0).extra.count("sensor0.r0"), 0u);
}

// Command 224 takes all four values at once: one byte for the sensor and four floats, 17 bytes in
// all. One edit is changed and the other three go along as they were read. Only the written
// sensor's values are read back, unlike a type write, which reads both sensors again.
TEST_F(SensorPageTest, RealValuesAreWrittenAndReadBack)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    SetText(page, kOne.realValues[0], "420");
    Click(page, kOne.download);
    SetText(page, kOne.realValues[0], QString());
    ASSERT_TRUE(PumpUntil([&] { return !Text(page, kOne.realValues[0]).isEmpty() && NoJob(page); }));
    const QByteArray values = BigEndian(420.0f) + BigEndian(1601.0f) + BigEndian(3201.0f) + BigEndian(15.5f);
    EXPECT_EQ(SentOf({224, 223}), (Frames{{224, Bytes({0}) + values}, {223, Bytes({0})}}));
    EXPECT_EQ(Text(page, kOne.realValues[0]), "420.000");
    EXPECT_EQ(loop.device(0).extra.at("sensor0.realValues"), Floats({420.0f, 1601.0f, 3201.0f, 15.5f}));
}

// Something typed, the button pressed and what must be left afterwards. An empty input means that
// nothing is typed, and an empty list of boxes that the click passes in silence because nothing
// has changed.
struct RefusalCase {
    const char* name;
    std::function<void(CTablePage*)> input;
    int button;
    QStringList boxes;
    int edit;            // an edit to check afterwards
    const char* text;    // what it holds then
};

class SensorRefusalTest : public SensorPageTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SensorRefusalTest, SendsNothing)
{
    const RefusalCase& c = GetParam();
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    // Calling an empty std::function throws, so the cases that type nothing have to be skipped
    // here.
    if (c.input)
        c.input(page);
    loop.log().clear();
    Click(page, c.button);
    // Checked straight after the click, with no waiting: the input is judged before a job starts,
    // so neither a disabled button nor a request may show up.
    EXPECT_TRUE(NoJob(page)) << "no job started";
    EXPECT_EQ(prompts.Texts(), c.boxes);
    EXPECT_EQ(Text(page, c.edit), QString::fromUtf8(c.text));
    EXPECT_TRUE(Requests().empty());
}

// The page doesn't exist yet when the cases are built, so this returns an action to be run on it
// later. It keeps the text as a bare pointer, so the text must outlive the case; string literals
// do.
std::function<void(CTablePage*)> Type(int id, const char* text)
{
    return [id, text](CTablePage* page) { page->GetDlgItemAs<QLineEdit>(id)->setText(QString::fromUtf8(text)); };
}

// The upper bound depends on the cold-junction mode: 85 with a fixed value (sensor 2), 90 with
// internal measurement (sensor 1, whose edit is disabled but still checked). After a refusal the
// edits go back to the device's value, for example 349.9 to 401.500, except in the internal mode,
// where the typed 90.5 stays. Text with anything besides the number, such as "15 mV", gets the
// same message as a value out of range.
INSTANTIATE_TEST_SUITE_P(
    Plugins, SensorRefusalTest,
    ::testing::Values(
        RefusalCase{"fixed_value_above_the_devices_bound", Type(kTwo.preset, "90"), kTwo.apply,
                    {"Value out of limit, it must be in [-40.000, 85.000]."}, kTwo.preset, "21.500"},
        RefusalCase{"fixed_value_no_number", Type(kTwo.preset, "2O"), kTwo.apply,
                    {"Value out of limit, it must be in [-40.000, 85.000]."}, kTwo.preset, "21.500"},
        RefusalCase{"internal_mode_above_the_wider_bound", Type(kOne.preset, "90.5"), kOne.apply,
                    {"Value out of limit, it must be in [-40.000, 90.000]."}, kOne.preset, "90.5"},
        RefusalCase{"setting_unchanged", nullptr, kOne.apply, {}, kOne.preset, "0.000"},
        RefusalCase{"r0_above", Type(kOne.r0, "1.11"), kOne.correct,
                    {"Value out of limit, it must be in [0.9, 1.1]."}, kOne.r0, "1.000000"},
        RefusalCase{"r0_no_number", Type(kTwo.r0, "abc"), kTwo.correct,
                    {"Value out of limit, it must be in [0.9, 1.1]."}, kTwo.r0, "1.000000"},
        RefusalCase{"r0_unchanged", nullptr, kOne.correct, {}, kOne.r0, "1.000000"},
        RefusalCase{"ohm500_below", Type(kOne.realValues[0], "349.9"), kOne.download,
                    {"Value out of limit, it must be in [350, 490]."}, kOne.realValues[0], "401.500"},
        RefusalCase{"millivolt_no_number", Type(kTwo.realValues[3], "15 mV"), kTwo.download,
                    {"Value out of limit, it must be in [10, 19]."}, kTwo.realValues[3], "15.000"},
        RefusalCase{"real_values_retyped_alike", Type(kOne.realValues[1], "1601.000"), kOne.download, {},
                    kOne.realValues[1], "1601.000"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// While the job's prompt is open (the worker waits for it), the user leaves the page: the job is
// stopped, nothing more is sent, and nothing waits for ever.
TEST_F(SensorPageTest, LeavingMidJobStopsIt)
{
    // A QPointer turns null if the page is destroyed, so the check after the switch tells whether
    // leaving has kept the page alive.
    QPointer<CTablePage> page = Open();
    ASSERT_TRUE(page);
    loop.log().clear();
    // The switch happens inside the open box, and the box is then answered Yes. Without the stop,
    // that Yes would send 137, so its absence below proves that the job was stopped and not merely
    // declined.
    prompts.OnBox(QStringLiteral("2 wire, input = value of calibration point (default = 15mV)"), [&] {
        testsupport::HangGuard guard("leaving the sensor page mid-job", std::chrono::seconds(60));
        prompts.Answer(IDYES);
        host->TableControl().SelectTabByUser(0);
    });
    Click(page, kOne.thermocouple);
    ASSERT_TRUE(PumpUntil([&] { return host->TableControl().GetCurSel() == 0 && Idle(page); }));
    EXPECT_FALSE(Sent(137)) << "a stopped job sends nothing more";
    ASSERT_TRUE(page);
    // The job had disabled the controls, and stopping it has to give them back, or the page would
    // be unusable when the user returns.
    EXPECT_TRUE(Enabled(page, kOne.apply));
}

TEST_F(SensorPageTest, DestroyingMidExchangeEndsTheJob)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    // The answer to 136 is held back, so once the request is in the log the job is sure to be
    // waiting in the middle of an exchange when the page is destroyed.
    loop.addFault({hartsim::FaultKind::Slow, 0, 136, 1500});
    loop.log().clear();
    Click(page, kOne.twoWire);
    ASSERT_TRUE(PumpUntil([&] { return Sent(136); }));
    testsupport::HangGuard guard("destroying the sensor page mid-exchange", std::chrono::seconds(60));
    // From here on the page pointer is dangling and must not be used.
    host->CleanPages();
    EXPECT_EQ(host->TableControl().GetPageCount(), 0);
    // The job holds the loop's lock during its exchange; if it ended without releasing it, nobody
    // else could use the loop any more.
    EXPECT_FALSE(VrLock::IsLocked());
}

TEST_F(SensorPageTest, LanguageSwitchRefillsTheBoxes)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    // A partial language: it has texts for two and three wires but none for four, which is why
    // only the first two entries of the wiring box are compared below.
    const QByteArray german = R"(<?xml version="1.0" encoding="UTF-8"?>
<Language><Group name="TTSen"><IDS id="4720">Keine Kompensation</IDS><IDS id="4721">Intern</IDS>
<IDS id="4722">Fester Wert</IDS><IDS id="4557">Zwei Leiter</IDS><IDS id="4558">Drei Leiter</IDS>
<IDS id="4532">Typ</IDS></Group></Language>
)";
    ASSERT_EQ(TheLanguage().SetLanguageTexts(german, false), 0);
    host->LocalizePages();
    EXPECT_EQ(Items(page, kOne.cold), (QStringList{"Keine Kompensation", "Intern", "Fester Wert"}));
    EXPECT_EQ(Chosen(page, kOne.cold), "Intern") << "chosen again from what the device said";
    EXPECT_EQ(Chosen(page, kTwo.cold), "Fester Wert");
    EXPECT_EQ(Items(page, kOne.wiring).mid(0, 2), (QStringList{"Zwei Leiter", "Drei Leiter"}));
    EXPECT_EQ(Chosen(page, kOne.wiring), "Drei Leiter");
    EXPECT_EQ(page->GetDlgItemText(kOne.typeLabel), "Typ");
    EXPECT_EQ(Text(page, kTwo.preset), "21.500");
    // A language without texts brings back the built-in English ones. The language is not part of
    // the fixture, so it is put back here for the tests that run later in the same process.
    ASSERT_EQ(TheLanguage().SetLanguageTexts(R"(<?xml version="1.0"?><Language></Language>)", false), 0);
    host->LocalizePages();
    EXPECT_EQ(Chosen(page, kOne.cold), "Internal measurement");
}

// The two buttons use different commands: the switch writes the box's state with 186, OFF being 0,
// and the resume sends 188 with code 39. Neither asks a question first, so each adds a single box,
// and the number of boxes tells which job has finished.
TEST_F(SensorPageTest, HotBackupSwitchAndResumeRunAsJobs)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Choose(page, kIds.hotBackup.box, 0);
    Click(page, kIds.hotBackup.write);
    EXPECT_FALSE(Enabled(page, kIds.hotBackup.second)) << "no second job while one runs";
    ASSERT_TRUE(PumpUntil([&] { return prompts.Texts().size() == 1 && NoJob(page); }));
    Click(page, kIds.hotBackup.second);
    ASSERT_TRUE(PumpUntil([&] { return prompts.Texts().size() == 2 && NoJob(page); }));
    EXPECT_EQ(SentOf({186, 188}), (Frames{{186, Bytes({0})}, {188, Bytes({39})}}));
    EXPECT_EQ(prompts.Texts(), (QStringList{"Hot Back setting success.", "Hot Back Resuming Success."}));
    EXPECT_EQ(loop.device(0).extra.at("hotBackup"), (hartsim::Bytes{0}));
    EXPECT_EQ(Chosen(page, kIds.hotBackup.box), "OFF") << "from the device's answer";
}

TEST_F(SensorPageTest, HotBackupWithoutASelectionSendsNothing)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    // Index -1 is Qt's "nothing selected". It stands for no state the device knows, so the click
    // must neither send it nor open a box.
    Box(page, kIds.hotBackup.box)->setCurrentIndex(-1);
    Click(page, kIds.hotBackup.write);
    EXPECT_TRUE(NoJob(page));
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

// One factory button: the code it sends with 188, whether the device refuses it, the boxes
// expected and whether the device must be offline afterwards.
struct FactoryCase {
    const char* name;
    int button;
    int code;
    bool refused;
    QStringList boxes;
    bool offline;
};

class SensorFactoryTest : public SensorPageTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(SensorFactoryTest, SendsTheCodeAndTakesARestoredDeviceOffline)
{
    const FactoryCase& c = GetParam();
    // A restore takes the device offline, and the page may go with it. The QPointer lets the wait
    // below accept a vanished page instead of touching a destroyed one.
    QPointer<CTablePage> page = Open();
    ASSERT_TRUE(page);
    if (c.refused)
        loop.addFault({hartsim::FaultKind::ResponseCode, 0, 188, 6});
    loop.log().clear();
    Click(page, c.button);
    ASSERT_TRUE(PumpUntil([&] {
        return prompts.Texts().size() == c.boxes.size() && (!page || (NoJob(page) && Idle(page)));
    }));
    // The device may go offline only after the closing box, so this is waited for separately. For
    // the other cases the flag is checked once at the end and must still be 1.
    if (c.offline) {
        ASSERT_TRUE(PumpUntil([&] { return tree->DeviceMgr().GetDeviceAt(kAddress)->m_bOnLine.load() == 0; }));
    }
    EXPECT_EQ(prompts.Texts(), c.boxes);
    EXPECT_EQ(SentOf({188}), (Frames{{188, Bytes({c.code})}}));
    EXPECT_EQ(tree->DeviceMgr().GetDeviceAt(kAddress)->m_bOnLine.load(), c.offline ? 0 : 1);
}

// The two restores, codes 8 and 24, end with the device offline. Saving with code 40 leaves it
// online, and so does a restore that the device refused.
INSTANTIATE_TEST_SUITE_P(
    Plugins, SensorFactoryTest,
    ::testing::Values(FactoryCase{"restore_default_factory", IdRestoreDefaultFactory, 8, false,
                                  {"Restore to the default factory setting ?",
                                   "Restore the default factory setting succeed."},
                                  true},
                      FactoryCase{"restore_factory", IdRestoreFactory, 24, false,
                                  {"Restore to default setting ?", "Restore default setting succeed."}, true},
                      FactoryCase{"restore_refused_stays_online", IdRestoreFactory, 24, true,
                                  {"Restore to default setting ?", "Restore default setting failed."}, false},
                      FactoryCase{"save_as_factory", IdSaveFactory, 40, false,
                                  {"Save as Factory?", "Save as Factory succeed."}, false}),
    [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

// --- liquid-level points ---

// Sensor 1 measures a level in the given length unit through the 4000-ohm input; the device holds
// points of its own for both sensors.
class SensorLevelTest : public SensorPageTest {
protected:
    // The base class has already built the standard transmitter, and these lines change it before
    // SetUp hands it to the program. The unit decides whether points can be edited: 45 is metres,
    // and the view-only fixture passes 48. The default argument is needed because the test
    // framework creates fixtures without arguments.
    explicit SensorLevelTest(int unit = 45)
    {
        transmitter.pv = {static_cast<std::uint8_t>(unit), 1.2f};
        transmitter.extra["sensor0"] = {2, 3, 0};
        transmitter.extra["sensor0.levelPoints"] = Floats({0.5f, 2.0f});
        transmitter.extra["sensor1.levelPoints"] = Floats({0.25f, 1.75f});
    }
    // Only the end of a level write fills an edit the test emptied (or typed into) again.
    bool Shows(const CTablePage* page, int edit, const char* text)
    {
        return Text(page, edit) == QLatin1String(text) && Idle(page);
    }
};

class SensorLevelViewOnlyTest : public SensorLevelTest {
protected:
    SensorLevelViewOnlyTest() : SensorLevelTest(48) {}
};

TEST_F(SensorLevelTest, ActivationShowsTheChosenPointsOfBothSensors)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Items(page, kOne.point), (QStringList{"Point 1", "Point 2"}));
    EXPECT_EQ(Chosen(page, kOne.point), "Point 1");
    EXPECT_EQ(Text(page, kOne.level), "0.500000");
    EXPECT_EQ(Text(page, kTwo.level), "0.250000");
    // The edit changes at once, with no wait, so both points were already held by the page and
    // choosing one only shows it.
    Choose(page, kTwo.point, 1);
    EXPECT_EQ(Text(page, kTwo.level), "1.750000");
    // Both columns can be edited although sensor 2 is a thermocouple: the sensor's type does not
    // lock the level controls.
    for (const SensorColumnIds* c : {&kOne, &kTwo})
        for (int id : {c->point, c->level, c->levelApply, c->levelRestore})
            EXPECT_TRUE(Enabled(page, id)) << id;
    EXPECT_EQ(page->GetDlgItemAs<QGroupBox>(kOne.levelGroup)->title(), "Liquid Level");
}

// Only the unit differs from the previous test. The point box stays enabled so that both points
// can still be looked at, while the edit and both buttons are locked in both columns.
TEST_F(SensorLevelViewOnlyTest, PointsOfALengthOtherThanMetresAreOnlyViewed)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, kOne.level), "0.500000");
    for (const SensorColumnIds* c : {&kOne, &kTwo}) {
        EXPECT_TRUE(Enabled(page, c->point));
        for (int id : {c->level, c->levelApply, c->levelRestore})
            EXPECT_FALSE(Enabled(page, id)) << id;
    }
}

// One level write or restore. The value shown belongs to the chosen point, while the device's
// points are always given as a pair, point 1 first.
struct LevelWriteCase {
    const char* name;
    int sensor;
    int point;        // the point chosen
    const char* text; // typed; nullptr: restore
    QByteArray request;
    const char* shown;                // the chosen point's value afterwards
    std::vector<float> devicePoints;  // what the device then holds
};

class SensorLevelWriteTest : public SensorLevelTest, public ::testing::WithParamInterface<LevelWriteCase> {};

TEST_P(SensorLevelWriteTest, SendsTheSensorsCommandAndShowsTheAnswer)
{
    const LevelWriteCase& c = GetParam();
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    const SensorColumnIds& column = kIds.sensors[static_cast<std::size_t>(c.sensor)];
    // The sensor is chosen by the command and not by a byte in the request. The first byte is the
    // point, 0 or 1, or 2 to restore, followed by the value as a float.
    const int command = c.sensor == 0 ? 242 : 244;
    Choose(page, column.point, c.point);
    loop.log().clear();
    if (c.text) {
        SetText(page, column.level, QString::fromUtf8(c.text));
        Click(page, column.levelApply);
    } else {
        Click(page, column.levelRestore);
    }
    SetText(page, column.level, QString()); // only the answer can fill it again
    ASSERT_TRUE(PumpUntil([&] { return Shows(page, column.level, c.shown); }));
    EXPECT_EQ(SentOf({242, 244}), (Frames{{command, c.request}}));
    EXPECT_TRUE(prompts.Texts().isEmpty());
    const std::string key = "sensor" + std::to_string(c.sensor) + ".levelPoints";
    // After a restore the device may hold no entry for the sensor's points; its defaults, 0 and 1,
    // then stand for them.
    const hartsim::Bytes held = loop.device(0).extra.count(key) ? loop.device(0).extra.at(key) : Floats({0.0f, 1.0f});
    EXPECT_EQ(held, Floats({c.devicePoints[0], c.devicePoints[1]}));
}

// "sensor_1_point_2" sends point byte 1 with 1.25 and leaves point 1 at 0.5. A restore always
// resets both points whichever is chosen: with point 2 chosen the edit then shows 1.000000, with
// point 1 chosen 0.000000.
INSTANTIATE_TEST_SUITE_P(
    Plugins, SensorLevelWriteTest,
    ::testing::Values(
        LevelWriteCase{"sensor_1_point_2", 0, 1, "1.25", Bytes({1}) + BigEndian(1.25f), "1.250000", {0.5f, 1.25f}},
        LevelWriteCase{"sensor_2_point_1_negative", 1, 0, "-0.75", Bytes({0}) + BigEndian(-0.75f), "-0.750000",
                       {-0.75f, 1.75f}},
        LevelWriteCase{"zero_text", 0, 0, "0.000", Bytes({0, 0, 0, 0, 0}), "0.000000", {0.0f, 2.0f}},
        LevelWriteCase{"restore_sensor_1", 0, 1, nullptr, Bytes({2, 0, 0, 0, 0}), "1.000000", {0.0f, 1.0f}},
        LevelWriteCase{"restore_sensor_2", 1, 0, nullptr, Bytes({2, 0, 0, 0, 0}), "0.000000", {0.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<LevelWriteCase>& info) { return std::string(info.param.name); });

TEST_F(SensorLevelTest, ValueThatIsNoNumberIsRefusedBeforeAnythingIsSent)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    // "-0" is refused although "0.000" and "-0.75" are accepted in the cases above. The empty text
    // and a number followed by a unit are refused too.
    const QStringList refused{"abc", "-0", "", "2 m"};
    for (const QString& text : refused) {
        SetText(page, kOne.level, text);
        Click(page, kOne.levelApply);
    }
    EXPECT_EQ(prompts.Texts(), QStringList(refused.size(), QStringLiteral("Input data is invalid.")));
    // Level writes go out in the order pressed: once a later restore has been shown, a write of
    // a refused text would have been sent before it.
    Click(page, kOne.levelRestore);
    SetText(page, kOne.level, QString());
    ASSERT_TRUE(PumpUntil([&] { return Shows(page, kOne.level, "0.000000"); }));
    EXPECT_EQ(SentOf({242, 244}), (Frames{{242, Bytes({2, 0, 0, 0, 0})}}));
}

// The value is well formed, so it is sent, and it is the device that refuses it with response code
// 7. The typed 3.5 must then give way to the 0.5 the device still holds, so that the page doesn't
// show a value that was never stored.
TEST_F(SensorLevelTest, RefusedWriteSaysSoAndShowsTheDevicesValue)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 242, 7});
    loop.log().clear();
    SetText(page, kOne.level, "3.5");
    Click(page, kOne.levelApply);
    ASSERT_TRUE(PumpUntil([&] { return prompts.Texts().size() == 1 && Shows(page, kOne.level, "0.500000"); }));
    EXPECT_EQ(prompts.Texts(), (QStringList{"Liquid level calibration failed."}));
    EXPECT_EQ(SentOf({242}), (Frames{{242, Bytes({0}) + BigEndian(3.5f)}}));
    EXPECT_EQ(loop.device(0).extra.at("sensor0.levelPoints"), Floats({0.5f, 2.0f}));
}

// The loop is busy with another party while the user presses Apply twice: the second write waits
// its turn on the UI thread, which goes on handling events, and the writes go out one after the
// other in the order pressed.
TEST_F(SensorLevelTest, TwoQuickAppliesSendTwoWritesInOrder)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    // The test itself plays the other party by taking the loop's lock; a return value of 1 means
    // it was free. It has to be released below, or neither write could ever go out.
    ASSERT_EQ(VrLock::TryLock(0), 1);
    {
        testsupport::HangGuard guard("two quick level writes", std::chrono::seconds(60));
        SetText(page, kOne.level, "1.5");
        Click(page, kOne.levelApply);
        // The point and the text change while the first write is still waiting. It must
        // nevertheless go out as point byte 0 with 1.5, so each press has to keep its own point
        // and value.
        Choose(page, kOne.point, 1);
        SetText(page, kOne.level, "2.5");
        Click(page, kOne.levelApply);
        bool handled = false;
        // A timer of 0 ms fires as soon as the event loop gets a turn, so it shows that the
        // waiting write does not block the page.
        QTimer::singleShot(0, page, [&] { handled = true; });
        EXPECT_TRUE(PumpUntil([&] { return handled; }));
        EXPECT_FALSE(Sent(242)) << "the first write waits for the loop";
        EXPECT_TRUE(Enabled(page, kOne.apply)) << "a level write disables nothing";
        VrLock::UnLock();
    }
    ASSERT_TRUE(PumpUntil([&] { return Count(242) == 2 && Shows(page, kOne.level, "2.500000"); }));
    EXPECT_EQ(SentOf({242}), (Frames{{242, Bytes({0}) + BigEndian(1.5f)}, {242, Bytes({1}) + BigEndian(2.5f)}}));
    EXPECT_EQ(loop.device(0).extra.at("sensor0.levelPoints"), Floats({1.5f, 2.5f}));
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

// Leaving the page while a write waits for its answer stops it and drops the write queued behind
// it; nothing waits for ever.
TEST_F(SensorLevelTest, LeavingMidWriteStopsItAndDropsTheQueuedOne)
{
    QPointer<CTablePage> page = Open();
    ASSERT_TRUE(page);
    // With the answer held back, the first press is in the middle of its exchange when the page is
    // left, and the second is still waiting behind it.
    loop.addFault({hartsim::FaultKind::Slow, 0, 242, 1500});
    loop.log().clear();
    SetText(page, kOne.level, "1.5");
    Click(page, kOne.levelApply);
    Click(page, kOne.levelApply);
    ASSERT_TRUE(PumpUntil([&] { return Sent(242); }));
    {
        testsupport::HangGuard guard("leaving the sensor page mid level write", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
    }
    // The count is checked only once the page is idle; earlier, a single 242 could just mean that
    // the second write had not had its turn yet.
    ASSERT_TRUE(PumpUntil([&] { return host->TableControl().GetCurSel() == 0 && page && Idle(page); }));
    EXPECT_EQ(Count(242), 1) << "the queued write is not sent";
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

} // namespace
