// The ZV718 family's build of the sensor page (VrZV718Sensor) against the demo loop's ZV718
// transmitter TT-1001 (type E3D0) on a pty: the read job with the hot-backup state last, the
// family's own type list and texts, the hot-backup switch as a job of its own that speaks only of
// a failure, 134 on a changed mode whatever the type, the family's fixed cold-junction ranges and
// leaving mid-job. With TALVIK_SHOT_DIR set, a screenshot of the read page goes there
// (zv718-sensor-page.png).

#include "SensorPageFixture.h"

#include "HangGuard.h"
#include "SensorIds.h"

#include "sim/LoopDescription.h"

#include <QDir>
#include <QPointer>

#include <algorithm>

namespace {

using looppage::PumpUntil;
using simpage::BigEndian;
using simpage::Bytes;
using simpage::HookedPrompts;
using namespace sensorpage;
using namespace sensorpagetest;

// Drives the sensor page in the running program against one simulated transmitter and judges it
// from three sides: the frames in the loop's log, the controls' texts, and the bytes the device
// keeps in its extra map. SetUp prepares the device and starts the program, and Open shows the
// page and waits for its read job. A case that counts frames of its own action clears the log
// after Open, so the read job's frames do not mix in. Message boxes land in the shared prompts
// member, where an empty list means the page stayed silent.
const PageIds& kIds = kZv718Ids;
const SensorColumnIds& kOne = kIds.sensors[0];
const SensorColumnIds& kTwo = kIds.sensors[1];
const HotBackupIds& kHot = kIds.hotBackup;
constexpr int kAddress = 10;
const QString kCaption = QStringLiteral("Sensor");

// The demo's TT-1001 with sensor 2 a K thermocouple on a fixed cold junction, distinct real values
// and the hot backup on, so what the page shows can only come from the device.
hartsim::Device Zv718Transmitter()
{
    const std::vector<hartsim::Device> demo = hartsim::demoDevices();
    const auto it = std::find_if(demo.begin(), demo.end(), [](const hartsim::Device& d) { return d.tag == "TT-1001"; });
    // Without a TT-1001 in the demo loop this is a default device, which the tag check in SetUp
    // then reports.
    hartsim::Device d = it != demo.end() ? *it : hartsim::Device{};
    // The bytes are type, wiring and cold-junction mode: 17 shows as K_TC and mode 2 as "Fixed
    // Value". The keys count sensors from 0, so "sensor1" is the page's second column.
    d.extra["sensor1"] = {17, 2, 2};
    d.extra["sensor1.coldJunction"] = Be(21.5f);
    // These belong to the first column, in the order of its realValues edits: 402.5 must appear as
    // "402.500" in edit 0, 16.5 as "16.500" in edit 3.
    d.extra["sensor0.realValues"] = Floats({402.5f, 1702.0f, 3302.0f, 16.5f});
    d.extra["hotBackup"] = {1};
    return d;
}

class Zv718SensorPageTest : public SensorPageFixture {
protected:
    void SetUp() override
    {
        // The qualified call goes straight to ProgramFolderTest, because the program has to start
        // here with this device and these plugins.
        ProgramFolderTest::SetUp();
        const hartsim::Device device = Zv718Transmitter();
        // A fatal failure in SetUp keeps googletest from running the test body, so no case runs
        // against the wrong device.
        ASSERT_EQ(device.tag, "TT-1001") << "the demo loop has its ZV718 transmitter";
        ASSERT_EQ(device.pollingAddress, kAddress);
        StartProgram({"Common", "VrZV718Sensor"}, {device});
    }

    // Returns null when the page cannot be shown, so callers assert on it. A read job that does
    // not finish in time is recorded as a failure, but the page is still returned.
    CTablePage* Open()
    {
        CTablePage* page = ShowPage(kAddress, kCaption);
        if (!page)
            return nullptr;
        // Both halves are needed: a filled r0 shows that the read delivered values, and NoJob that
        // it has run to its end, including the hot-backup state it asks for last.
        EXPECT_TRUE(PumpUntil([&] { return !Text(page, kOne.r0).isEmpty() && NoJob(page); }));
        return page;
    }
    bool NoJob(const CTablePage* page) { return page->GetDlgItem(kOne.apply)->isEnabled() && Idle(page); }

    // Googletest builds a new fixture for every test, so the recorded texts start empty each time.
    HookedPrompts prompts;
};

TEST_F(Zv718SensorPageTest, ReadJobEndsWithHotBackupAndShowsTheDevicesValues)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    // The filter also names 141, 243 and 245, since a command left out of it could be sent without
    // failing the comparison. The frames are compared in order: 132 for both sensors, 223 for
    // both, then 185.
    EXPECT_EQ(SentOf({141, 132, 243, 245, 223, 185}),
              (Frames{{132, Bytes({0})}, {132, Bytes({1})}, {223, Bytes({0})}, {223, Bytes({1})}, {185, {}}}))
        << "no 141, 243 or 245 for this family";

    EXPECT_EQ(Chosen(page, kOne.type), "PT100");
    EXPECT_EQ(Items(page, kOne.type).size(), 19) << "every row but 0_500R, 0_4000R and 100MV";
    EXPECT_EQ(Chosen(page, kOne.wiring), "Three Wires");
    EXPECT_EQ(Chosen(page, kOne.cold), "Internal measurement");
    EXPECT_EQ(Chosen(page, kTwo.type), "K_TC");
    EXPECT_EQ(Items(page, kTwo.type).front(), "No Sensor");
    EXPECT_EQ(Chosen(page, kTwo.cold), "Fixed Value");
    EXPECT_EQ(Text(page, kTwo.preset), "21.500");
    EXPECT_EQ(Text(page, kOne.realValues[0]), "402.500");
    EXPECT_EQ(Text(page, kOne.realValues[1]), "1702.000");
    EXPECT_EQ(Text(page, kOne.realValues[2]), "3302.000");
    EXPECT_EQ(Text(page, kOne.realValues[3]), "16.500");
    EXPECT_EQ(Text(page, kOne.r0), "1.000000");

    EXPECT_EQ(Items(page, kHot.box), (QStringList{"Off", "On"}));
    EXPECT_EQ(Chosen(page, kHot.box), "On");
    // isVisibleTo asks whether the button would show if the page did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(page->GetDlgItem(kHot.second)->isVisibleTo(page)) << "\"Reset Hot Backup\" is never offered";
    EXPECT_EQ(page->GetDlgItemText(kHot.write), "Hot Backup");

    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty()) {
        // The size is set before the grab, so the picture has the layout of a 1366 x 768 screen.
        host->resize(1366, 768);
        const QImage image = host->grab().toImage();
        ASSERT_TRUE(image.save(QDir(shots).filePath(QStringLiteral("zv718-sensor-page.png"))));
    }
}

TEST_F(Zv718SensorPageTest, HotBackupIsAJobThatSaysNothingOnSuccess)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Choose(page, kHot.box, Box(page, kHot.box)->findText("Off"));
    Click(page, kHot.write);
    // Checked before the loop is pumped again: the click itself must switch the controls off, or a
    // second click could get in while the job runs.
    EXPECT_FALSE(Enabled(page, kHot.box)) << "the hot-backup controls are off while the job runs";
    EXPECT_FALSE(Enabled(page, kOne.apply));
    ASSERT_TRUE(PumpUntil([&] { return NoJob(page); }));
    // Exactly one 186 with byte 0 for "Off", and no 188 beside it.
    EXPECT_EQ(SentOf({186, 188}), (Frames{{186, Bytes({0})}}));
    EXPECT_TRUE(prompts.Texts().isEmpty());
    EXPECT_EQ(loop.device(0).extra.at("hotBackup"), (hartsim::Bytes{0}));
    EXPECT_EQ(Chosen(page, kHot.box), "Off");
}

TEST_F(Zv718SensorPageTest, RefusedHotBackupSaysHotBackupErrorAndShowsTheDevicesState)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    // The device answers command 186 with response code 6, so the write reaches it but is refused.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 186, 6});
    loop.log().clear();
    Choose(page, kHot.box, Box(page, kHot.box)->findText("Off"));
    Click(page, kHot.write);
    ASSERT_TRUE(PumpUntil([&] { return prompts.Texts().size() == 1 && NoJob(page); }));
    EXPECT_EQ(prompts.Texts(), (QStringList{"Hot Backup Error"}));
    // One frame in all: a refused 186 is not tried again.
    EXPECT_EQ(SentOf({186}), (Frames{{186, Bytes({0})}}));
    EXPECT_EQ(loop.device(0).extra.at("hotBackup"), (hartsim::Bytes{1}));
    EXPECT_EQ(Chosen(page, kHot.box), "On") << "what the device still holds";
}

TEST_F(Zv718SensorPageTest, HotBackupWithoutASelectionSendsNothing)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    // Index -1 is a combo box with no selection, a state in which there is no byte to send.
    Box(page, kHot.box)->setCurrentIndex(-1);
    Click(page, kHot.write);
    EXPECT_TRUE(NoJob(page));
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

// The mode is changed while sensor 2 is still a thermocouple, then the type to a PT100: this family
// sends the mode whatever the type.
TEST_F(Zv718SensorPageTest, ChangedModeIsSentForAResistanceSensorToo)
{
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Choose(page, kTwo.cold, 1);
    Choose(page, kTwo.type, Box(page, kTwo.type)->findText("PT100"));
    Choose(page, kTwo.wiring, Box(page, kTwo.wiring)->findText("Three Wires"));
    Click(page, kTwo.apply);
    // The log was cleared above, so two 223 frames mean that both sensors were read again after
    // the write; the values checked below come from that read.
    ASSERT_TRUE(PumpUntil([&] { return Count(223) == 2 && NoJob(page); }));
    // 133 carries sensor index 1, type 8 (PT100) and wiring 3 (Three Wires); 134 carries sensor
    // index 1 and the new mode 1. 131 must not appear.
    EXPECT_EQ(SentOf({133, 134, 131}), (Frames{{133, Bytes({1, 8, 3})}, {134, Bytes({1, 1})}}));
    // Type, wiring and mode, which were {17, 2, 2} before.
    EXPECT_EQ(loop.device(0).extra.at("sensor1"), (hartsim::Bytes{8, 3, 1}));
    EXPECT_EQ(Chosen(page, kTwo.type), "PT100");
    EXPECT_EQ(Chosen(page, kTwo.cold), "Internal measurement");
}

struct Zv718RefusalCase {
    // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    int edit;
    const char* typed;
    QStringList boxes;
    const char* left; // what the edit holds afterwards
};

// The base is already a googletest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class Zv718RefusalTest : public Zv718SensorPageTest, public ::testing::WithParamInterface<Zv718RefusalCase> {};

TEST_P(Zv718RefusalTest, SendsNothing)
{
    const Zv718RefusalCase& c = GetParam();
    CTablePage* page = Open();
    ASSERT_NE(page, nullptr);
    page->GetDlgItemAs<QLineEdit>(c.edit)->setText(QString::fromUtf8(c.typed));
    loop.log().clear();
    // Any edit other than the second sensor's preset is applied with the first sensor's button, so
    // a case for another edit of sensor 2 needs this choice extended.
    Click(page, c.edit == kTwo.preset ? kTwo.apply : kOne.apply);
    EXPECT_TRUE(NoJob(page));
    EXPECT_EQ(prompts.Texts(), c.boxes);
    EXPECT_EQ(Text(page, c.edit), QString::fromUtf8(c.left));
    EXPECT_TRUE(Requests().empty());
}

// Sensor 2 is in fixed mode, so 85.1 breaks [-40, 85] and the edit returns to the device's 21.500.
// Sensor 1 measures internally, where 95.1 breaks [-45, 95] but stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Plugins, Zv718RefusalTest,
    ::testing::Values(Zv718RefusalCase{"fixed_value_above_85_reset", kTwo.preset, "85.1",
                                       {"Value out of limit, it must be in [-40, 85]."}, "21.500"},
                      Zv718RefusalCase{"internal_mode_above_95_kept", kOne.preset, "95.1",
                                       {"Value out of limit, it must be in [-45, 95]."}, "95.1"}),
    [](const ::testing::TestParamInfo<Zv718RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(Zv718SensorPageTest, LeavingMidJobStopsIt)
{
    QPointer<CTablePage> page = Open();
    ASSERT_TRUE(page);
    // The slow answer to 186 keeps the job open long enough to leave the page in the middle of it.
    loop.addFault({hartsim::FaultKind::Slow, 0, 186, 1500});
    loop.log().clear();
    Choose(page, kHot.box, Box(page, kHot.box)->findText("Off"));
    Click(page, kHot.write);
    // Leaving before the frame is out would not test a job that is waiting for its answer.
    ASSERT_TRUE(PumpUntil([&] { return Sent(186); }));
    {
        // The guard's scope holds just the tab change, the call that would block if leaving waited
        // for the job without end.
        testsupport::HangGuard guard("leaving the ZV718 sensor page mid-job", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
    }
    ASSERT_TRUE(PumpUntil([&] { return host->TableControl().GetCurSel() == 0 && Idle(page); }));
    // The QPointer turns null if the page is destroyed, so this shows that the page outlived the
    // stopped job.
    ASSERT_TRUE(page);
    EXPECT_TRUE(prompts.Texts().isEmpty()) << "a stopped job says nothing";
    EXPECT_TRUE(Enabled(page, kHot.box));
}

} // namespace
