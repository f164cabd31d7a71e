// The pressure calibration page against simulated pressure transmitters on a pty: the sensor
// check enables the page only for a kPa sensor, a read pass stores the mean of four readings per
// device and point, a refused or wrong-sized answer and a discrepancy are reported, the read pass
// waits for an air-source reading under way, the air-source monitor turns stable after four
// steady readings and beeps once, and leaving or refreshing asks before the records go.

#include "LoopPageFixture.h"
#include "SimPageFixture.h"

#include "CalibratePressIds.h"
#include "CalibrationRules.h"
#include "VrDlgCalibratePress.h"

#include "platform/Beep.h"
#include "sim/HartConstants.h"
#include "sim/WireValues.h"
#include "sim/profiles/CalibrationReadCommands.h"
#include "sim/profiles/SensorRangeCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include <atomic>
#include <functional>

namespace {

using namespace calibratepress;
using looppage::PumpUntil;

const QString kCaption = QStringLiteral("Pressure Cal");

hartsim::Device Transmitter(int address, std::uint8_t unit = 12)
{
    hartsim::Device d;
    d.profile = hartsim::kSensorRangeProfile;
    d.hartRevision = 5;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = 0xE2; // type code E2E1
    d.deviceType = 0xE1;
    d.deviceId = 0x00C100u + static_cast<std::uint32_t>(address);
    d.transducerSerial = 0x00A000u + static_cast<std::uint32_t>(address);
    d.tag = "PT-" + std::to_string(700 + address);
    d.transducerUnit = unit;
    d.upperTransducerLimit = 200.0f;
    d.lowerTransducerLimit = -100.0f;
    return d;
}

// The readings a device gives from its applied pressure with the drift added before each.
float ExpectedMean(float applied, float drift)
{
    float readings[kReadingsPerPoint];
    for (float& r : readings)
        r = applied += drift;
    return MeanOfReadings(readings);
}

class CalibratePressPageTest : public looppage::LoopPageTest {
protected:
    void Start(const std::vector<hartsim::Device>& devices)
    {
        ProgramFolderTest::SetUp();
        platform::SetBeepSink([this](DWORD hz, DWORD ms) {
            if (hz == 4200 && ms == 300)
                ++beeps;
        });
        StartProgram({"Common", "VrPTCalibratePressImproved"}, devices);
    }
    void SetUp() override {}
    void TearDown() override
    {
        looppage::LoopPageTest::TearDown();
        platform::SetBeepSink({});
    }

    // Shows the page of the device and waits until its sensor check let the controls go. The
    // air-source clock is stopped: the tests request each reading themselves.
    VrDlgCalibratePress* Open(int address)
    {
        auto* page = static_cast<VrDlgCalibratePress*>(ShowPage(address, kCaption));
        if (!page)
            return nullptr;
        EXPECT_TRUE(PumpUntil([&] { return !page->SensorCheckRunning() && Idle(page); }));
        // Stopping the page ends any air-source monitor a tick may have started and starts the
        // clock again, which is then stopped before it can tick.
        page->SendMessage(CTablePage::MsgPageStop, 0, 0);
        page->KillTimer(kAirTimer);
        prompts.Clear();
        return page;
    }
    static void Choose(CTablePage* page, int id, int item)
    {
        auto* box = page->GetDlgItemAs<QComboBox>(id);
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    static bool Enabled(CTablePage* page, int id) { return page->GetDlgItem(id)->isEnabled(); }
    // Chooses the point count and types the values into the standard pressure dialog, as a
    // user does; the questions on the way are answered Yes and forgotten.
    void SetTable(VrDlgCalibratePress* page, std::vector<float> values)
    {
        Choose(page, IdPointCount, static_cast<int>(values.size()) - kMinPoints);
        bool typed = false;
        std::function<void()> type = [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                QTimer::singleShot(5, type);
                return;
            }
            for (std::size_t k = 0; k < values.size(); ++k)
                qobject_cast<QLineEdit*>(platform::FindControl(dialog, IdFirstValue + static_cast<int>(k)))
                    ->setText(QString::number(values[k]));
            typed = true;
            qobject_cast<QPushButton*>(platform::FindControl(dialog, IdOkButton))->click();
        };
        QTimer::singleShot(0, type);
        Click(page, IdSetPressure);
        EXPECT_TRUE(typed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog took the values";
        prompts.Clear();
    }
    void Air(int index, float applied, float drift)
    {
        loop.updateDevice(index, [&](hartsim::Device& d) {
            hartsim::setAppliedPressure(d, applied);
            hartsim::setAirDrift(d, drift);
        });
    }
    // Presses Read and waits until the pass is over and the page took its results.
    void Read(VrDlgCalibratePress* page)
    {
        Click(page, IdRead);
        ASSERT_TRUE(PumpUntil([&] { return !page->ReadRunning() && Enabled(page, IdRead) && Idle(page); }));
    }
    // One tick of the air-source clock and the reading it requests, shown on the page.
    QString Tick(VrDlgCalibratePress* page)
    {
        page->SendMessage(WM_TIMER, kAirTimer, 0);
        EXPECT_TRUE(PumpUntil([&] { return !page->AirReadingRequested(); }));
        // The state was posted before the request ended.
        QCoreApplication::sendPostedEvents();
        return page->GetDlgItemAs<QLabel>(IdAirText)->text();
    }
    static QString Cell(CTablePage* page, int row, int column)
    {
        auto* item = page->GetDlgItemAs<QTableWidget>(IdGrid)->item(row, column);
        return item ? item->text() : QString();
    }

    simpage::HookedPrompts prompts; // outlives the page, whose leaving asks
    std::atomic<int> beeps{0};
};

TEST_F(CalibratePressPageTest, SensorCheckListsTheCalibratedDevicesAndEnablesTheControls)
{
    Start({Transmitter(6), Transmitter(7), Transmitter(9)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Count(14), 1) << "the sensor limits of the current device";
    EXPECT_TRUE(Enabled(page, IdRead));
    EXPECT_EQ(page->RangeCode(), 5) << "200 kPa";
    EXPECT_EQ(page->GetDlgItemAs<QLabel>(IdRangeText)->text(),
              "The Range of the Sensor is 5E, the address of the device is 006.");
    ASSERT_EQ(page->ListedDevices(), 3);
    auto* list = page->GetDlgItemAs<QListWidget>(IdDeviceList);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Addr: 00A006") << "the sensor serial";
    EXPECT_EQ(list->item(2)->text(), "Addr: 00A009");
    EXPECT_EQ(page->Record(1)->address, 7);
    EXPECT_EQ(page->TableClass().kind, KindInvalid) << "all zero after activation";
    EXPECT_EQ(page->GetDlgItemAs<QTableWidget>(IdGrid)->rowCount(), 2);

    // An all-zero table cannot be read.
    loop.log().clear();
    Click(page, IdRead);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Standard pressure value error!Please amend the pressure value.");
    EXPECT_FALSE(page->ReadRunning());
    EXPECT_EQ(Count(186), 0);
}

TEST_F(CalibratePressPageTest, SensorNotInKPaKeepsThePageDisabled)
{
    Start({Transmitter(6, 6)}); // psi
    auto* page = static_cast<VrDlgCalibratePress*>(ShowPage(6, kCaption));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !page->SensorCheckRunning() && Idle(page); }));
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Please change the Unit to 'KPa' first. It can be changed in Config page.");
    for (int id : {IdRead, IdDownload, IdClean, IdPointCount, IdIndex, IdSetPressure, IdNoReturn})
        EXPECT_FALSE(Enabled(page, id)) << id;
}

TEST_F(CalibratePressPageTest, ReadPassStoresTheMeanOfFourReadingsPerDeviceAndSteps)
{
    Start({Transmitter(6), Transmitter(7), Transmitter(8)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Enabled(page, IdRead));
    for (int id : {IdDownload, IdOpen, IdSave})
        EXPECT_FALSE(Enabled(page, id)) << id << " has no job behind it yet";
    SetTable(page, {0, 100, 200});
    ASSERT_EQ(page->TableClass().kind, KindPositive);
    const float drifts[] = {0.01f, -0.02f, 0.03f};
    for (int i = 0; i < 3; ++i)
        Air(i, 100.0f, drifts[i]);
    Choose(page, IdIndex, 1);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 2 of Up-Travel.");

    loop.log().clear();
    const std::uint64_t before = loop.processedFrames();
    Read(page);
    ASSERT_TRUE(Handled(before, 12));
    EXPECT_EQ(Count(186), 12) << "four readings of three devices";
    for (const looppage::Request& r : Requests()) {
        if (r.command == 186) {
            EXPECT_EQ(r.data.toHex().toStdString(), "00") << "positive side";
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page->Record(i)->upTravel[1], ExpectedMean(100.0f, drifts[i])) << i;
        EXPECT_EQ(page->Record(i)->downTravel[1], 0.0f) << i;
    }
    EXPECT_TRUE(prompts.Boxes().empty()) << "within 1 % of 200 kPa: no question";
    EXPECT_EQ(Cell(page, 1, 2), QString::asprintf("%.6f", ExpectedMean(100.0f, drifts[0]))) << "first device shown";
    EXPECT_EQ(page->GetDlgItemAs<QListWidget>(IdDeviceList)->currentRow(), 0);
    EXPECT_EQ(page->CurrentPoint(), 2);
    EXPECT_EQ(page->Direction(), UpTravel);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 3 of Up-Travel.");

    // The last point turns the travel: read once going up, then coming down.
    Air(0, 200.0f, 0.0f);
    Air(1, 200.0f, 0.0f);
    Air(2, 200.0f, 0.0f);
    Read(page);
    EXPECT_EQ(page->Record(2)->upTravel[2], 200.0f);
    EXPECT_EQ(page->CurrentPoint(), 2);
    EXPECT_EQ(page->Direction(), DownTravel);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 3 of Down-Travel.");
    Air(1, 199.5f, 0.0f);
    Read(page);
    EXPECT_EQ(page->Record(1)->downTravel[2], 199.5f);
    EXPECT_EQ(page->Record(1)->upTravel[2], 200.0f);
    EXPECT_EQ(page->CurrentPoint(), 1);
    EXPECT_EQ(page->Direction(), DownTravel);
    // Shown for the device the user picks.
    page->GetDlgItemAs<QListWidget>(IdDeviceList)->setCurrentRow(1);
    EXPECT_EQ(Cell(page, 2, 3), "199.500000");
    EXPECT_EQ(Cell(page, 2, 2), "200.000000");
}

TEST_F(CalibratePressPageTest, WithoutReturnDataEachReadingCountsForBothTravelsAndThePointWraps)
{
    Start({Transmitter(6)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 100});
    auto* noReturn = page->GetDlgItemAs<QCheckBox>(IdNoReturn);

    // No puts the check mark back.
    prompts.Answer(IDNO);
    noReturn->click();
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_TRUE(prompts.Boxes()[0].text.startsWith("Whether to change return data?"));
    EXPECT_FALSE(noReturn->isChecked());
    EXPECT_TRUE(Enabled(page, IdDownTravel));

    noReturn->click(); // Yes
    EXPECT_TRUE(noReturn->isChecked());
    EXPECT_FALSE(Enabled(page, IdDownTravel));

    Air(0, 0.0f, 0.0f);
    Read(page);
    EXPECT_EQ(page->CurrentPoint(), 1);
    Air(0, 100.5f, 0.0f);
    Read(page);
    EXPECT_EQ(page->Record(0)->upTravel[1], 100.5f);
    EXPECT_EQ(page->Record(0)->downTravel[1], 100.5f) << "the return value too";
    EXPECT_EQ(page->CurrentPoint(), 0) << "back to point 1";
    EXPECT_EQ(page->Direction(), UpTravel);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 1 of Up-Travel.");
    EXPECT_EQ(Cell(page, 1, 3), "100.500000");
    EXPECT_FALSE(Enabled(page, IdDownTravel)) << "stays off after the pass";
}

TEST_F(CalibratePressPageTest, CleanAndAnotherPointCountAskBeforeTheReadingsGo)
{
    Start({Transmitter(6)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 100, 200});
    Air(0, 0.5f, 0.0f);
    Read(page); // off the zero point of a table whose smallest entry is 0: asked, and kept on Yes
    ASSERT_EQ(page->CurrentPoint(), 1);
    ASSERT_EQ(page->Record(0)->upTravel[0], 0.5f);
    prompts.Clear();

    // No keeps everything, the point count too.
    prompts.Answer(IDNO);
    Choose(page, IdPointCount, 2);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text,
              "Changing the number of setting points will clean all data. Do you continue?");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdPointCount)->currentIndex(), 1);
    EXPECT_EQ(page->CurrentPoint(), 1);
    prompts.Answer(IDNO);
    Click(page, IdClean);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(prompts.Boxes()[1].text, "Do you read again?");
    EXPECT_EQ(page->CurrentPoint(), 1);
    EXPECT_EQ(page->Record(0)->upTravel[0], 0.5f);

    Click(page, IdClean); // Yes
    EXPECT_EQ(page->CurrentPoint(), 0);
    EXPECT_EQ(page->Record(0)->upTravel[0], 0.0f);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 1 of Up-Travel.");

    Choose(page, IdPointCount, 3); // "5", and Yes
    EXPECT_EQ(page->PointCount(), 5);
    EXPECT_EQ(page->GetDlgItemAs<QTableWidget>(IdGrid)->rowCount(), 5);
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdIndex)->count(), 5);
}

TEST_F(CalibratePressPageTest, ZeroPointIsReadOnSideOneGoingUpAndWrongAnswersAreReported)
{
    Start({Transmitter(6), Transmitter(7), Transmitter(8)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    SetTable(page, {-100, 0, 200});
    ASSERT_EQ(page->TableClass().kind, KindCompound);
    // The device at 7 answers with five data bytes; the one at 8 refuses.
    loop.registry().add(hartsim::kSensorRangeProfile, 186, [](hartsim::Device& d, const hartsim::Request& q) {
        hartsim::Bytes out;
        hartsim::wire::putFloat(out, 0.5f);
        if (d.pollingAddress == 7)
            out.push_back(0);
        if (q.data.size() != 1 || q.data[0] != 1)
            return hartsim::Reply::error(hartsim::rc::kInvalidSelection);
        return hartsim::Reply::ok(out);
    });
    loop.addFault({hartsim::FaultKind::ResponseCode, 2, 186, 2});
    Choose(page, IdIndex, 1);
    loop.log().clear();
    Read(page);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    for (const auto& box : prompts.Boxes()) {
        EXPECT_EQ(box.text, "Read data Error.");
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONERROR);
    }
    EXPECT_EQ(Count(186), 4 + 1 + 1) << "a wrong answer ends that device's readings";
    EXPECT_EQ(page->Record(0)->upTravel[1], 0.5f) << "read on side 1 going up";
    EXPECT_EQ(page->Record(1)->upTravel[1], 0.0f) << "kept its old value";
    EXPECT_EQ(page->CurrentPoint(), 2) << "the pass still steps";
}

TEST_F(CalibratePressPageTest, DiscrepancyAsksAndNoKeepsTheOldValue)
{
    Start({Transmitter(6), Transmitter(7)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 100, 200});
    Choose(page, IdIndex, 1);
    Air(0, 100.0f, 0.0f);
    Air(1, 103.0f, 0.0f); // 1.5 % of 200 kPa off
    prompts.Answer(IDNO);
    Read(page);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "The discrepancy of Pressure is too big. Do you continue?");
    EXPECT_EQ(page->Record(0)->upTravel[1], 100.0f);
    EXPECT_EQ(page->Record(1)->upTravel[1], 0.0f);

    // Yes keeps the reading.
    Choose(page, IdIndex, 1);
    prompts.Answer(IDYES);
    Read(page);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(page->Record(1)->upTravel[1], 103.0f);
}

TEST_F(CalibratePressPageTest, ReadPassWaitsForTheAirSourceReadingUnderWay)
{
    Start({Transmitter(6), Transmitter(7)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 100});
    Air(0, 0.0f, 0.0f);
    Air(1, 0.0f, 0.0f);
    // The air-source reading takes its time; the pass is asked for while it is requested.
    loop.addFault({hartsim::FaultKind::Slow, 0, 180, 300});
    loop.log().clear();
    page->SendMessage(WM_TIMER, kAirTimer, 0);
    ASSERT_TRUE(page->AirReadingRequested());
    Read(page);
    ASSERT_TRUE(PumpUntil([&] { return Count(186) == 8; }));
    const std::vector<int> commands = Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), 180) << "the air-source reading first";
    EXPECT_EQ(Count(180), 1);
    EXPECT_EQ(page->Record(1)->upTravel[0], 0.0f);
    EXPECT_EQ(page->CurrentPoint(), 1) << "the pass ran whole after the reading";
    EXPECT_TRUE(prompts.Boxes().empty());
}

TEST_F(CalibratePressPageTest, MonitorTurnsStableAfterFourSteadyReadingsAndBeepsOnce)
{
    Start({Transmitter(6)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    Air(0, 50.0f, 0.0f);
    loop.log().clear();
    const QString waiting = QStringLiteral("Waiting the Air Source to Stable.");
    const QString stable = QStringLiteral("Air Source is Stable.");
    auto* lamp = page->GetDlgItemAs<QLabel>(IdAirLamp);
    EXPECT_EQ(Tick(page), waiting);
    EXPECT_EQ(page->AirReadings(), 1);
    EXPECT_FALSE(lamp->property("stable").toBool());
    EXPECT_EQ(Tick(page), waiting);
    EXPECT_EQ(Tick(page), waiting);
    EXPECT_EQ(beeps.load(), 0);
    EXPECT_EQ(Tick(page), stable + " Max:0.000000");
    EXPECT_TRUE(lamp->property("stable").toBool());
    EXPECT_EQ(beeps.load(), 1);
    EXPECT_EQ(Tick(page), stable + " Max:0.000000");
    EXPECT_EQ(beeps.load(), 1) << "stable, stable: no beep";

    // The source drifts: waiting until four steady readings fill the ring again.
    Air(0, 50.0f, 0.5f);
    EXPECT_EQ(Tick(page), waiting + " Max:0.500000");
    Air(0, 50.5f, 0.0f);
    EXPECT_EQ(Tick(page), waiting + " Max:0.500000");
    EXPECT_EQ(Tick(page), waiting + " Max:0.500000");
    EXPECT_EQ(Tick(page), stable + " Max:0.000000");
    EXPECT_EQ(beeps.load(), 2);
    EXPECT_EQ(Count(180), 9);

    // A failed reading changes nothing.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 180, 64, -1, 1});
    const int readings = page->AirReadings();
    page->SendMessage(WM_TIMER, kAirTimer, 0);
    ASSERT_TRUE(PumpUntil([&] { return !page->AirReadingRequested(); }));
    EXPECT_EQ(page->AirReadings(), readings);
}

TEST_F(CalibratePressPageTest, LeavingAndRefreshingAskBeforeTheRecordsGo)
{
    Start({Transmitter(6), Transmitter(7)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ListedDevices(), 2);

    prompts.Answer(IDNO);
    host->TableControl().SelectTabByUser(0);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text,
              "Switch to another page will clean all data in current page. Do you continue?");
    EXPECT_EQ(host->GetActivePage(), page) << "No keeps the page";
    EXPECT_EQ(page->ListedDevices(), 2);

    prompts.Answer(IDNO);
    page->SendMessage(CTablePage::MsgPageRefresh, 0, 0);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(prompts.Boxes()[1].text, "Refresh this page will clean all page data. Do you continue?");
    EXPECT_EQ(page->ListedDevices(), 2);

    page->PageUnLock();
    prompts.Answer(IDYES);
    host->TableControl().SelectTabByUser(0);
    ASSERT_EQ(prompts.Boxes().size(), 3u);
    EXPECT_NE(host->GetActivePage(), page);
    EXPECT_EQ(page->ListedDevices(), 0) << "Yes deletes every record";
}

} // namespace
