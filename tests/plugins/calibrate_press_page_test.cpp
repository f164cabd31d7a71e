// The pressure calibration page against simulated pressure transmitters on a pty: the sensor
// check enables the page only for a kPa sensor, a read pass stores the mean of four readings per
// device and point, a refused or wrong-sized answer and a discrepancy are reported, the read pass
// waits for an air-source reading under way, the air-source monitor turns stable after four
// steady readings and beeps once, and leaving or refreshing asks before the records go.

#include "LoopPageFixture.h"
#include "SimPageFixture.h"

#include "CalibratePressIds.h"
#include "CalibrationPointFile.h"
#include "CalibrationRules.h"
#include "CalibrationTable.h"
#include "VrDlgCalibratePress.h"
#include "VrPressData.h"

#include "HangGuard.h"
#include "TempDir.h"

#include "base/Language.h"
#include "platform/Beep.h"
#include "platform/ProgramFolder.h"
#include "sim/HartConstants.h"
#include "sim/WireValues.h"
#include "sim/profiles/CalibrationReadCommands.h"
#include "sim/profiles/CalibrationTableCommand.h"
#include "sim/profiles/SensorRangeCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QFile>
#include <QTableWidget>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

using namespace calibratepress;
using looppage::PumpUntil;

// ShowPage gets this caption together with a device address, both in Open and in the one test that
// must watch the page come up by itself.
const QString kCaption = QStringLiteral("Pressure Cal");

// The address is worked into every identity the tests look up later. Address 6 gives device id
// 0x00C106, sensor serial 0x00A006 and tag PT-706. Sent relies on the device id and PointsOf on
// the serial, so the three helpers must change together. The default unit is the one the page
// accepts.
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
    // The upper limit of 200 decides the range code the first test expects, and it is the full
    // scale against which the tests reckon a discrepancy in percent.
    d.upperTransducerLimit = 200.0f;
    d.lowerTransducerLimit = -100.0f;
    return d;
}

// A transmitter of type code 0001, which both builds of the page take.
hartsim::Device Type0001(int address)
{
    // Changes the type code alone, so serial, device id and limits keep following the address and
    // the other helpers work on these devices too.
    hartsim::Device d = Transmitter(address);
    d.manufacturerId = 0x00;
    d.deviceType = 0x01;
    return d;
}

// A point file of the devices at these polling addresses (their sensors' serials), the standard
// table and readings off it by a little per device.
calibratepress::PointFile PointsOf(const std::vector<int>& addresses, const std::vector<float>& table,
                                   std::optional<int> noReturn = 0)
{
    calibratepress::PointFile file;
    // The file stores the index of the point-count choice and not the count itself: two points
    // give 0, five give 3.
    file.pointSelection = static_cast<int>(table.size()) - kMinPoints;
    file.noReturn = noReturn;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        calibratepress::PointFileBlock block;
        block.address = addresses[i];
        // The serial ties a block to a device on the loop. It must match the one Transmitter
        // gives, or opening the file drops the block.
        block.sensorSerial = 0x00A000u + static_cast<unsigned>(addresses[i]);
        for (std::size_t k = 0; k < table.size(); ++k) {
            block.standard[k] = table[k];
            // The offsets are binary fractions, so the tests can compare floats for equality. At a
            // standard of 40 the first block reads 40.25 going up, the second 40.5, and both read
            // 39.875 coming down.
            block.upTravel[k] = table[k] + 0.25f * static_cast<float>(i + 1);
            block.downTravel[k] = table[k] - 0.125f;
        }
        file.blocks.push_back(block);
    }
    return file;
}

// Shifts the bit pattern instead of copying memory, so the byte order does not depend on the host.
// 100.0f is 0x42C80000 and comes out as 00 00 C8 42.
QByteArray LittleEndian(float v)
{
    QByteArray out(4, '\0');
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b)
        out[b] = static_cast<char>(bits >> (8 * b));
    return out;
}

// The readings a device gives from its applied pressure with the drift added before each.
float ExpectedMean(float applied, float drift)
{
    // Adds the drift in float, one step per reading, so that rounding builds up step by step and
    // the result can be compared for equality. From 100 with a drift of 0.01 the readings are
    // about 100.01, 100.02, 100.03 and 100.04, and their mean is about 100.025.
    float readings[kReadingsPerPoint];
    for (float& r : readings)
        r = applied += drift;
    return MeanOfReadings(readings);
}

// Every test brings up its own loop first, because the devices differ from test to test. After
// that the usual order is Open, SetTable, Air to set what the simulated sensors feel, and then
// Read or Tick.
class CalibratePressPageTest : public looppage::LoopPageTest {
protected:
    // Call this before Open and at most once per test. The two tests of the earlier build do its
    // steps themselves, since they load another plug-in.
    void Start(const std::vector<hartsim::Device>& devices)
    {
        // The folder must exist before StartProgram runs. It is prepared here because SetUp is
        // overridden to do nothing.
        ProgramFolderTest::SetUp();
        // Counts beeps of exactly this pitch and length, so another sound cannot pass for the
        // stable signal. The sink holds a pointer to the fixture and has to be taken out again in
        // TearDown.
        platform::SetBeepSink([this](DWORD hz, DWORD ms) {
            if (hz == 4200 && ms == 300)
                ++beeps;
        });
        StartProgram({"Common", "VrPTCalibratePressImproved"}, devices);
        // The auto-save question has a test of its own.
        VrSetting().SetPressAutoSave(0);
    }
    // Left empty because googletest calls it before the test body, when the devices to simulate
    // are not known yet.
    void SetUp() override {}
    void TearDown() override
    {
        // The program goes down first while the sink is still in place, so a late beep still finds
        // a live counter. The sink is removed before the fixture itself is destroyed.
        looppage::LoopPageTest::TearDown();
        platform::SetBeepSink({});
    }

    // Shows the page of the device and waits until its sensor check let the controls go. The
    // air-source clock is stopped: the tests request each reading themselves.
    VrDlgCalibratePress* Open(int address)
    {
        auto* page = static_cast<VrDlgCalibratePress*>(ShowPage(address, kCaption));
        // Hands the null on, so that the caller's ASSERT_NE reports it instead of this helper
        // crashing on the page.
        if (!page)
            return nullptr;
        // Both conditions are needed: the check must be over and the page idle before the stop
        // message below is sent.
        EXPECT_TRUE(PumpUntil([&] { return !page->SensorCheckRunning() && Idle(page); }));
        // Stopping the page ends any air-source monitor a tick may have started and starts the
        // clock again, which is then stopped before it can tick.
        page->SendMessage(CTablePage::MsgPageStop, 0, 0);
        page->KillTimer(kAirTimer);
        // Whatever was shown during activation is forgotten, so a test counts its boxes from zero.
        prompts.Clear();
        return page;
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex. The signal is therefore
    // emitted by hand, after the index is in place, so that the page reacts as it would to a user.
    static void Choose(CTablePage* page, int id, int item)
    {
        auto* box = page->GetDlgItemAs<QComboBox>(id);
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    // The control must exist on the page. On the earlier build IdNoReturn has none, so that test
    // checks the pointer itself.
    static bool Enabled(CTablePage* page, int id) { return page->GetDlgItem(id)->isEnabled(); }
    // Chooses the point count and types the values into the standard pressure dialog, as a
    // user does; the questions on the way are answered Yes and forgotten.
    void SetTable(VrDlgCalibratePress* page, std::vector<float> values)
    {
        // Item 0 stands for the smallest count, so three values choose item 1. The count is set
        // first because the dialog needs a field for each value typed below.
        Choose(page, IdPointCount, static_cast<int>(values.size()) - kMinPoints);
        bool typed = false;
        // Runs from a timer while the click further down is still held in the modal dialog's own
        // event loop. It captures itself by reference so that it can schedule itself again.
        std::function<void()> type = [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // The dialog may not be up at the first shot, so the function looks again after 5 ms.
            if (!dialog) {
                QTimer::singleShot(5, type);
                return;
            }
            // The value fields have consecutive control ids, so the field of value k is found at
            // IdFirstValue + k.
            for (std::size_t k = 0; k < values.size(); ++k)
                qobject_cast<QLineEdit*>(platform::FindControl(dialog, IdFirstValue + static_cast<int>(k)))
                    ->setText(QString::number(values[k]));
            typed = true;
            qobject_cast<QPushButton*>(platform::FindControl(dialog, IdOkButton))->click();
        };
        // Must be scheduled before the click: the click does not return until the dialog is
        // closed, and nothing after it could type.
        QTimer::singleShot(0, type);
        Click(page, IdSetPressure);
        // Tells two failures apart: a false flag means that no dialog was found, while a dialog
        // still open afterwards means that it refused the values.
        EXPECT_TRUE(typed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog took the values";
        prompts.Clear();
    }
    // The index is the device's place in the list given to Start and not its polling address: with
    // devices 6, 7 and 9, index 2 is the one at 9. A drift of 0 makes all readings of a pass
    // equal.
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
        // The button coming back is waited for as well, since the end of the pass alone does not
        // show that the page has taken the results. A failed ASSERT leaves just this helper, and
        // the test carries on after it.
        ASSERT_TRUE(PumpUntil([&] { return !page->ReadRunning() && Enabled(page, IdRead) && Idle(page); }));
    }
    // One tick of the air-source clock and the reading it requests, shown on the page.
    QString Tick(VrDlgCalibratePress* page)
    {
        // The clock was stopped in Open, so the message is sent by hand and each call makes one
        // request. That lets a test count readings exactly.
        page->SendMessage(WM_TIMER, kAirTimer, 0);
        EXPECT_TRUE(PumpUntil([&] { return !page->AirReadingRequested(); }));
        // The state was posted before the request ended.
        QCoreApplication::sendPostedEvents();
        return page->GetDlgItemAs<QLabel>(IdAirText)->text();
    }
    static QString Cell(CTablePage* page, int row, int column)
    {
        // Rows are points counted from 0; column 2 holds the up-travel and column 3 the
        // down-travel. A cell without an item reads as empty text, so a comparison fails instead
        // of crashing.
        auto* item = page->GetDlgItemAs<QTableWidget>(IdGrid)->item(row, column);
        return item ? item->text() : QString();
    }

    // Opens the point file through the Open button.
    void OpenFile(VrDlgCalibratePress* page, const QString& path)
    {
        // The answer is queued before the click because the file dialog is asked for while the
        // click is being handled.
        prompts.AnswerFile(path);
        Click(page, IdOpen);
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        // Writes into the test's temporary folder. Using the same name again replaces the content,
        // which the loops over damaged and edited files rely on.
        const QString path = files.file(name);
        EXPECT_TRUE(calibratepress::SavePointFile(path, bytes));
        return path;
    }
    // Presses Download, answers its question and waits until the job is over.
    void Download(VrDlgCalibratePress* page)
    {
        // Clear the prompts before calling this. The wait below counts boxes from the opening
        // question, and older ones would already satisfy part of it.
        Click(page, IdDownload);
        ASSERT_TRUE(PumpUntil([&] { return !page->DownloadRunning() && Enabled(page, IdDownload) && Idle(page); }));
        // The closing box comes after the job's end notice.
        ASSERT_TRUE(PumpUntil([&] { return prompts.Boxes().size() >= 2 && prompts.Boxes().back().text.startsWith("Download finished."); }));
    }
    // The requests of one command to the device at that polling address, in order.
    std::vector<QByteArray> Sent(int command, int address) const
    {
        // A request can carry the polling address or the device id, depending on how the device
        // was addressed. For address 6 both 6 and 0x00C106 count. Clear the log first to see the
        // requests of one step alone.
        std::vector<QByteArray> out;
        for (const looppage::Request& r : Requests())
            if (r.command == command && (r.address == address || r.address == 0x00C100 + address))
                out.push_back(r.data);
        return out;
    }

    testsupport::TempDir files;
    simpage::HookedPrompts prompts; // outlives the page, whose leaving asks
    // Reset by nothing but a new fixture, so a test compares running totals: 1 after the first
    // stable signal, 2 after the second.
    std::atomic<int> beeps{0};
};

TEST_F(CalibratePressPageTest, SensorCheckListsTheCalibratedDevicesAndEnablesTheControls)
{
    // Address 8 is left out on purpose, so that a record's index and its address cannot be mixed
    // up: record 2 is the device at 9.
    Start({Transmitter(6), Transmitter(7), Transmitter(9)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    // One request for three devices shows that the limits are read from the device whose page is
    // open and not from every listed one.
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
    // Two rows are the smallest point count, which is where the page stands after activation.
    EXPECT_EQ(page->GetDlgItemAs<QTableWidget>(IdGrid)->rowCount(), 2);

    // An all-zero table cannot be read.
    loop.log().clear();
    Click(page, IdRead);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Standard pressure value error!Please amend the pressure value.");
    EXPECT_FALSE(page->ReadRunning());
    // The table is checked before anything is sent, so the refusal must leave no reading request
    // in the log.
    EXPECT_EQ(Count(186), 0);
}

TEST_F(CalibratePressPageTest, SensorNotInKPaKeepsThePageDisabled)
{
    Start({Transmitter(6, 6)}); // psi
    // Goes through ShowPage directly: Open would clear the prompts, and the refusal box is what
    // this test is about.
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
    for (int id : {IdRead, IdDownload, IdOpen, IdSave})
        EXPECT_TRUE(Enabled(page, id)) << id;
    SetTable(page, {0, 100, 200});
    ASSERT_EQ(page->TableClass().kind, KindPositive);
    // Drifts of different size and sign give each device its own mean, about 100.025, 99.95 and
    // 100.075, so a result stored under the wrong device would show.
    const float drifts[] = {0.01f, -0.02f, 0.03f};
    for (int i = 0; i < 3; ++i)
        Air(i, 100.0f, drifts[i]);
    // Items and CurrentPoint count from 0, while the hint counts from 1: item 1 is Pt.Num. 2.
    Choose(page, IdIndex, 1);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 2 of Up-Travel.");

    loop.log().clear();
    // Taken before the pass, so that Handled can tell the twelve frames of this pass from those
    // that came before.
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
        // The pass goes up, so the down-travel of the same point must still be empty.
        EXPECT_EQ(page->Record(i)->downTravel[1], 0.0f) << i;
    }
    EXPECT_TRUE(prompts.Boxes().empty()) << "within 1 % of 200 kPa: no question";
    EXPECT_EQ(Cell(page, 1, 2), QString::asprintf("%.6f", ExpectedMean(100.0f, drifts[0]))) << "first device shown";
    EXPECT_EQ(page->GetDlgItemAs<QListWidget>(IdDeviceList)->currentRow(), 0);
    // The page moves on by one point after the pass. This 2 is counted from 0 and matches Pt.Num.
    // 3 in the hint.
    EXPECT_EQ(page->CurrentPoint(), 2);
    EXPECT_EQ(page->Direction(), UpTravel);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 3 of Up-Travel.");

    // The last point turns the travel: read once going up, then coming down.
    Air(0, 200.0f, 0.0f);
    Air(1, 200.0f, 0.0f);
    Air(2, 200.0f, 0.0f);
    Read(page);
    EXPECT_EQ(page->Record(2)->upTravel[2], 200.0f);
    // At the top the direction changes and the point does not: Pt.Num. 3 is read a second time
    // before the travel goes down.
    EXPECT_EQ(page->CurrentPoint(), 2);
    EXPECT_EQ(page->Direction(), DownTravel);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 3 of Down-Travel.");
    // A value apart from the 200 read going up shows that the two travels are stored separately.
    Air(1, 199.5f, 0.0f);
    Read(page);
    EXPECT_EQ(page->Record(1)->downTravel[2], 199.5f);
    EXPECT_EQ(page->Record(1)->upTravel[2], 200.0f);
    // Coming down, the same step moves the point back by one, from 2 to 1.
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
    // The radio button for the way down must still work after No, not just the check mark be back.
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
    // The table has two points and there is no way down to turn to, so the step after point 2
    // leads to point 1 again.
    EXPECT_EQ(page->CurrentPoint(), 0) << "back to point 1";
    EXPECT_EQ(page->Direction(), UpTravel);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 1 of Up-Travel.");
    EXPECT_EQ(Cell(page, 1, 3), "100.500000");
    // Ending a pass enables the controls again, and this one has to be left out while the box is
    // checked.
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
    // Item 2 would mean four points. After No the box has to show item 1 again, the three points
    // of the table, because Choose had already moved it.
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
    // Both refusals are checked against a reading that is not zero, since a cleared record would
    // look the same as an untouched zero.
    EXPECT_EQ(page->Record(0)->upTravel[0], 0.5f);

    Click(page, IdClean); // Yes
    EXPECT_EQ(page->CurrentPoint(), 0);
    EXPECT_EQ(page->Record(0)->upTravel[0], 0.0f);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 1 of Up-Travel.");

    // Item 3 means five points. The grid and the index box must follow the count, or a point could
    // be chosen that has no row.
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
        // The answer is a float of four bytes. The extra zero byte for the device at 7 makes it
        // five, a length the page must not accept even though the float in front is readable.
        hartsim::Bytes out;
        hartsim::wire::putFloat(out, 0.5f);
        if (d.pollingAddress == 7)
            out.push_back(0);
        // Any request but the single byte 1 is refused. The first device's value can therefore
        // arrive only if the page asked for side 1 at the zero point.
        if (q.data.size() != 1 || q.data[0] != 1)
            return hartsim::Reply::error(hartsim::rc::kInvalidSelection);
        return hartsim::Reply::ok(out);
    });
    // The 2 after the kind is the device's index in Start's list, so this is the one at 8. The
    // fault applies to command 186 alone.
    loop.addFault({hartsim::FaultKind::ResponseCode, 2, 186, 2});
    Choose(page, IdIndex, 1);
    loop.log().clear();
    Read(page);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    for (const auto& box : prompts.Boxes()) {
        EXPECT_EQ(box.text, "Read data Error.");
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONERROR);
    }
    // The device at 6 gives its four readings, while those at 7 and 8 are each dropped after their
    // first bad answer.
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
    // The first device sits exactly on the standard, so the one question can come only from this
    // one: 3 kPa off is 1.5 % of 200, above the 1 % allowed.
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
    // If the reading were already over here, the rest would pass without showing that the pass
    // waits.
    ASSERT_TRUE(page->AirReadingRequested());
    Read(page);
    // Two devices with four readings each make eight requests. Waiting for the log keeps the order
    // check below from running too early.
    ASSERT_TRUE(PumpUntil([&] { return Count(186) == 8; }));
    const std::vector<int> commands = Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), 180) << "the air-source reading first";
    // The pass must not start a second air-source reading in place of the one it waited for.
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
    // The first three ticks cannot be stable, however steady the source is, because four readings
    // are needed before there is a verdict.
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
    // This reading is 50.5, since the drift is added first. With three readings of 50 still in the
    // ring, Max is 0.5.
    EXPECT_EQ(Tick(page), waiting + " Max:0.500000");
    // Holds the source at the value it drifted to. The last reading of 50 leaves the ring on the
    // third tick after this, and only then does Max fall to 0.
    Air(0, 50.5f, 0.0f);
    EXPECT_EQ(Tick(page), waiting + " Max:0.500000");
    EXPECT_EQ(Tick(page), waiting + " Max:0.500000");
    EXPECT_EQ(Tick(page), stable + " Max:0.000000");
    EXPECT_EQ(beeps.load(), 2);
    // One request per tick: four until stable, one that stays stable, one with the drift and three
    // until stable again.
    EXPECT_EQ(Count(180), 9);

    // A failed reading changes nothing.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 180, 64, -1, 1});
    // Compares the count before and after. The request must end on the refusal, or the next tick
    // could not ask again, but the reading must not enter the ring.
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
    // Goes through the user's way of changing tabs, which is where the page gets to ask before it
    // is left.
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
    // The page object outlives the switch, so its records can still be counted after another page
    // is shown.
    EXPECT_EQ(page->ListedDevices(), 0) << "Yes deletes every record";
}

TEST_F(CalibratePressPageTest, DownloadSendsEachTableEntryByEntryThenSavesIt)
{
    Start({Transmitter(6), Transmitter(7)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* what;
        std::vector<float> table;
        TableKind kind;
        bool positive, negative;
        float extreme; // the first pressure of the last side sent
    };
    // The three cases cover the three valid kinds. The compound one sends two sides, so its
    // extreme belongs to the negative side, which goes last.
    const Case cases[] = {
        {"positive", {0, 25, 50, 75, 100}, KindPositive, true, false, 100.0f},
        {"negative", {-100, -50, 0}, KindNegative, false, true, -100.0f},
        {"compound", {-50, -25, 0, 25, 50, 75, 100}, KindCompound, true, true, -50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const calibratepress::PointFile file = PointsOf({6, 7}, c.table);
        OpenFile(page, WriteFile(QString::fromLatin1(c.what) + ".pcd", calibratepress::WritePointFile(file, true)));
        ASSERT_EQ(page->ListedDevices(), 2);
        ASSERT_EQ(page->TableClass().kind, c.kind);
        // Opening the file may ask questions and send requests of its own. Clearing after it
        // leaves just the download in the log and in the prompts.
        loop.log().clear();
        prompts.Clear();
        Download(page);
        const QStringList texts = prompts.Texts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], "Do you read all data?");
        EXPECT_EQ(texts[1], "Download finished.");

        for (int i = 0; i < 2; ++i) {
            // What the device must receive: the tables built from the file's readings.
            CalibratePress::VrPressData record;
            // The expected packets are built from the file's data with the rule functions and not
            // from the page's records, so a reading lost while opening would show as a difference.
            std::copy(std::begin(file.blocks[i].upTravel), std::end(file.blocks[i].upTravel), record.upTravel);
            std::copy(std::begin(file.blocks[i].downTravel), std::end(file.blocks[i].downTravel), record.downTravel);
            StandardTableClass table = ClassifyStandardTable(file.blocks[i].standard, static_cast<int>(c.table.size()));
            // The order is fixed: classify, resolve the zero index, then build, since each step
            // uses what the one before it put into the table class.
            ResolveZeroIndex(table, static_cast<int>(c.table.size()));
            ASSERT_EQ(BuildCalibrationTable(record, file.blocks[i].standard, table), TableBuild::Built);
            const std::vector<CalibrationPacket> packets = CalibrationPackets(record, c.kind).value();
            const std::vector<QByteArray> sent = Sent(184, 6 + i);
            ASSERT_EQ(sent.size(), packets.size());
            // Each side takes eleven packets, so the compound table sends 22 and the others 11.
            ASSERT_EQ(sent.size(), (c.positive ? 11u : 0u) + (c.negative ? 11u : 0u));
            for (std::size_t k = 0; k < packets.size(); ++k)
                EXPECT_EQ(sent[k], QByteArray(reinterpret_cast<const char*>(packets[k].data()), kPacketSize)) << k;
            // Read off the frame log: side, index, then both floats least significant byte first.
            const QByteArray& lastSideFirst = sent[c.negative && c.positive ? 11 : 0];
            // The first byte is the side, 00 positive and 01 negative, and the second the entry
            // index. For the compound table the negative side begins at packet 11, after the whole
            // positive one.
            EXPECT_EQ(lastSideFirst.left(2).toHex(), c.negative ? "0100" : "0000");
            if (c.negative) {
                EXPECT_EQ(lastSideFirst.mid(2, 4), LittleEndian(c.extreme)) << "the negative side starts at its extreme";
            } else {
                // The positive side runs the other way: its highest pressure comes at entry 9,
                // just before the closing entry.
                EXPECT_EQ(sent[9].mid(2, 4), LittleEndian(c.extreme));
                // The reading is the mean of both travels. For the first device 100.25 going up
                // and 99.875 coming down give 100.0625; for the second 100.5 and 99.875 give
                // 100.1875.
                EXPECT_EQ(sent[9].mid(6, 4), LittleEndian(100.0f + (0.25f * static_cast<float>(i + 1) - 0.125f) * 0.5f));
            }
            // Index 0a is entry 10, whose two floats are zero. It closes a side and comes last in
            // every download.
            EXPECT_EQ(sent.back().toHex(), c.negative ? "010a0000000000000000" : "000a0000000000000000");
            // Exactly one save per device, with a single data byte of value 40.
            EXPECT_EQ(Sent(188, 6 + i), std::vector<QByteArray>{QByteArray(1, 40)});

            // The device holds what it received, and keeps it as its default.
            const hartsim::Device d = loop.device(i);
            for (int side = 0; side < 2; ++side) {
                // A side the table does not have was not sent, so there is nothing to compare for
                // it.
                if (side == 0 ? !c.positive : !c.negative)
                    continue;
                const auto received = hartsim::receivedCalibrationTable(d, side);
                ASSERT_TRUE(received.has_value()) << side;
                for (int k = 0; k < kTableEntries; ++k) {
                    // The negative side's packets start at 11 when a positive side precedes them
                    // and at 0 when it is the only one.
                    const auto& packet = packets[static_cast<std::size_t>((side == 1 && c.positive ? 11 : 0) + k)];
                    // Copied byte by byte because a float inside the packet starts at offset 2 or
                    // 6 and need not be aligned for direct access.
                    float pressure, reading;
                    std::memcpy(&pressure, &packet[2], 4);
                    std::memcpy(&reading, &packet[6], 4);
                    EXPECT_EQ((*received)[static_cast<std::size_t>(k)].first, pressure) << side << ' ' << k;
                    EXPECT_EQ((*received)[static_cast<std::size_t>(k)].second, reading) << side << ' ' << k;
                }
                // The saved table must equal the received one, which shows that the save came
                // after the last entry had arrived.
                EXPECT_EQ(hartsim::savedCalibrationTable(d, side), received);
            }
        }
        // All tables first, then the saves.
        const std::vector<int> commands = Commands();
        // A search from the first save onward finding no table entry proves the order across both
        // devices and not just within one.
        const auto firstSave = std::find(commands.begin(), commands.end(), 188);
        EXPECT_EQ(std::count(firstSave, commands.end(), 184), 0);
    }
}

TEST_F(CalibratePressPageTest, DeviceThatFailsMidDownloadIsNotSavedAndIsNamed)
{
    Start({Transmitter(6), Transmitter(7)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    OpenFile(page, WriteFile("points.pcd", calibratepress::WritePointFile(PointsOf({6, 7}, {0, 50, 100}), true)));
    ASSERT_EQ(page->ListedDevices(), 2);
    // A copy, because the registry entry is removed below and the wrapper still has to call the
    // real handler.
    const hartsim::CommandHandler real = loop.registry().find(hartsim::kSensorRangeProfile, 184)->handler;
    // The fixture's answer wait stays: a shorter one turns a loaded machine's slow answers from the
    // healthy device into retries. The silent device costs three waits.

    struct Case {
        const char* what;
        int failing;   // polling address
        bool silent;   // else it refuses the entry
        QString box;   // shown when the entry goes unanswered
    };
    const Case cases[] = {
        {"silent from entry 3", 7, true, "Fail to download data. Node:7 Pack:3"},
        {"refuses entry 3", 6, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler is taken out and added anew for each case, so that the second case does not
        // wrap the first one's failures.
        loop.registry().remove(hartsim::kSensorRangeProfile, 184);
        loop.registry().add(hartsim::kSensorRangeProfile, 184,
                            [real, c](hartsim::Device& d, const hartsim::Request& q) {
                                // Byte 1 of the request is the entry index, so entries 0 to 2 go
                                // through and the failure hits a table already begun. The size
                                // check comes first so that a short request is not read past its
                                // end.
                                if (d.pollingAddress == c.failing && q.data.size() > 1 && q.data[1] >= 3)
                                    return c.silent ? hartsim::Reply::none()
                                                    : hartsim::Reply::error(hartsim::rc::kInvalidSelection);
                                return real(d, q);
                            });
        for (int i = 0; i < 2; ++i)
            loop.updateDevice(i, [](hartsim::Device& d) {
                // The simulated devices keep their tables from one case to the next. Without this,
                // the device that failed in one case could show a table it took in another. Side 0
                // is enough, since the table used here is positive.
                for (const char* key : {"calibrationTable0", "calibrationTableClosed0", "calibrationTableSaved0"})
                    d.extra.erase(key);
            });
        loop.log().clear();
        prompts.Clear();
        Download(page);

        const int other = c.failing == 6 ? 7 : 6;
        const std::vector<QByteArray> failed = Sent(184, c.failing);
        // Three accepted entries plus three sends of the unanswered one make 6. A refusal is an
        // answer and is not repeated, which makes 4.
        ASSERT_EQ(failed.size(), c.silent ? 6u : 4u) << "entries 0 to 2, then entry 3 (three sends when unanswered)";
        EXPECT_EQ(failed.back().left(2).toHex(), "0003");
        EXPECT_EQ(Sent(184, other).size(), 11u);
        EXPECT_TRUE(Sent(188, c.failing).empty()) << "a half-written table is not made the default";
        EXPECT_EQ(Sent(188, other).size(), 1u);
        // Devices sit at addresses 6 and 7, so the address less 6 is the index in the list given
        // to Start.
        const hartsim::Device failedDevice = loop.device(c.failing - 6);
        EXPECT_FALSE(hartsim::receivedCalibrationTable(failedDevice, 0).has_value());
        EXPECT_FALSE(hartsim::savedCalibrationTable(failedDevice, 0).has_value());
        EXPECT_TRUE(hartsim::savedCalibrationTable(loop.device(other - 6), 0).has_value());

        const auto boxes = prompts.Boxes();
        // The question and the closing box come in both cases. The silent device adds one in
        // between; a refusal is reported in the closing box alone.
        ASSERT_EQ(boxes.size(), c.box.isEmpty() ? 2u : 3u);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(boxes[1].text, c.box);
            EXPECT_EQ(boxes[1].type & MB_ICONMASK, MB_ICONERROR);
        }
        EXPECT_EQ(boxes.back().text, "Download finished.\nThese devices did not take their tables and were not told to "
                                     "save them (polling address): " + QString::number(c.failing));
        EXPECT_EQ(boxes.back().type & MB_ICONMASK, MB_ICONERROR);
    }
}

TEST_F(CalibratePressPageTest, SaveAndOpenKeepTheReadingsAndDamagedFilesLoseNothing)
{
    Start({Transmitter(6), Transmitter(7), Transmitter(8)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 100});
    // Binary fractions with few decimals, so they survive the six decimals of the text file and
    // can be compared for equality after reading back.
    const float applied[] = {0.25f, -0.5f, 0.75f};
    for (int i = 0; i < 3; ++i)
        Air(i, applied[i], 0.0f);
    Read(page);
    auto* noReturn = page->GetDlgItemAs<QCheckBox>(IdNoReturn);
    noReturn->click(); // Yes
    ASSERT_TRUE(noReturn->isChecked());

    const QString path = files.file("bench.pcd");
    prompts.AnswerFile(path);
    Click(page, IdSave);
    ASSERT_FALSE(prompts.FileDialogs().empty());
    const platform::FileDialogRequest request = prompts.FileDialogs().back();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.fileName, platform::ProgramFolder()) << "the first dialog opens in the program folder";
    EXPECT_EQ(request.defaultExt, "pcd");
    EXPECT_EQ(request.filter, "Pressure data(*.pcd)|*.pcd||");
    // A save by hand also sets the file that autosave would write to.
    EXPECT_EQ(page->AutoSaveFile(), path);
    const calibratepress::PointFileLoad savedLoad = calibratepress::LoadPointFile(path);
    ASSERT_EQ(savedLoad.status, calibratepress::PointFileOpen::Opened);
    const calibratepress::PointFileRead written = calibratepress::ReadPointFile(savedLoad.bytes, true);
    ASSERT_EQ(written.error, calibratepress::PointFileError::None);
    ASSERT_EQ(written.file.blocks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(written.file.blocks[static_cast<std::size_t>(i)].sensorSerial, 0x00A006u + static_cast<unsigned>(i));
        EXPECT_EQ(written.file.blocks[static_cast<std::size_t>(i)].upTravel[0], applied[i]);
        EXPECT_EQ(written.file.blocks[static_cast<std::size_t>(i)].standard[1], 100.0f);
    }
    EXPECT_EQ(written.file.pointSelection, 0);
    EXPECT_EQ(written.file.noReturn, 1);

    // Damaged files are refused whole: the page keeps every record and reading.
    const QByteArray* saved = &savedLoad.bytes;
    QByteArray huge = *saved;
    // The first character is the number of blocks, here 3. The reader has to refuse such a count
    // and not try to make room for it.
    huge.replace(0, 1, "100000000");
    QByteArray selection = *saved;
    // The file starts with "3, 0", so position 3 is the point selection. Selection 12 would mean
    // 14 points, beyond the limit of 10.
    selection.replace(3, 1, "12");
    QByteArray noAddress = *saved;
    noAddress.replace(saved->indexOf("\r\n") + 2, 1, "x");
    auto serialLine = [&](int block) {
        return QString::asprintf(" %06llX\r\n", static_cast<unsigned long long>(written.file.blocks[block].sensorSerial)).toLatin1();
    };
    QByteArray sameSensor = *saved;
    sameSensor.replace(serialLine(1), serialLine(0));
    struct Case {
        const char* what;
        QByteArray bytes;
        QString box;
    };
    const QString damaged = "The file is not a calibration point file or is damaged. Nothing was read.";
    const Case cases[] = {
        {"huge count", huge, damaged},
        {"short", saved->left(saved->size() / 2), damaged},
        {"garbage", "%$#!\r\n\x01\x02", damaged},
        {"bad point count", selection, "The number of points in the file is not between 2 and 10. Nothing was read."},
        {"device line without its address", noAddress,
         "Line 2 of the file should hold a polling address and a sensor serial. Nothing was read."},
        {"two blocks of one sensor", sameSensor,
         QString::asprintf("The file holds two blocks of the sensor %06llX (the second on line 14). Nothing was read.",
                           static_cast<unsigned long long>(written.file.blocks[0].sensorSerial))},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        OpenFile(page, WriteFile("damaged.pcd", c.bytes));
        ASSERT_EQ(prompts.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(prompts.Boxes()[0].text, c.box) << c.what;
        EXPECT_EQ(page->ListedDevices(), 3) << c.what;
        // The third device's reading is checked because a reader that stored blocks as it went
        // would have changed the records before it met the damage.
        EXPECT_EQ(page->Record(2)->upTravel[0], applied[2]) << c.what;
        EXPECT_EQ(page->StandardPressures()[1], 100.0f) << c.what;
    }
    // What is no file, or no longer one, is refused with the reason.
    const QString fifo = files.file("x.pcd");
    // A pipe without a writer blocks whoever opens it for reading in the ordinary way, so the page
    // has to look at what the path is before it opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        QString box;
    } unreadable[] = {
        {fifo, "This is not a file but a folder, a pipe or a device. Nothing was read."},
        {files.path(), "This is not a file but a folder, a pipe or a device. Nothing was read."},
        {files.file("gone.pcd"), "The file cannot be opened: it is gone, or it may not be read. Nothing was read."},
    };
    for (const auto& u : unreadable) {
        prompts.Clear();
        // Turns a blocked open into a reported failure after a minute, with the path named,
        // instead of a test run that stands still.
        testsupport::HangGuard guard("opening " + u.path.toStdString(), std::chrono::seconds(60));
        OpenFile(page, u.path);
        ASSERT_EQ(prompts.Boxes().size(), 1u) << u.path.toStdString();
        EXPECT_EQ(prompts.Boxes()[0].text, u.box);
        EXPECT_EQ(page->ListedDevices(), 3);
    }
    // A cancelled dialog changes nothing and shows nothing.
    prompts.Clear();
    // No file answer is queued, which the prompts treat as a cancelled dialog.
    Click(page, IdOpen);
    EXPECT_TRUE(prompts.Boxes().empty());
    ASSERT_FALSE(prompts.FileDialogs().empty());
    EXPECT_EQ(prompts.FileDialogs().back().fileName, files.path() + "/") << "opens where the last file was saved";
    EXPECT_EQ(page->ListedDevices(), 3);

    // Cleared, then opened again: readings, table, point count and check state come back.
    noReturn->click();
    Click(page, IdClean);
    // Three points with 50 in the middle differ from the file in count and in values, so what is
    // checked below can only have come from the file.
    SetTable(page, {0, 50, 100});
    ASSERT_EQ(page->Record(0)->upTravel[0], 0.0f);
    ASSERT_FALSE(noReturn->isChecked());
    OpenFile(page, path);
    ASSERT_EQ(page->ListedDevices(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page->Record(i)->address, 6 + i);
        EXPECT_EQ(page->Record(i)->upTravel[0], applied[i]);
    }
    EXPECT_EQ(page->StandardPressures()[1], 100.0f);
    EXPECT_EQ(page->PointCount(), 2);
    EXPECT_EQ(Cell(page, 0, 2), QString::asprintf("%.6f", applied[0]));
    EXPECT_TRUE(noReturn->isChecked());
    EXPECT_FALSE(Enabled(page, IdDownTravel));
    EXPECT_EQ(page->CurrentPoint(), 0);

    // A file of the earlier build (no check-state line) leaves the box; a sensor no longer on
    // the loop is dropped, and the loop's devices the file lacks join with empty readings.
    calibratepress::PointFile earlier = PointsOf({7, 9}, {0, 40, 80}, std::nullopt);
    // No device on the loop has this serial. The block is dropped for that reason and not because
    // of its address.
    earlier.blocks[1].sensorSerial = 0x00B00B;
    OpenFile(page, WriteFile("earlier.pcd", calibratepress::WritePointFile(earlier, false)));
    ASSERT_EQ(page->ListedDevices(), 3);
    // The file's devices come first in the file's order, then those it lacks in loop order: 7 from
    // the file, then 6 and 8.
    EXPECT_EQ(page->Record(0)->address, 7);
    EXPECT_EQ(page->Record(0)->upTravel[1], 40.25f);
    EXPECT_EQ(page->Record(1)->address, 6);
    EXPECT_EQ(page->Record(1)->upTravel[0], 0.0f);
    EXPECT_EQ(page->Record(2)->address, 8);
    EXPECT_EQ(page->StandardPressures()[2], 80.0f) << "the dropped block's table still counts";
    EXPECT_EQ(page->PointCount(), 3);
    // The box was checked by the file opened before. This one says nothing about it, so it has to
    // stay as it was.
    EXPECT_TRUE(noReturn->isChecked());
}

TEST_F(CalibratePressPageTest, AutoSaveAskedAtTheFirstReadWritesAfterEveryPass)
{
    Start({Transmitter(6)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    // Switched on after Start had turned it off, and before the first read, which is when the page
    // asks.
    VrSetting().SetPressAutoSave(1);
    SetTable(page, {0, 100});
    const QString path = files.file("auto.pcd");
    // Reads the file from disk each time, so it sees what was really written. It returns -1 for a
    // file that is absent or without blocks, a value none of the passes here gives.
    auto upTravel = [&](int point) {
        const calibratepress::PointFileLoad load = calibratepress::LoadPointFile(path);
        if (load.status != calibratepress::PointFileOpen::Opened)
            return -1.0f;
        const calibratepress::PointFileRead read = calibratepress::ReadPointFile(load.bytes, true);
        return read.file.blocks.empty() ? -1.0f : read.file.blocks[0].upTravel[point];
    };

    prompts.AnswerFile(path);
    Air(0, 0.0f, 0.0f);
    Read(page);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Do you enable data autosave? Please choose a file to save data first.");
    EXPECT_TRUE(page->AutoSaveOn());
    EXPECT_EQ(page->AutoSaveFile(), path);
    EXPECT_EQ(upTravel(0), 0.0f) << "written";
    Air(0, 100.5f, 0.0f);
    Read(page);
    EXPECT_EQ(prompts.Boxes().size(), 1u) << "asked once per activation";
    EXPECT_EQ(upTravel(1), 100.5f) << "written again after the pass";

    // No at the next activation's first read: the file stays as it was.
    page->SendMessage(CTablePage::MsgPageActive, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !page->SensorCheckRunning() && Idle(page); }));
    EXPECT_FALSE(page->AutoSaveOn());
    // The new activation started the air-source clock again, so it is stopped in the same way as
    // in Open.
    page->SendMessage(CTablePage::MsgPageStop, 0, 0);
    page->KillTimer(kAirTimer);
    SetTable(page, {0, 100});
    prompts.Clear();
    // Queued after SetTable, whose own questions would otherwise use up this No.
    prompts.Answer(IDNO);
    Air(0, 0.0f, 0.0f);
    Read(page);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    // 99.5 differs from the 100.5 on disk, so the check below would notice if this pass were
    // written.
    Air(0, 99.5f, 0.0f);
    Read(page);
    EXPECT_EQ(upTravel(1), 100.5f) << "not written";
}

TEST_F(CalibratePressPageTest, EarlierBuildHasNoReturnBoxAndRefusesAnInvalidTablePerDevice)
{
    // Start is not used because it loads the improved plug-in. The folder has to be set up by hand
    // before StartProgram here.
    ProgramFolderTest::SetUp();
    StartProgram({"Common", "VrPTCalibratePress"}, {Type0001(4), Type0001(5), Transmitter(6)});
    VrSetting().SetPressAutoSave(0);
    // 1033 is the Windows id for US English. It is set before Open, so that it is in force when
    // the page picks its template.
    SetLangIDSetting(1033);
    VrDlgCalibratePress* page = Open(5);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ListedDevices(), 2) << "type E2E1 is not taken";
    EXPECT_EQ(page->Record(0)->address, 4);
    EXPECT_EQ(page->Record(1)->address, 5);
    EXPECT_EQ(page->GetDlgItem(IdNoReturn), nullptr);
    EXPECT_EQ(page->GetDlgItemText(IdBuildLabel), "Dll ID:8");
    EXPECT_EQ(page->GetDlgItem(IdDeviceList)->width(), 170) << "template 7000";
    EXPECT_EQ(page->GetDlgItem(IdUpTravel)->minimumWidth(), 0);
    for (int id : {IdRead, IdDownload, IdOpen, IdSave})
        EXPECT_TRUE(Enabled(page, id)) << id;

    // The all-zero table of an activation: each device refuses it, and the point still steps.
    ASSERT_EQ(page->TableClass().kind, KindInvalid);
    loop.log().clear();
    Read(page);
    // One box per device: this build checks the table for each device during the pass, while the
    // improved one refuses the pass before it starts.
    EXPECT_EQ(prompts.Texts(), QStringList({"wrong std press setting", "wrong std press setting"}));
    EXPECT_EQ(Count(186), 0);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Pt.Num. 2 of Up-Travel.");

    // A reading counts for its own travel only; the file has no check-state line.
    SetTable(page, {0, 100});
    Air(0, 0.5f, 0.0f);
    Air(1, 0.5f, 0.0f);
    Read(page);
    EXPECT_EQ(page->Record(0)->upTravel[0], 0.5f);
    // The improved build can copy a reading to the way down; here the down-travel must stay empty.
    EXPECT_EQ(page->Record(0)->downTravel[0], 0.0f);
    const QString path = files.file("earlier.pcd");
    prompts.AnswerFile(path);
    Click(page, IdSave);
    const calibratepress::PointFileLoad load = calibratepress::LoadPointFile(path);
    ASSERT_EQ(load.status, calibratepress::PointFileOpen::Opened);
    const QByteArray* bytes = &load.bytes;
    // The head line gives two blocks and point selection 0. In the row the standard pressure
    // stands twice, followed by the up-travel and the down-travel.
    EXPECT_TRUE(bytes->startsWith("2, 0\r\n4 00A004\r\n0.000000, 0.000000, 0.500000, 0.000000\r\n"));
    EXPECT_TRUE(bytes->endsWith("0.000000, 0.000000, 0.000000, 0.000000\r\n\r\n")) << "ends with the last block";
    // One head line and twelve lines for each of the two blocks. One more would be a check-state
    // line, which this build does not write.
    EXPECT_EQ(bytes->count('\n'), 1 + 2 * 12);
    // A file with the check-state line reads the same; its last line is not used.
    OpenFile(page, WriteFile("fuller.pcd", calibratepress::WritePointFile(PointsOf({4}, {0, 10, 20}, 1), true)));
    ASSERT_EQ(page->ListedDevices(), 3) << "the loop's other devices join, of any type";
    EXPECT_EQ(page->Record(0)->upTravel[2], 20.25f);
    // The sensor check passed over this device because of its type, but opening a file takes in
    // the whole loop.
    EXPECT_EQ(page->Record(2)->address, 6);
    // The file says no return data, which on the improved build would turn this control off.
    EXPECT_TRUE(Enabled(page, IdDownTravel));
}

TEST_F(CalibratePressPageTest, EarlierBuildTakesItsWideLayoutForRussian)
{
    ProgramFolderTest::SetUp();
    StartProgram({"Common", "VrPTCalibratePress"}, {Type0001(5)});
    // 1049 is the Windows id for Russian, and the wider template depends on it. It must be set
    // before the page is opened.
    SetLangIDSetting(1049);
    VrDlgCalibratePress* page = Open(5);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgItem(IdBuildLabel), nullptr) << "the label is on template 7000 alone";
    // The other template gives 170 here, so the width alone shows which of the two was taken.
    EXPECT_EQ(page->GetDlgItem(IdDeviceList)->width(), 220);
    EXPECT_EQ(page->GetDlgItem(IdUpTravel)->minimumWidth(), 150);
    EXPECT_EQ(page->GetDlgItem(IdDownTravel)->minimumWidth(), 150);
    EXPECT_EQ(page->ListedDevices(), 1);
}

// Tables that only a hand-edited file can give, from which no packet can be built: nothing is
// written, nothing is saved, and the closing box names the devices instead of reporting a download.
TEST_F(CalibratePressPageTest, TablesThatGiveNoPacketWriteNothingAndSaySo)
{
    Start({Transmitter(6), Transmitter(7)});
    VrDlgCalibratePress* page = Open(6);
    ASSERT_NE(page, nullptr);
    // The smallest pressure within 1e-8 of zero: the negative side's zero entry is its extreme too,
    // and the side has nothing to be drawn from.
    QByteArray zeroExtreme = calibratepress::WritePointFile(PointsOf({6, 7}, {25, -1e-9f, 50}), true);
    // The writer prints six decimals, which turns -1e-9 into -0.000000. The text is put back by
    // hand so that the tiny negative value reaches the page. Both blocks are changed, since
    // replace acts on every match.
    zeroExtreme.replace("-0.000000, -0.000000", "-1e-9, -1e-9");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a compound table without a zero: no side to send",
         calibratepress::WritePointFile(PointsOf({6, 7}, {-10, 20, 30}), true)},
        {"a zero entry that is its side's extreme", zeroExtreme},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFile(page, WriteFile("edited.pcd", c.bytes));
        ASSERT_EQ(page->ListedDevices(), 2);
        // Both tables pass as compound, because each has a value below and one above zero. The
        // failure therefore comes when the packets are built and not from the check of the kind.
        ASSERT_EQ(page->TableClass().kind, KindCompound);
        loop.log().clear();
        prompts.Clear();
        Download(page);
        // No entry and no save may go out: a save without a new table would make whatever the
        // device holds its default.
        EXPECT_EQ(Count(184), 0);
        EXPECT_EQ(Count(188), 0);
        EXPECT_EQ(prompts.Texts().back(), "Download finished.\nThese devices did not take their tables and were not "
                                          "told to save them (polling address): 6, 7");
    }
}

} // namespace
