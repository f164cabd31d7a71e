// The precision test page against three simulated pressure transmitters of the three tested types:
// the range-read pass fills each device's entry from its own answer, a collect pass computes each
// device's point from its own range and PV, an entered point reaches every device, Generate Report
// writes one workbook per device that an independent reader checks, a missing or damaged template
// gives its messages and writes nothing, and no report ever replaces another (two of the devices'
// IDs share their low 16 bits, which the report's name holds).

#include "LoopPageFixture.h"
#include "PrecisionReportCheck.h"
// The page class lives in the plug-in; the test reads its entries through the same header.
#include "VrPTPrecisionTest.h"

#include "../support/PromptRecorder.h"

#include "global/MfgNames.h"
#include "sim/profiles/SensorRangeCommand.h"

#include <QAbstractButton>
#include <QDir>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

using looppage::PumpUntil;
using precisioncheck::Expected;

const QString kCaption = QStringLiteral("Precision Test");
constexpr int kUpper = 18000;
constexpr int kFunction = 18001;
constexpr int kLower = 18002;
constexpr int kDamping = 18003;
constexpr int kGrid = 18004;
constexpr int kCollect = 18005;
constexpr int kPressureMode = 18012;
constexpr int kPrint = 18014;
constexpr int kGenerate = 18025;
constexpr int kUnit = 18027;
constexpr int kList = 18031;

struct DeviceSetup {
    int address;
    int manufacturer;
    int type;
    std::uint32_t id;
    float lower;
    float upper;
    int function;
    float damping;
    float pv;
    const char* tag;
    std::uint8_t unit;
};

// Three tested types at addresses 0, 3 and 8, and a fourth of a tested type at address 17. The
// device IDs of PT-300 and PT-801 share their low 16 bits (1234); PT-100 measures in bar.
constexpr std::uint8_t kKpa = 12;
constexpr std::uint8_t kBar = 7;
const DeviceSetup kDevices[] = {
    {0, 0xE0, 0xB3, 0x0D9143, 0.0f, 250.0f, 0, 0.5f, 126.0f, "PT-100", kBar},
    {3, 0xE2, 0xE2, 0x0104D2, -50.0f, 150.0f, 3, 1.0f, 49.0f, "PT-300", kKpa},
    {8, 0xE2, 0xE1, 0x0004D2, 0.0f, 100.0f, 1, 0.4f, 50.2f, "PT-801", kKpa},
    {17, 0xE2, 0xE2, 0x000888, 0.0f, 10.0f, 0, 0.0f, 5.0f, "PT-1700", kKpa},
};

hartsim::Device Transmitter(const DeviceSetup& s)
{
    hartsim::Device d;
    d.profile = hartsim::kSensorRangeProfile;
    d.hartRevision = s.address > 15 ? 6 : 5;
    d.pollingAddress = static_cast<std::uint8_t>(s.address);
    d.manufacturerId = static_cast<std::uint16_t>(s.manufacturer);
    d.deviceType = static_cast<std::uint16_t>(s.type);
    d.deviceId = s.id;
    d.softwareRevision = 5;
    d.hardwareRevision = 1;
    d.tag = s.tag;
    d.pv = {s.unit, s.pv};
    d.rangeUnit = s.unit;
    d.lowerRange = s.lower;
    d.upperRange = s.upper;
    d.transferFunction = static_cast<std::uint8_t>(s.function);
    d.damping = s.damping;
    d.transducerSerial = 0x010000u + s.id;
    return d;
}

class PrecisionPageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetLanguage(1033);
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Template")));
        ASSERT_TRUE(QFile::copy(TemplateSource(), dir.file(QStringLiteral("Template/template_en.xlsx"))));
        std::vector<hartsim::Device> devices;
        for (const DeviceSetup& s : kDevices)
            devices.push_back(Transmitter(s));
        StartProgram({"Common", "VrPTPrecisionTest"}, devices);
    }
    static QString TemplateSource() { return QStringLiteral(TALVIK_PLUGIN_MODULE_DIR "/Template/template_en.xlsx"); }
    void SetLanguage(int id)
    {
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("Localize"), QStringLiteral("Language"),
                                                        QString::number(id), dir.file(QStringLiteral("VrSetting.ini"))));
    }
    // Commands sent to the device at a polling address since the log was last cleared (the link
    // addresses it by its long address, whose last three bytes are its device ID).
    int SentTo(int address, int command) const
    {
        int id = -1;
        for (const DeviceSetup& s : kDevices)
            id = s.address == address ? static_cast<int>(s.id) : id;
        int n = 0;
        for (const looppage::Request& r : Requests())
            n += (r.address == id || r.address == address) && r.command == command ? 1 : 0;
        return n;
    }
    std::string Describe() const
    {
        std::string out;
        for (const looppage::Request& r : Requests())
            out += std::to_string(r.address) + ":" + std::to_string(r.command) + " ";
        return out;
    }
    bool PassOver(CTablePage* page) const
    {
        return Idle(page) && page->GetDlgItem(kGenerate)->isEnabled() && page->GetDlgItem(kCollect)->isEnabled();
    }
    // Shows the page and waits until its range-read pass has read the three listed devices.
    CTablePage* OpenAndRead()
    {
        CTablePage* page = ShowPage(8, kCaption);
        if (!page)
            return nullptr;
        EXPECT_TRUE(PumpUntil([&] { return SentTo(0, 15) > 0 && SentTo(3, 15) > 0 && PassOver(page); }))
            << Describe() << " locked " << VrLock::IsLocked() << " page lock " << page->IsLock() << " enabled "
            << page->GetDlgItem(kGenerate)->isEnabled();
        return page;
    }
    static QTableWidget* Grid(CTablePage* page) { return page->GetDlgItemAs<QTableWidget>(kGrid); }
    static QString Cell(CTablePage* page, int row, int column) { return Grid(page)->item(row, column)->text(); }
    static const std::vector<precision::DeviceData>& Devices(CTablePage* page);
    QStringList Reports() const
    {
        return QDir(dir.file(QStringLiteral("Report"))).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    }
    QStringList BoxTexts() const
    {
        QStringList out;
        for (const auto& b : prompts.Boxes())
            out << b.text;
        return out;
    }

    testsupport::PromptRecorder prompts;
};

const std::vector<precision::DeviceData>& PrecisionPageTest::Devices(CTablePage* page)
{
    return static_cast<VrPTPrecisionTest*>(page)->Devices();
}

TEST_F(PrecisionPageTest, TheRangeReadFillsEachListedDeviceFromItsOwnAnswer)
{
    CTablePage* page = OpenAndRead();
    ASSERT_NE(page, nullptr);
    auto* list = page->GetDlgItemAs<QListWidget>(kList);
    ASSERT_EQ(list->count(), 3); // address 17 is never listed
    const QString serial = QString::number(VrDevice::GetDevice(0)->m_nSensorSN, 16).toUpper().rightJustified(6, u'0');
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Addr 0   ID: ") + serial);
    EXPECT_TRUE(list->item(1)->text().startsWith("Addr 3   ID: "));
    EXPECT_TRUE(list->item(2)->text().startsWith("Addr 8   ID: "));
    EXPECT_EQ(SentTo(17, 15), 0);

    const auto& devices = Devices(page);
    ASSERT_EQ(devices.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const DeviceSetup& s = kDevices[i];
        const precision::DeviceData& d = devices[i];
        EXPECT_EQ(d.address, s.address);
        EXPECT_EQ(d.tag, QString::fromLatin1(s.tag)) << s.address;
        EXPECT_EQ(d.deviceId, s.id & 0xFFFF) << s.address;
        EXPECT_EQ(d.sensorSerial, 0x010000u + s.id) << s.address;
        EXPECT_FLOAT_EQ(d.lowerRange, s.lower) << s.address;
        EXPECT_FLOAT_EQ(d.upperRange, s.upper) << s.address;
        EXPECT_FLOAT_EQ(d.damping, s.damping) << s.address;
        EXPECT_EQ(d.function, precision::TransferFunctionName(s.function)) << s.address;
        EXPECT_EQ(d.unit, s.unit == kBar ? "bar" : "kPa") << s.address;
        // The rows follow the grid's percentages over the device's own range.
        EXPECT_FLOAT_EQ(d.standard[1], s.lower + (s.upper - s.lower) * 0.25f) << s.address;
        EXPECT_FLOAT_EQ(d.theoreticalCurrent[2], 12.0f) << s.address;
    }
    EXPECT_EQ(devices[1].function, "square_root_to_fifth_power_sup");
    // The page shows the first device when the pass is over.
    EXPECT_EQ(Text(page, kUpper), "250.000");
    EXPECT_EQ(Text(page, kLower), "0.000");
    EXPECT_EQ(Text(page, kDamping), "0.5");
    EXPECT_EQ(Text(page, kFunction), "linear");
    EXPECT_EQ(page->GetDlgItemText(kUnit), "bar");
    EXPECT_EQ(Cell(page, 1, 1), "62.500");
}

TEST_F(PrecisionPageTest, CollectComputesEachDevicesPointFromItsOwnRangeAndPv)
{
    CTablePage* page = OpenAndRead();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, kCollect + 2);
    ASSERT_TRUE(PumpUntil([&] { return SentTo(0, 3) > 0 && SentTo(3, 3) > 0 && SentTo(8, 3) > 0 && PassOver(page); }));
    const auto& devices = Devices(page);
    ASSERT_EQ(devices.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const DeviceSetup& s = kDevices[i];
        const precision::DeviceData& d = devices[i];
        const float span = s.upper - s.lower;
        const float standard = span * 50.0f / 100.0f + s.lower;
        EXPECT_FLOAT_EQ(d.percent[2], 50.0f) << s.address;
        EXPECT_FLOAT_EQ(d.standard[2], standard) << s.address;
        EXPECT_FLOAT_EQ(d.measuredPressure[2], s.pv) << s.address;
        EXPECT_FLOAT_EQ(d.theoreticalCurrent[2], 12.0f) << s.address;
        // The simulated loop current follows PV over the range.
        EXPECT_NEAR(d.measuredCurrent[2], 4.0f + 16.0f * (s.pv - s.lower) / span, 1e-4f) << s.address;
        EXPECT_NEAR(d.error[2], (s.pv - standard) / span * 100.0f, 1e-4f) << s.address;
        EXPECT_FLOAT_EQ(d.measuredPressure[1], 0.0f) << "only row 2 was collected";
    }
    // Range 0 to 100, 50 %, PV 50.2: standard pressure 50, 12 mA, error 0.2 %.
    EXPECT_NEAR(devices[2].error[2], 0.2f, 1e-4f);

    // In the pressure mode the grid's standard pressure defines the point.
    page->GetDlgItemAs<QAbstractButton>(kPressureMode)->click();
    loop.log().clear();
    Click(page, kCollect + 3);
    ASSERT_TRUE(PumpUntil([&] { return SentTo(8, 3) > 0 && PassOver(page); }));
    // Row 3's standard pressure shown for device 0 (187.5) is the point of every device.
    EXPECT_FLOAT_EQ(devices[2].standard[3], 187.5f);
    EXPECT_FLOAT_EQ(devices[2].percent[3], 187.5f);
    EXPECT_FLOAT_EQ(devices[1].percent[3], (187.5f + 50.0f) / 200.0f * 100.0f);
    EXPECT_EQ(Cell(page, 2, 2), "126.000"); // device 0 is shown
}

TEST_F(PrecisionPageTest, AnEnteredPointReachesEveryDeviceAndARefusedOneNone)
{
    CTablePage* page = OpenAndRead();
    ASSERT_NE(page, nullptr);
    auto* owner = static_cast<VrPTPrecisionTest*>(page);
    const auto& devices = Devices(page);
    owner->SetPreEditText(QStringLiteral("75.000"));
    EXPECT_FALSE(owner->EndEdit(3, 0, QStringLiteral("40")));
    EXPECT_EQ(BoxTexts().last(), "Intput data is invalid.");
    EXPECT_EQ(Cell(page, 3, 0), "75.000");
    EXPECT_FLOAT_EQ(devices[1].percent[3], 75.0f);

    EXPECT_TRUE(owner->EndEdit(3, 0, QStringLiteral("60")));
    EXPECT_FLOAT_EQ(devices[0].standard[3], 150.0f);
    EXPECT_FLOAT_EQ(devices[1].standard[3], 70.0f);
    EXPECT_FLOAT_EQ(devices[2].standard[3], 60.0f);
    EXPECT_EQ(Cell(page, 3, 0), "60.000");
    EXPECT_EQ(Cell(page, 3, 1), "150.000");
    EXPECT_EQ(Cell(page, 3, 3), "13.600");

    const int boxes = static_cast<int>(prompts.Boxes().size());
    EXPECT_TRUE(owner->EndEdit(2, 0, std::nullopt)); // Escape: nothing changes, nothing shown
    EXPECT_EQ(static_cast<int>(prompts.Boxes().size()), boxes);
    EXPECT_FALSE(owner->EndEdit(2, 0, QStringLiteral("")));
    EXPECT_FALSE(owner->EndEdit(2, 0, QStringLiteral("fifty")));
    EXPECT_FALSE(owner->EndEdit(4, 0, QStringLiteral("100.5")));
    EXPECT_FLOAT_EQ(devices[0].percent[4], 100.0f);
}

// The PV of device i at test point k: within its range, apart from the point's standard pressure
// and from every other point's reading.
float Reading(const DeviceSetup& s, int k)
{
    return s.lower + (s.upper - s.lower) * (0.1f + 0.2f * float(k)) + 0.3f * float(k + 1);
}

const QRegularExpression kReportName(
    QStringLiteral("^PrecisionTestDatas(\\d{14})_(\\d+)\\(0x([0-9A-F]+)Hex\\)(_\\d+)?\\.xlsx$"));

// The box after Generate Report: the saved text, then one line naming each report that took a
// numbered name because its own was taken.
void ExpectSavedBox(const QString& box, const QStringList& newReports)
{
    QStringList lines = box.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.takeFirst(), "Save the file successfully.");
    QStringList numbered;
    for (const QString& file : newReports)
        if (!kReportName.match(file).captured(4).isEmpty())
            numbered << file;
    static const QRegularExpression line(QStringLiteral("^A report named (.+) exists already: this one was saved as (.+)\\.$"));
    QStringList named;
    for (const QString& l : lines) {
        const auto m = line.match(l);
        EXPECT_TRUE(m.hasMatch()) << l.toStdString();
        named << m.captured(2);
    }
    named.sort();
    numbered.sort();
    EXPECT_EQ(named, numbered) << box.toStdString();
}

TEST_F(PrecisionPageTest, GenerateReportWritesOneCheckedWorkbookPerDevice)
{
    CTablePage* page = OpenAndRead();
    ASSERT_NE(page, nullptr);
    // Every point collected, each at readings of its own.
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 3; ++i)
            loop.updateDevice(i, [&](hartsim::Device& d) { d.pv.value = Reading(kDevices[i], k); });
        loop.log().clear();
        Click(page, kCollect + k);
        ASSERT_TRUE(PumpUntil([&] { return SentTo(8, 3) > 0 && PassOver(page); })) << k;
    }
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Click(page, kGenerate);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QStringList reports = Reports();
    // PT-300 and PT-801 share the name's device ID: neither report replaced the other.
    ASSERT_EQ(reports.size(), 3) << reports.join(' ').toStdString();
    ASSERT_EQ(BoxTexts().size(), 1);
    ExpectSavedBox(BoxTexts().first(), reports);
    QStringList sharedId;
    for (const QString& file : reports) {
        const auto m = kReportName.match(file);
        ASSERT_TRUE(m.hasMatch()) << file.toStdString();
        const QDateTime when = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMddHHmmss"));
        EXPECT_TRUE(when >= before.addMSecs(-before.time().msec()) && when <= after) << file.toStdString();
        EXPECT_EQ(m.captured(2).toUInt(), m.captured(3).toUInt(nullptr, 16));
        if (m.captured(2) == "1234")
            sharedId << file;
    }
    // The list's order is the order of writing: PT-300's report first, under its own name or the
    // earlier second.
    ASSERT_EQ(sharedId.size(), 2);
    const QString ownReport = sharedId.first();
    const QDateTime stamped =
        QDateTime::fromString(kReportName.match(ownReport).captured(1), QStringLiteral("yyyyMMddHHmmss"));

    // The names and unit of the device read last (PT-801) stand in every report; the unit of the
    // device at the page's index (PT-100, in bar) in G18.
    QString maker, type;
    GetMfgIDandDevType(0xE2, 0xE1, 0, 0, maker, type);
    const auto& devices = Devices(page);
    const DeviceSetup& s = kDevices[1];
    const precision::DeviceData& d = devices[1];
    ASSERT_EQ(devices[0].unit, "bar");
    std::vector<Expected> expected = {
        {"C5", maker},
        {"F5", type},
        {"C6", QStringLiteral("1234(0x4D2Hex)")},
        {"F6", QStringLiteral("132306(0x204D2Hex)")}, // sensor serial 0x0204D2
        {"C7", 5},
        {"F7", 1},
        {"C8", 5},
        {"F8", QStringLiteral("PT-300")},
        {"C13", QStringLiteral("150.000 kPa")},
        {"C14", QStringLiteral("-50.000 kPa")},
        {"F13", QStringLiteral("square_root_to_fifth_power_sup")},
        {"F14", 1.0f},
        {"G18", QStringLiteral("bar")},
        {"B31", stamped.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    };
    const float span = s.upper - s.lower;
    for (int k = 0; k < 5; ++k) {
        const float percent = 25.0f * float(k);
        const float standard = s.lower + span * percent / 100.0f;
        const float reading = Reading(s, k);
        // The current and error are the page's own single-precision results, checked here against
        // the simulated loop and the formula; the reader compares each cell in single precision.
        EXPECT_NEAR(d.measuredCurrent[k], 4.0f + 16.0f * (reading - s.lower) / span, 1e-4f) << k;
        EXPECT_NEAR(d.error[k], (reading - standard) / span * 100.0f, 1e-4f) << k;
        const float values[6] = {percent, standard, reading, 4.0f + 16.0f * percent / 100.0f, d.measuredCurrent[k],
                                 d.error[k]};
        const char* columns = "ACDEFG";
        for (int c = 0; c < 6; ++c)
            expected.push_back({std::string(1, columns[c]) + std::to_string(20 + k), values[c]});
    }
    EXPECT_TRUE(precisioncheck::ReportMatches(TemplateSource(), dir.file(QStringLiteral("Report/") + ownReport), expected));
}

TEST_F(PrecisionPageTest, AMissingOrDamagedTemplateGivesItsMessagesAndWritesNothing)
{
    CTablePage* page = OpenAndRead();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("Template/template_en.xlsx"))));
    const QString damaged = dir.file(QStringLiteral("damaged.xlsx"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 no workbook here");
    f.close();
    const QString copy = dir.file(QStringLiteral("chosen.xltx"));
    ASSERT_TRUE(QFile::copy(TemplateSource(), copy));

    struct Case {
        const char* what;
        int language;
        std::optional<QString> chosen;
        QStringList boxes;
        int reports;
    };
    const QString find = QStringLiteral("Could not find a template document, please find.");
    const QString failed = QStringLiteral("EXCEL template open failed, please check the file exists.");
    const Case cases[] = {
        {"cancelled", 1033, std::nullopt, {find, failed}, 0},
        {"a damaged file", 1033, damaged, {find, failed}, 0},
        {"a template of the user's", 1033, copy, {find, QStringLiteral("Save the file successfully.")}, 3},
        {"another language", 1031, copy, {find, QStringLiteral("Save the file successfully.")}, 6},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        testsupport::PromptRecorder answers;
        if (c.chosen)
            answers.AnswerFile(*c.chosen);
        const QStringList earlier = Reports();
        Click(page, kGenerate);
        QStringList texts;
        for (const auto& b : answers.Boxes())
            texts << b.text;
        QStringList added = Reports();
        for (const QString& file : earlier)
            added.removeOne(file);
        // The saved text comes with the names of reports that took numbered names.
        if (c.reports > 0 && texts.size() == 2) {
            ExpectSavedBox(texts[1], added);
            texts[1] = texts[1].section(QLatin1Char('\n'), 0, 0);
        }
        EXPECT_EQ(texts, c.boxes) << c.what;
        ASSERT_EQ(answers.Files().size(), 1u) << c.what;
        EXPECT_TRUE(answers.Files()[0].filter.contains("*.xltx")) << c.what;
        EXPECT_TRUE(answers.Files()[0].filter.contains("*.xlsx")) << c.what;
        // Reports are named to the second; two runs within one second keep all six.
        EXPECT_EQ(Reports().size(), c.reports) << c.what;
        EXPECT_TRUE(page->GetDlgItem(kGenerate)->isEnabled()) << c.what;
    }
}

} // namespace
