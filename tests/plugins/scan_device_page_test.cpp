// The cyclic scan page against simulated devices: the commands of each cycle by revision and
// type, the counters of an answering, a refusing and a silent device as the simulator saw them,
// the values and log line of a good cycle, and the rows a type hides. Cycles are paced by hand:
// the period is an hour, so after the one cycle of the activation each tick makes exactly one.

#include "HangGuard.h"
#include "LoopPageFixture.h"

#include "base/VrLock.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartDevTable.h"
#include "global/UnitSymbolLookup.h"
#include "platform/Window.h"
#include "sim/ProductTypeCommand.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/profiles/ColdJunctionCommand.h"

#include <QDir>
#include <QRegularExpression>

namespace {

using looppage::PumpUntil;

const QString kCaption = QStringLiteral(" Device Scan");
constexpr UINT kTimer = 232;
constexpr int kPv = 1107, kSv = 1104, kColdTemp = 1110, kCurrent = 1106, kPercent = 1105;
constexpr int kPvUnit = 1018;
constexpr int kGood = 1269, kRetry = 1270, kError = 1271, kSend = 1272;
constexpr int kColdRow[] = {9017, 1110, 9019};
constexpr int kSvRow[] = {9008, 1104, 9013};
constexpr int kTvQvRows[] = {9014, 1108, 9016, 9015, 1109, 9018};

hartsim::Device Pressure5(int address)
{
    hartsim::Device d;
    d.profile = hartsim::kPressureTransmitterProfile;
    d.hartRevision = 5;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = 0xE0;
    d.deviceType = 0xB3;
    d.deviceId = 0x000100u + static_cast<std::uint32_t>(address);
    d.tag = "PT-" + std::to_string(100 + address);
    d.pv = {12, 62.5f};
    d.upperRange = 250.0f;
    return d;
}

hartsim::Device Hart7(int address, std::uint16_t type, const char* profile)
{
    hartsim::Device d;
    d.profile = profile;
    d.hartRevision = 7;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = 0x601E;
    d.deviceType = type;
    d.deviceId = 0x000200u + static_cast<std::uint32_t>(address);
    d.tag = "TT-" + std::to_string(500 + address);
    d.pv = {32, 61.5f};
    d.sv = {32, 24.25f};
    d.upperRange = 100.0f;
    return d;
}

class ScanDevicePageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetSwitch(QStringLiteral("ScanTime"), QStringLiteral("Device"), 3600000);
        StartProgram({"Common", "VrPTScanDevice"},
                     {Pressure5(0), Hart7(1, 0xE0D0, hartsim::kProductTypeProfile),
                      Hart7(11, 0xE40B, hartsim::kTemperatureTransmitterProfile),
                      Hart7(12, 0xE4A8, hartsim::kTemperatureTransmitterProfile)});
    }

    // Selects the device and waits for its identity read; then `beforeScan` runs (to inject a
    // fault) and the log is cleared before the user shows the scan tab, whose activation runs one
    // cycle.
    CTablePage* OpenScan(int address, const std::function<void()>& beforeScan = {})
    {
        // Back to the identity page first, as a user leaves a page: the scan stops.
        if (host->TableControl().GetPageCount() > 0)
            host->TableControl().SelectTabByUser(0);
        loop.log().clear();
        Select(address);
        EXPECT_TRUE(PumpUntil([&] { return TabOf(kCaption) > 0 && Sent(20) && Idle(Page(0)); }));
        const int tab = TabOf(kCaption);
        if (tab < 0)
            return nullptr;
        if (beforeScan)
            beforeScan();
        loop.log().clear();
        before_ = loop.processedFrames();
        CTablePage* page = Page(tab);
        // Devices of one configuration share the page, whose count goes on.
        const int done = Cycles(page);
        host->TableControl().SelectTabByUser(tab);
        EXPECT_EQ(host->GetActivePage(), page);
        EXPECT_TRUE(WaitCycles(page, done + 1));
        return page;
    }
    static int Cycles(CTablePage* page)
    {
        return page->property("cyclesDone").toInt();
    }
    bool WaitCycles(CTablePage* page, int cycles)
    {
        return PumpUntil([&] { return Cycles(page) >= cycles && Idle(page); });
    }
    // One tick of the page's timer, and the cycle it starts.
    bool Tick(CTablePage* page)
    {
        const int done = Cycles(page);
        platform::SendMessage(page->GetSafeHwnd(), WM_TIMER, kTimer, 0);
        return WaitCycles(page, done + 1);
    }
    static int Number(CTablePage* page, int id) { return page->GetDlgItemText(id).toInt(); }
    static bool Hidden(CTablePage* page, int id) { return page->GetDlgItem(id)->isHidden(); }

    std::uint64_t before_ = 0;
};

TEST_F(ScanDevicePageTest, EachCycleSendsTheCommandsOfItsRevisionAndType)
{
    struct Case {
        int address;
        int device;
        std::vector<int> cycle;
    };
    const Case cases[] = {
        {0, 0, {2, 3, 132, 8}},      // HART 5
        {1, 1, {2, 3, 48, 132, 8}},  // HART 7
        {11, 2, {2, 3, 132, 8}},     // HART 7 of type E40B
        {12, 3, {2, 3, 132, 8}},     // HART 7 of type E4A8
    };
    for (const Case& c : cases) {
        CTablePage* page = OpenScan(c.address);
        ASSERT_NE(page, nullptr) << c.address;
        ASSERT_TRUE(Tick(page)) << c.address;
        const int frames = static_cast<int>(c.cycle.size()) * 2;
        ASSERT_TRUE(Handled(before_, frames));
        std::vector<int> twoCycles = c.cycle;
        twoCycles.insert(twoCycles.end(), c.cycle.begin(), c.cycle.end());
        EXPECT_EQ(Commands(), twoCycles) << "address " << c.address;
        EXPECT_EQ(DataOf(132), QByteArray(1, '\0'));
        for (const looppage::Request& r : Requests())
            EXPECT_EQ(r.address, static_cast<int>(loop.device(c.device).deviceId)) << "every frame to the scanned device";
        EXPECT_EQ(Number(page, kSend), static_cast<int>(c.cycle.size() - 2) * 2);
        EXPECT_EQ(Number(page, kGood), static_cast<int>(c.cycle.size() - 2) * 2);
    }
}

TEST_F(ScanDevicePageTest, CountersMatchWhatTheDevicesDid)
{
    struct Case {
        const char* what;
        int address;
        int device;
        std::optional<hartsim::FaultRule> fault;
        int good, retry, error, send;
        int frames; // requests of two cycles
    };
    const Case cases[] = {
        {"answering", 11, 2, std::nullopt, 4, 0, 0, 4, 8},
        {"refusing", 12, 3, hartsim::FaultRule{hartsim::FaultKind::ResponseCode, 3, 2, 6}, 0, 0, 2, 2, 6},
        {"silent", 1, 1, hartsim::FaultRule{hartsim::FaultKind::NoAnswer, 1, -1}, 0, 6, 2, 6, 10},
    };
    for (const Case& c : cases) {
        CTablePage* page = OpenScan(c.address, [&] {
            if (c.fault) {
                fieldlink::SetAnswerWait(std::chrono::milliseconds(150));
                loop.addFault(*c.fault);
            }
        });
        ASSERT_NE(page, nullptr) << c.what;
        ASSERT_TRUE(Tick(page)) << c.what;
        ASSERT_TRUE(Handled(before_, c.frames)) << c.what;
        EXPECT_EQ(Number(page, kGood), c.good) << c.what;
        EXPECT_EQ(Number(page, kRetry), c.retry) << c.what;
        EXPECT_EQ(Number(page, kError), c.error) << c.what;
        EXPECT_EQ(Number(page, kSend), c.send) << c.what;
        // What the simulator received: the sends counted, then 132 and 8 once a cycle.
        EXPECT_EQ(Count(2) + Count(3) + Count(48), c.send) << c.what;
        EXPECT_EQ(Count(132), 2) << c.what;
        EXPECT_EQ(Count(8), 2) << c.what;
        if (c.fault) {
            EXPECT_EQ(Count(3), 0) << c.what << ": the rest of the cycle is skipped";
            for (int id : {kPv, kSv, kCurrent, kPercent})
                EXPECT_EQ(Text(page, id), "0.000000") << c.what;
        }
        loop.clearFaults();
        fieldlink::SetAnswerWait(std::chrono::milliseconds(2000));
    }
}

TEST_F(ScanDevicePageTest, GoodCycleShowsTheValuesAndAppendsTheLogLine)
{
    CTablePage* page = OpenScan(11);
    ASSERT_NE(page, nullptr);
    const hartsim::Device device = loop.device(2);
    EXPECT_EQ(Text(page, kPv), "61.500000");
    EXPECT_EQ(Text(page, kSv), "24.250000");
    EXPECT_EQ(Text(page, kColdTemp), "24.250000") << "the cold junction of the 132 answer";
    EXPECT_EQ(Text(page, kPercent), QString::asprintf("%.6f", double(device.percentOfRange())));
    EXPECT_EQ(Text(page, kCurrent), QString::asprintf("%.6f", double(device.loopCurrent())));
    // The PV unit as the program's unit tables name the device's unit code (32) and class.
    HartDevTable record{};
    HartGetDevTable(11, record.data(), static_cast<int>(kHartDevTableSize));
    ASSERT_EQ(record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit), 32);
    const QString unit = QString::fromUtf8(GetUnitStrByCode(Variable::FromBlock(record.data() + DevTableOffset::PvBlock), 0));
    EXPECT_EQ(page->GetDlgItemText(kPvUnit), unit);
    EXPECT_TRUE(unit.endsWith(QLatin1Char('C'))) << unit.toStdString();

    const QString log = page->property("logPath").toString();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/Log/N11_\\d{12}\\.log$")).match(log).hasMatch()) << log.toStdString();
    ASSERT_TRUE(Tick(page));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3) << "two lines, each ended by CR LF";
    const QRegularExpression line(QString::fromUtf8(
        "^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:Polling->11, PV->61\\.500000 %3, I->%1 mA, "
        "Percent->%2 %, SV->24\\.250000 C \\r$")
                                      .arg(QRegularExpression::escape(QString::asprintf("%f", double(device.loopCurrent()))),
                                           QRegularExpression::escape(QString::asprintf("%f", double(device.percentOfRange()))),
                                           QRegularExpression::escape(unit)));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(line.match(QString::fromUtf8(lines[i])).hasMatch()) << lines[i].toStdString();
}

TEST_F(ScanDevicePageTest, RowsHiddenByTypeStayHidden)
{
    // Type E0B3 has no cold junction; E40B shows every row.
    CTablePage* pressure = OpenScan(0);
    ASSERT_NE(pressure, nullptr);
    for (int id : kColdRow)
        EXPECT_TRUE(Hidden(pressure, id)) << id;
    for (int id : kSvRow)
        EXPECT_FALSE(Hidden(pressure, id)) << id;
    platform::SendMessage(pressure->GetSafeHwnd(), CTablePage::MsgPageLocalize, 0, 0);
    platform::SendMessage(pressure->GetSafeHwnd(), CTablePage::MsgPageRefresh, 0, 0);
    ASSERT_TRUE(WaitCycles(pressure, 2));
    for (int id : kColdRow)
        EXPECT_TRUE(Hidden(pressure, id)) << id << " after localize and refresh";
    EXPECT_EQ(pressure->GetDlgItemText(9008), "SV");

    CTablePage* temperature = OpenScan(11);
    ASSERT_NE(temperature, nullptr);
    for (int id : kColdRow)
        EXPECT_FALSE(Hidden(temperature, id)) << id;
    for (int id : kTvQvRows)
        EXPECT_FALSE(Hidden(temperature, id)) << id;
}

TEST_F(ScanDevicePageTest, LeavingThePageWhileItsTickWaitsForTheLockEndsTheWorker)
{
    CTablePage* page = OpenScan(11);
    ASSERT_NE(page, nullptr);
    const int done = Cycles(page);
    // Another party holds the device lock: the tick's cycle cannot start, so its event stays set
    // and the worker keeps asking for the lock until it is stopped.
    ASSERT_EQ(VrLock::TryLock(0), 1);
    platform::SendMessage(page->GetSafeHwnd(), WM_TIMER, kTimer, 0);
    {
        testsupport::HangGuard guard("leaving the scan page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0); // stops the page and waits for its worker
    }
    EXPECT_TRUE(VrLock::IsLocked()) << "the stopped worker leaves the other party's lock alone";
    VrLock::UnLock();
    EXPECT_TRUE(PumpUntil([&] { return Idle(Page(0)); }));
    EXPECT_EQ(Cycles(page), done) << "no cycle ran without the lock";

    // Back on the page, the scan runs again.
    const int tab = TabOf(kCaption);
    ASSERT_GT(tab, 0);
    host->TableControl().SelectTabByUser(tab);
    EXPECT_TRUE(WaitCycles(page, done + 1));
}

} // namespace
