// The temperature calibration page against simulated temperature transmitters on a pty: the unit
// check lists the calibrated devices and enables the page only for degrees Celsius; a read pass
// stores each device's mean of four samples and steps the point, the table showing the selected
// device's values only; Read Device takes a device's stored table, refusing a point count the page
// cannot hold and a current device that is not listed; the download writes every point and saves
// the table only in the devices that took it whole, naming the others; files written by Save are
// read back by Open, damaged ones refused, and file data is downloaded only after the operator
// saw which devices it goes to; auto-save runs only with a chosen file.

#include "LoopPageFixture.h"
#include "SimPageFixture.h"

#include "CalibrateTIds.h"
#include "CalibrationPointFile.h"
#include "VrDlgCalibrateT.h"

#include "TempDir.h"

#include "sim/HartConstants.h"
#include "sim/WireValues.h"
#include "sim/profiles/EarliestTemperatureCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <bit>
#include <functional>

namespace {

using namespace calibratet;
using looppage::PumpUntil;

const QString kCaption = QStringLiteral("Sensor Cal");

hartsim::Device Thermometer(int address, std::uint8_t manufacturer = 0xE0, std::uint8_t type = 0xD0)
{
    hartsim::Device d;
    d.profile = hartsim::kEarliestTemperatureProfile;
    d.hartRevision = 5;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = manufacturer;
    d.deviceType = type;
    d.deviceId = 0x00B000u + static_cast<std::uint32_t>(address);
    d.tag = "TT-" + std::to_string(800 + address);
    d.transducerUnit = 32;
    return d;
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString FloatHex(float v)
{
    QByteArray out(4, '\0');
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b)
        out[b] = static_cast<char>(bits >> (24 - 8 * b));
    return Hex(out);
}

class CalibrateTPageTest : public looppage::LoopPageTest {
protected:
    void Start(const std::vector<hartsim::Device>& devices)
    {
        ProgramFolderTest::SetUp();
        StartProgram({"Common", "VrTTCalibrate"}, devices);
        // The auto-save question has a test of its own.
        VrSetting().SetPressAutoSave(0);
        // Four samples per device, over and over: 20.25, 20.5, 19.75, 20.0 above ten times its
        // polling address. A device marked "fiveBytes" adds a byte to each.
        loop.registry().add(hartsim::kEarliestTemperatureProfile, 183, [](hartsim::Device& d, const hartsim::Request&) {
            static constexpr float kOffsets[] = {0.25f, 0.5f, -0.25f, 0.0f};
            hartsim::Bytes& taken = d.extra["samples"];
            if (taken.empty())
                taken.push_back(0);
            hartsim::Bytes out;
            hartsim::wire::putFloat(out, 10.0f * d.pollingAddress + 20.0f + kOffsets[taken[0]++ % 4]);
            if (d.extra.count("fiveBytes"))
                out.push_back(0);
            return hartsim::Reply::ok(out);
        });
    }
    void SetUp() override {}

    // Shows the page of the device and waits until its unit check is over.
    VrDlgCalibrateT* Open(int address)
    {
        auto* page = static_cast<VrDlgCalibrateT*>(ShowPage(address, kCaption));
        if (!page)
            return nullptr;
        EXPECT_TRUE(PumpUntil([&] { return !page->JobUnderWay() && Idle(page); }));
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
    // Types the standard temperatures into the dialog, as a user does, and takes them with OK.
    void SetTable(VrDlgCalibrateT* page, std::vector<float> values)
    {
        Choose(page, IdPointCount, static_cast<int>(values.size()) - calibratepress::kMinPoints);
        bool typed = false;
        std::function<void()> type = [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                QTimer::singleShot(5, type);
                return;
            }
            for (std::size_t k = 0; k < values.size(); ++k)
                qobject_cast<QLineEdit*>(platform::FindControl(dialog, kValueEdits[k]))
                    ->setText(QString::number(values[k]));
            typed = true;
            qobject_cast<QPushButton*>(platform::FindControl(dialog, IDOK))->click();
        };
        QTimer::singleShot(0, type);
        Click(page, IdSetTemperature);
        EXPECT_TRUE(typed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog took the values";
        prompts.Clear();
    }
    // Presses the button and waits until its job is over and the page took its results.
    void Run(VrDlgCalibrateT* page, int button)
    {
        Click(page, button);
        ASSERT_TRUE(PumpUntil([&] { return !page->JobUnderWay() && Enabled(page, IdRead) && Idle(page); }));
        Settled(page);
    }
    // The worker of a job that ended may still be closing: the next click waits for it.
    static void Settled(VrDlgCalibrateT* page) { ASSERT_TRUE(PumpUntil([&] { return page->WorkersIdle(); })); }
    void Download(VrDlgCalibrateT* page)
    {
        Run(page, IdDownload);
        // The closing box comes after the job's end notice.
        ASSERT_TRUE(PumpUntil([&] { return !prompts.Boxes().empty() && prompts.Boxes().back().text.startsWith("Download finished."); }));
        Settled(page);
    }
    static QString Cell(CTablePage* page, int row, int column)
    {
        auto* item = page->GetDlgItemAs<QTableWidget>(IdGrid)->item(row, column);
        return item ? item->text() : QString();
    }
    // The requests of one command to the device at that polling address, in order.
    std::vector<QByteArray> SentTo(int command, int address) const
    {
        std::vector<QByteArray> out;
        for (const looppage::Request& r : Requests())
            if (r.command == command && (r.address == address || r.address == 0x00B000 + address))
                out.push_back(r.data);
        return out;
    }
    QStringList DeviceLines(CTablePage* page) const
    {
        QStringList lines;
        auto* list = page->GetDlgItemAs<QListWidget>(IdDeviceList);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    testsupport::TempDir files;
    simpage::HookedPrompts prompts; // outlives the page, whose leaving asks
};

TEST_F(CalibrateTPageTest, UnitCheckListsTheCalibratedDevicesAndEnablesThePage)
{
    hartsim::Device pressure = Thermometer(6, 0xE0, 0xB3); // a pressure transmitter's type code
    hartsim::Device far = Thermometer(20);                 // above address 15
    far.hartRevision = 6;
    Start({Thermometer(2), Thermometer(3, 0xE4, 0xA7), Thermometer(4, 0x24, 0xA7), pressure, far});
    VrDlgCalibrateT* page = Open(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(DeviceLines(page), QStringList({"Addr: 00B002", "Addr: 00B003", "Addr: 00B004"}));
    for (int id : {IdRead, IdClean, IdReadDevice, IdDownload, IdPointCount, IdIndex, IdSetTemperature, IdOpen, IdSave})
        EXPECT_TRUE(Enabled(page, id)) << id;
    EXPECT_EQ(page->GetDlgItemAs<QTableWidget>(IdGrid)->rowCount(), 2) << "item 0 of the point count: two points";
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Num. 1.");
    EXPECT_TRUE(prompts.Boxes().empty());

    // Item i of the point-count box is i + 2 points: as many rows and point-box items.
    for (int item : {0, 3, 8}) {
        Choose(page, IdPointCount, item);
        EXPECT_EQ(page->GetDlgItemAs<QTableWidget>(IdGrid)->rowCount(), item + 2) << item;
        EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdIndex)->count(), item + 2) << item;
        EXPECT_EQ(page->PointCount(), item + 2) << item;
    }
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdIndex)->itemText(9), "Pt.Num.10");
}

TEST_F(CalibrateTPageTest, UnitOtherThanCelsiusKeepsThePageDisabled)
{
    hartsim::Device fahrenheit = Thermometer(2);
    fahrenheit.transducerUnit = 33;
    Start({fahrenheit});
    auto* page = static_cast<VrDlgCalibrateT*>(ShowPage(2, kCaption));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !page->JobUnderWay() && Idle(page); }));
    EXPECT_EQ(prompts.Texts(), QStringList({"Please change the Unit to '\u00b0C' first. It can be changed in Config page."}));
    for (int id : {IdRead, IdClean, IdReadDevice, IdDownload, IdPointCount, IdIndex, IdSetTemperature, IdOpen, IdSave})
        EXPECT_FALSE(Enabled(page, id)) << id;
}

TEST_F(CalibrateTPageTest, ReadPassStoresEachMeanShowsTheSelectedDeviceAndWraps)
{
    Start({Thermometer(2), Thermometer(3), Thermometer(4)});
    VrDlgCalibrateT* page = Open(2);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 50, 100});
    loop.updateDevice(2, [](hartsim::Device& d) { d.extra["fiveBytes"] = {1}; }); // the device at 4
    // The second device is shown while the pass runs.
    auto* list = page->GetDlgItemAs<QListWidget>(IdDeviceList);
    list->setCurrentRow(1);
    ASSERT_EQ(page->SelectedDevice(), 1);
    Choose(page, IdIndex, 2);
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Num. 3.");
    loop.log().clear();
    const std::uint64_t before = loop.processedFrames();
    Run(page, IdRead);
    ASSERT_TRUE(Handled(before, 4 + 4 + 1));
    EXPECT_EQ(SentTo(183, 2).size(), 4u);
    EXPECT_EQ(SentTo(183, 4).size(), 1u) << "a wrong answer ends that device's samples";
    EXPECT_EQ(prompts.Texts(), QStringList({"Read data Error."}));
    EXPECT_EQ(prompts.Boxes()[0].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(page->Record(0)->measured[2], 40.125f) << "the mean of 40.25, 40.5, 39.75 and 40.0";
    EXPECT_EQ(page->Record(1)->measured[2], 50.125f);
    EXPECT_EQ(page->Record(2)->measured[2], 0.0f) << "kept its old value";
    EXPECT_EQ(page->CurrentPoint(), 0) << "the last point wraps to the first";
    EXPECT_EQ(page->GetDlgItemText(IdHint), "It will read the data from Num. 1.");
    EXPECT_EQ(page->SelectedDevice(), 0);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Cell(page, 2, 2), "40.125000") << "the first device's value, under its own line";
    EXPECT_EQ(Cell(page, 2, 1), "100.000");

    // The next pass fills the first point.
    Run(page, IdRead);
    EXPECT_EQ(page->Record(1)->measured[0], 50.125f);
    EXPECT_EQ(page->Record(1)->measured[2], 50.125f);
    EXPECT_EQ(page->CurrentPoint(), 1);
    EXPECT_EQ(Cell(page, 0, 2), "40.125000");
}

TEST_F(CalibrateTPageTest, ReadDeviceTakesTheStoredTableOnlyWhenThePageCanHoldIt)
{
    Start({Thermometer(2), Thermometer(3)});
    // The device at 3 holds five points, (10k, 10k + 0.5).
    loop.updateDevice(1, [](hartsim::Device& d) {
        hartsim::Bytes table(81, 0);
        table[0] = 5;
        for (int k = 0; k < 5; ++k) {
            hartsim::Bytes point;
            hartsim::wire::putFloat(point, 10.0f * k);
            hartsim::wire::putFloat(point, 10.0f * k + 0.5f);
            std::copy(point.begin(), point.end(), table.begin() + 1 + 8 * k);
        }
        d.extra["calibrationTable"] = table;
    });
    VrDlgCalibrateT* page = Open(3);
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Run(page, IdReadDevice);
    ASSERT_TRUE(prompts.Boxes().empty()) << prompts.Texts().join('|').toStdString();
    const std::vector<QByteArray> asked = SentTo(142, 3);
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(Hex(asked[4]), "04");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdPointCount)->currentIndex(), 3);
    EXPECT_EQ(page->GetDlgItemAs<QTableWidget>(IdGrid)->rowCount(), 5);
    EXPECT_EQ(page->SelectedDevice(), 1) << "the current device's record";
    EXPECT_EQ(page->Record(1)->measured[4], 40.5f);
    EXPECT_EQ(page->Record(1)->deviceStandard[4], 40.0f);
    EXPECT_EQ(page->StandardTemperatures()[4], 40.0f);
    EXPECT_EQ(Cell(page, 4, 1), "40.000");
    EXPECT_EQ(Cell(page, 4, 2), "40.500000");

    // A point count the page cannot hold: nothing of the table is taken.
    for (const std::uint8_t count : {0, 1, 11}) {
        loop.updateDevice(1, [count](hartsim::Device& d) {
            d.extra["calibrationTable"][0] = count;
            hartsim::Bytes point;
            hartsim::wire::putFloat(point, -99.0f);
            std::copy(point.begin(), point.end(), d.extra["calibrationTable"].begin() + 1);
        });
        prompts.Clear();
        loop.log().clear();
        Run(page, IdReadDevice);
        EXPECT_EQ(prompts.Texts(), QStringList({"Read data Error."})) << int(count);
        EXPECT_EQ(SentTo(142, 3).size(), 1u) << int(count);
        EXPECT_EQ(page->Record(1)->deviceStandard[0], 0.0f) << int(count);
        EXPECT_EQ(page->StandardTemperatures()[0], 0.0f) << int(count);
        EXPECT_EQ(page->GetDlgItemAs<QTableWidget>(IdGrid)->rowCount(), 5) << int(count);
    }
}

TEST_F(CalibrateTPageTest, ReadDeviceOfADeviceNotListedReadsNothing)
{
    hartsim::Device far = Thermometer(20); // above the listed addresses 0 to 15
    far.hartRevision = 6;
    Start({Thermometer(2), far});
    VrDlgCalibrateT* page = Open(20);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ListedDevices(), 1);
    loop.log().clear();
    Click(page, IdReadDevice);
    EXPECT_EQ(prompts.Texts(), QStringList({"The current device is not in the device list. Nothing was read."}));
    EXPECT_FALSE(page->JobUnderWay());
    EXPECT_TRUE(Enabled(page, IdRead));
    EXPECT_FALSE(Sent(142));
}

TEST_F(CalibrateTPageTest, DownloadSavesOnlyWholeTablesAndNamesTheSilentDevice)
{
    Start({Thermometer(2), Thermometer(3), Thermometer(4)});
    VrDlgCalibrateT* page = Open(2);
    ASSERT_NE(page, nullptr);
    SetTable(page, {-20, 0, 20});
    Run(page, IdRead);
    // The device at 3 falls silent to the download's writes.
    loop.addFault({hartsim::FaultKind::NoAnswer, 1, 143});
    loop.log().clear();
    const std::uint64_t before = loop.processedFrames();
    Download(page);
    ASSERT_TRUE(Handled(before, 3 + 3 + 3 + 2));
    for (int address : {2, 4}) {
        const std::vector<QByteArray> points = SentTo(143, address);
        ASSERT_EQ(points.size(), 3u) << address;
        const float measured = 10.0f * address + 20.125f;
        EXPECT_EQ(Hex(points[0]), "03 00 " + FloatHex(-20.0f) + " " + FloatHex(measured)) << address;
        EXPECT_EQ(Hex(points[1]), "03 01 " + FloatHex(0.0f) + " 00 00 00 00") << address;
        EXPECT_EQ(Hex(points[2]), "03 02 " + FloatHex(20.0f) + " 00 00 00 00") << address;
        ASSERT_EQ(SentTo(188, address).size(), 1u) << address;
        EXPECT_EQ(Hex(SentTo(188, address)[0]), "28") << "save as factory setting";
    }
    EXPECT_EQ(SentTo(143, 3).size(), 3u) << "one point, three sends, no more points";
    EXPECT_TRUE(SentTo(188, 3).empty()) << "a table not taken whole is never saved";
    // Every 188 follows the last 143.
    const std::vector<int> commands = Commands();
    const auto lastPoint = std::find(commands.rbegin(), commands.rend(), 143);
    const auto firstSave = std::find(commands.begin(), commands.end(), 188);
    EXPECT_LT(commands.rend() - lastPoint - 1, firstSave - commands.begin());
    EXPECT_EQ(prompts.Texts(), QStringList({"Do you read all data?", "Fail to download data. Node:3 Pack:0",
                                            "Download finished.\nThese devices did not take every point and were "
                                            "not told to save their tables (polling address): 3"}));
    EXPECT_EQ(prompts.Boxes().back().type & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(CalibrateTPageTest, FilesRoundTripAndBadOnesLeaveThePageAsItWas)
{
    Start({Thermometer(2), Thermometer(3)});
    VrDlgCalibrateT* page = Open(2);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 50, 100});
    Run(page, IdRead);
    Run(page, IdRead);
    const QString path = files.file("bath.tcd");
    prompts.AnswerFile(path);
    Click(page, IdSave);
    ASSERT_EQ(prompts.FileDialogs().size(), 1u);
    EXPECT_EQ(prompts.FileDialogs()[0].defaultExt, "tcd");
    EXPECT_EQ(prompts.FileDialogs()[0].filter, "Temperature data(*.tcd)|*.tcd||");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 25) << "1 + 2 x 12 lines";
    EXPECT_TRUE(bytes.startsWith("2, 1\r\n2 00B002\r\n0.000000, 0.000000, 40.125000, 0.000000\r\n"));

    // Clean, then Open: the values come back, and point 1 is the next read's.
    Click(page, IdClean);
    ASSERT_EQ(page->Record(0)->measured[0], 0.0f);
    prompts.AnswerFile(path);
    Click(page, IdOpen);
    ASSERT_EQ(page->ListedDevices(), 2);
    EXPECT_EQ(page->Record(0)->measured[1], 40.125f);
    EXPECT_EQ(page->Record(1)->measured[0], 50.125f);
    EXPECT_EQ(page->StandardTemperatures()[2], 100.0f);
    EXPECT_EQ(page->CurrentPoint(), 0);
    EXPECT_TRUE(page->HoldsFileData());
    EXPECT_EQ(Cell(page, 1, 2), "40.125000");

    // Damaged files are refused whole, with what is wrong; the page keeps what it held.
    QByteArray pointLine = bytes;
    pointLine.replace("0.000000, 0.000000, 50.125000", "0.000000, x, 50.125000");
    QByteArray twice = bytes;
    twice.replace("3 00B003", "3 00B002");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* text;
    };
    const Case cases[] = {
        {"damaged", "hello\r\n", "The file is not a temperature calibration file or is damaged. Nothing was read."},
        {"oversized", QByteArray("0, 0\r\n") + QByteArray(calibratepress::kMaxPointFileBytes, '\n'),
         "The file is not a temperature calibration file or is damaged. Nothing was read."},
        {"point line", pointLine, "Line 15 of the file should hold four numbers. Nothing was read."},
        {"duplicate", twice, "The file holds two blocks of the device 00B002. Nothing was read."},
        {"eleven points", QByteArray(bytes).replace(0, 4, "2, 9"),
         "The number of points in the file is not between 2 and 10. Nothing was read."},
    };
    for (const Case& c : cases) {
        const QString bad = files.file(QString::fromLatin1(c.name) + ".tcd");
        ASSERT_TRUE(calibratepress::SavePointFile(bad, c.bytes));
        prompts.Clear();
        prompts.AnswerFile(bad);
        Click(page, IdOpen);
        EXPECT_EQ(prompts.Texts(), QStringList({c.text})) << c.name;
        EXPECT_EQ(page->ListedDevices(), 2) << c.name;
        EXPECT_EQ(page->Record(0)->measured[1], 40.125f) << c.name;
    }

    // A block of device id 0 belongs to no device: it is left out, and the loop's devices join
    // with empty points.
    QByteArray idZero = bytes;
    idZero.replace("2 00B002", "2 000000").replace("3 00B003", "3 000000");
    const QString zero = files.file("zero.tcd");
    ASSERT_TRUE(calibratepress::SavePointFile(zero, idZero.replace("3 000000", "3 00C003")));
    prompts.Clear();
    prompts.AnswerFile(zero);
    Click(page, IdOpen);
    EXPECT_TRUE(prompts.Boxes().empty());
    ASSERT_EQ(page->ListedDevices(), 2);
    EXPECT_EQ(page->Record(0)->measured[1], 0.0f);
    EXPECT_EQ(page->Record(1)->measured[0], 0.0f);
    EXPECT_FALSE(page->HoldsFileData());
}

TEST_F(CalibrateTPageTest, FileDataIsDownloadedOnlyAfterTheDevicesAreShown)
{
    Start({Thermometer(2), Thermometer(3)});
    VrDlgCalibrateT* page = Open(2);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 100});
    Run(page, IdRead);
    const QString path = files.file("bath.tcd");
    prompts.AnswerFile(path);
    Click(page, IdSave);
    prompts.AnswerFile(path);
    Click(page, IdOpen);
    ASSERT_TRUE(page->HoldsFileData());

    const QString question = "The data of the file opened will be downloaded into these devices:\n"
                             "Polling address 2, device id 00B002\nPolling address 3, device id 00B003\n"
                             "Do you continue?";
    prompts.Clear();
    prompts.Answer(IDYES);
    prompts.Answer(IDNO);
    loop.log().clear();
    Click(page, IdDownload);
    EXPECT_EQ(prompts.Texts(), QStringList({"Do you read all data?", question}));
    EXPECT_FALSE(page->JobUnderWay());
    EXPECT_TRUE(Enabled(page, IdDownload));

    prompts.Clear();
    const std::uint64_t before = loop.processedFrames();
    Download(page);
    ASSERT_TRUE(Handled(before, 2 + 2 + 2));
    EXPECT_EQ(prompts.Texts(), QStringList({"Do you read all data?", question, "Download finished."}));
    EXPECT_EQ(SentTo(143, 3).size(), 2u);
    EXPECT_EQ(SentTo(188, 3).size(), 1u);

    // Data read on the page asks no more than the first question.
    Click(page, IdClean);
    prompts.Clear();
    Download(page);
    EXPECT_EQ(prompts.Texts(), QStringList({"Do you read all data?", "Download finished."}));
}

TEST_F(CalibrateTPageTest, AutoSaveRunsOnlyWithAChosenFileAndReportsFailures)
{
    Start({Thermometer(2)});
    VrSetting().SetPressAutoSave(1);
    VrDlgCalibrateT* page = Open(2);
    ASSERT_NE(page, nullptr);
    SetTable(page, {0, 100});

    // Yes, then the file dialog cancelled: nothing to save to, so auto-save stays off.
    Run(page, IdRead);
    EXPECT_EQ(prompts.Texts(),
              QStringList({"Do you enable data autosave? Please choose a file to save data first."}));
    EXPECT_FALSE(page->AutoSaveOn());
    prompts.Clear();
    Run(page, IdRead);
    EXPECT_TRUE(prompts.Boxes().empty()) << "asked only at the first Read";

    // After a new activation: a file chosen, written at once and after every pass.
    page->SendMessage(CTablePage::MsgPageRefresh, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !page->JobUnderWay() && Enabled(page, IdRead) && Idle(page); }));
    SetTable(page, {0, 100});
    ASSERT_TRUE(QDir().mkpath(files.file("station")));
    const QString path = files.file("station/auto.tcd");
    prompts.AnswerFile(path);
    Run(page, IdRead);
    ASSERT_TRUE(page->AutoSaveOn());
    EXPECT_EQ(page->AutoSaveFile(), path);
    const calibratepress::PointFileRead read = calibratepress::ReadPointFile(calibratepress::LoadPointFile(path).bytes, false);
    ASSERT_EQ(read.error, calibratepress::PointFileError::None);
    EXPECT_EQ(read.file.blocks.at(0).upTravel[0], 40.125f) << "saved after the pass";

    // The file's folder gone: the next pass says so.
    ASSERT_TRUE(QDir(files.file("station")).removeRecursively());
    prompts.Clear();
    Run(page, IdRead);
    EXPECT_EQ(prompts.Texts(), QStringList({"The data could not be saved to " + path + ". Choose a file with Save."}));
}

} // namespace
