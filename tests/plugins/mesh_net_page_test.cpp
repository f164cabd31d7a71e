// The wireless network page against the simulated loop on a pty, opened alone by the page host as
// the main frame's command 32846 opens it: it always talks to polling address 0 (here a HART 5
// pressure transmitter with the wireless command) while another device is selected. What the
// read shows, each write followed by its read-back, restart, case-insensitive change detection,
// and the join key blank in the frame monitor. With TALVIK_SHOT_DIR set, a screenshot of the read
// page goes there (meshnet-page.png).

#include "SimPageFixture.h"

#include "MeshNetIds.h"

#include "app/CmdShowLine.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/MonitorBlock.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/profiles/WirelessCommands.h"

#include <QCheckBox>
#include <QDir>

namespace {

using namespace simpage;
using namespace meshnet;

constexpr WORD kWirelessPageType = 0xFF01;
const hartsim::Bytes kKey = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18,
                             0x29, 0x3A, 0x4B, 0x5C, 0x6D, 0x7E, 0x8F, 0x90};

hartsim::Device WirelessDevice()
{
    hartsim::Device d;
    d.profile = hartsim::kWirelessPressureProfile;
    d.hartRevision = 5;
    d.pollingAddress = 0;
    d.manufacturerId = 0xE0;
    d.deviceType = 0xB3;
    d.deviceId = 0x0D9143;
    d.tag = "PT-101";
    d.extra["wireless.0"] = {0x34, 0x12};
    d.extra["wireless.2"] = {15};
    d.extra["wireless.4"] = {1, 2, 3, 4, 5, 6, 7, 0xAB};
    d.extra["wireless.6"] = kKey;
    d.extra["wireless.8"] = {0x3C, 0x00};
    return d;
}

hartsim::Device OtherDevice()
{
    hartsim::Device d;
    d.hartRevision = 5;
    d.pollingAddress = 2;
    d.deviceId = 0x000222;
    d.tag = "OTHER";
    return d;
}

std::mutex g_monitorMutex;
QStringList g_monitorRows;
void CollectRow(const BYTE* block)
{
    const CmdShowLine line = FormatCmdShowLine(block, kMonitorBlockSize);
    std::lock_guard lock(g_monitorMutex);
    g_monitorRows << line.bytes;
}

class MeshNetPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrMeshNet"; }
    void SetUp() override
    {
        SetUpLoop({WirelessDevice(), OtherDevice()});
        Search({0, 2});
        {
            std::lock_guard lock(g_monitorMutex);
            g_monitorRows.clear();
        }
        SetHartFrameMonitor(&CollectRow);
    }
    void TearDown() override
    {
        SetHartFrameMonitor(nullptr);
        SimPageTest::TearDown();
    }

    // Another device is selected; the page is opened alone and reads address 0 at once.
    CTablePage* ReadPage()
    {
        tree->SetSelectEnabled(true);
        tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(2)));
        if (!PumpUntil([&] { return Page(0) && Sent(20) && Idle(Page(0)); }))
            return nullptr;
        loop.log().clear();
        prompts.Clear(); // what the host said of the selected device's type
        host->OpenPluginByType(kWirelessPageType, QString());
        CTablePage* page = Page(host->TableControl().GetPageCount() - 1);
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_TRUE(WaitRequests(page, 5));
        return page;
    }
    // n requests of command 211 went out and the job that sent them let the device go; the page
    // has shown a read.
    bool WaitRequests(CTablePage* page, std::size_t n)
    {
        return PumpUntil([&] { return RequestsOf({211}).size() >= n && Idle(page) && !Text(page, IdNetworkId).isEmpty(); });
    }
    std::vector<Request> Wireless() const { return RequestsOf({211}); }
    hartsim::Bytes Kept(const char* key) const { return loop.device(0).extra.at(key); }

    HookedPrompts prompts;
};

TEST_F(MeshNetPageTest, ReadsAddressZeroAndShowsTheBytesLastFirst)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    const std::vector<Request> reads = {{211, Bytes({0})}, {211, Bytes({2})}, {211, Bytes({4})},
                                        {211, Bytes({6})}, {211, Bytes({8})}};
    EXPECT_EQ(Wireless(), reads) << Describe(Requests());
    EXPECT_EQ(Text(page, IdNetworkId), "12 34");
    EXPECT_EQ(Text(page, IdChannel), "15");
    EXPECT_EQ(Text(page, IdLongAddress), "AB 07 06 05 04 03 02 01");
    EXPECT_EQ(Text(page, IdJoinKey), "90 8F 7E 6D 5C 4B 3A 29 18 07 F6 E5 D4 C3 B2 A1");
    EXPECT_EQ(page->GetDlgItemAs<QLineEdit>(IdJoinKey)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Text(page, IdUpdateTime), "60");
    EXPECT_EQ(Text(page, IdRestart), "Restart Device");
    EXPECT_EQ(page->windowTitle(), "Wireless Network");
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), 2) << "the selected device is another";
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("meshnet-page.png")));
}

TEST_F(MeshNetPageTest, EachWriteIsFollowedByItsReadBackInOrder)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    SetText(page, IdNetworkId, "ab cd");
    SetText(page, IdChannel, "300");
    SetText(page, IdUpdateTime, "65535");
    SetText(page, IdLongAddress, "ab 07 06 05 04 03 02 01"); // the same bytes in lower case
    Click(page, IdApply);
    EXPECT_EQ(Text(page, IdChannel), "44") << "the low byte, as it is sent";
    ASSERT_TRUE(WaitRequests(page, 6));
    ASSERT_TRUE(PumpUntil([&] { return Text(page, IdNetworkId) == u"AB CD"; })) << "shown from the read-back";
    const std::vector<Request> expected = {{211, Bytes({1, 0xCD, 0xAB})}, {211, Bytes({0})},
                                           {211, Bytes({9, 0xFF, 0xFF})}, {211, Bytes({8})},
                                           {211, Bytes({3, 44})}, {211, Bytes({2})}};
    EXPECT_EQ(Wireless(), expected) << Describe(Requests());
    EXPECT_EQ(Kept("wireless.0"), (hartsim::Bytes{0xCD, 0xAB}));
    EXPECT_EQ(Kept("wireless.2"), (hartsim::Bytes{44}));
    EXPECT_EQ(Text(page, IdUpdateTime), "65535");
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(u'|').toStdString();
}

TEST_F(MeshNetPageTest, NothingChangedSaysSoAndForceWritesAllFive)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    SetText(page, IdJoinKey, Text(page, IdJoinKey).toLower());
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList({"No data is changed."}));
    EXPECT_TRUE(Idle(page)) << "no job started";

    page->GetDlgItemAs<QCheckBox>(IdForce)->setChecked(true);
    Click(page, IdApply);
    ASSERT_TRUE(WaitRequests(page, 10));
    std::vector<int> subs;
    for (const Request& r : Wireless())
        subs.push_back(r.data.isEmpty() ? -1 : r.data.at(0));
    EXPECT_EQ(subs, (std::vector<int>{1, 0, 5, 4, 7, 6, 9, 8, 3, 2}));
    EXPECT_EQ(Kept("wireless.6"), kKey) << "the key written back is the one shown";
}

TEST_F(MeshNetPageTest, AWrongByteCountIsRefusedBeforeAnythingIsSent)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    SetText(page, IdLongAddress, "01 02 03 04 05 06 07");
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList({"The long address must be 8 bytes in hex."}));
    EXPECT_TRUE(Idle(page)) << "no job started";
    EXPECT_TRUE(Wireless().empty());
}

TEST_F(MeshNetPageTest, RestartSendsSubFunctionTen)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    Click(page, IdRestart);
    ASSERT_TRUE(PumpUntil([&] { return !prompts.Texts().isEmpty(); }));
    ASSERT_TRUE(WaitRequests(page, 1));
    EXPECT_EQ(Wireless(), (std::vector<Request>{{211, Bytes({10})}}));
    EXPECT_EQ(prompts.Texts(), QStringList({"Success to restart the device."}));
    EXPECT_EQ(Kept("wireless.restarts").size(), 1u);
}

TEST_F(MeshNetPageTest, TheJoinKeyIsBlankInTheMonitorRowsOfRequestAndAnswer)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    const QString newKey = QStringLiteral("01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10");
    SetText(page, IdJoinKey, newKey);
    Click(page, IdApply);
    ASSERT_TRUE(WaitRequests(page, 7));
    EXPECT_EQ(Kept("wireless.6"), (hartsim::Bytes{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE,
                                                  0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}));
    QStringList rows;
    {
        std::lock_guard lock(g_monitorMutex);
        rows = g_monitorRows;
    }
    int writeRows = 0;
    int keyAnswers = 0;
    const QString blank = QStringLiteral("00 ").repeated(16);
    for (const QString& row : rows) {
        // Old key and new key, in either byte order, never show.
        for (const char* part : {"A1 B2 C3", "90 8F 7E", "10 32 54", "01 23 45", "EF CD AB", "FE DC BA"})
            EXPECT_FALSE(row.contains(QLatin1String(part))) << part << " in " << row.toStdString();
        if (row.contains(QStringLiteral("D3 11 07 ") + blank))
            ++writeRows; // the write's request
        if (row.contains(QLatin1String("D3 13 ")) && row.contains(blank))
            ++keyAnswers; // the answers to the first read, the write and the read-back
    }
    EXPECT_EQ(writeRows, 1);
    EXPECT_GE(keyAnswers, 3);
}

// Once written, the join key is kept nowhere: not in the device record, not in the page's copy or
// its texts; the page shows a blank key, which is not written at the next Apply, with Force too.
TEST_F(MeshNetPageTest, AWrittenJoinKeyIsKeptNowhere)
{
    CTablePage* page = ReadPage();
    ASSERT_NE(page, nullptr);
    auto recordKey = [] {
        HartDevTable record = HartDevTable::Initial();
        HartGetDevTable(0, record.data(), static_cast<int>(kHartDevTableSize));
        return QByteArray(reinterpret_cast<const char*>(record.data()) + 1439, 16);
    };
    EXPECT_EQ(recordKey(), QByteArray(16, '\0')) << "the link never keeps a key it read";
    SetText(page, IdJoinKey, QStringLiteral("01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10"));
    Click(page, IdApply);
    ASSERT_TRUE(WaitRequests(page, 2));
    ASSERT_TRUE(PumpUntil([&] { return Idle(page) && Text(page, IdJoinKey).isEmpty(); })) << Text(page, IdJoinKey).toStdString();
    const hartsim::Bytes written = Kept("wireless.6");
    EXPECT_EQ(written.front(), 0x10) << "the device has the new key";
    EXPECT_EQ(recordKey(), QByteArray(16, '\0'));
    prompts.Clear();
    loop.log().clear();
    Click(page, IdApply);
    EXPECT_EQ(prompts.Texts(), QStringList({"No data is changed."}));
    EXPECT_TRUE(Wireless().empty());
    // Force writes the settings the page holds; the key it let go of stays the device's.
    page->GetDlgItemAs<QCheckBox>(IdForce)->setChecked(true);
    Click(page, IdApply);
    ASSERT_TRUE(WaitRequests(page, 8));
    std::vector<int> subs;
    for (const Request& r : Wireless())
        subs.push_back(r.data.isEmpty() ? -1 : r.data.at(0));
    EXPECT_EQ(subs, (std::vector<int>{1, 0, 5, 4, 9, 8, 3, 2}));
    EXPECT_EQ(Kept("wireless.6"), written);
}

} // namespace
