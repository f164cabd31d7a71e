// Batch configuration against the simulated field device at polling address 0: every item of a
// file is written (a default-set device and a dual-sensor temperature transmitter), type and
// revision mismatches are refused, and the tree's link and manager survive the dialog.

#include "AppFixture.h"
#include "PumpUntil.h"

#include "app/BatchCfg.h"
#include "base/VrLock.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartLinkTuning.h"
#include "global/VrSetting.h"
#include "sim/DualSensorTemperatureCommands.h"
#include "sim/Loop.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <chrono>

namespace {

template <class Pred>
bool PumpUntil(Pred done, int guardMs = 20000)
{
    return testsupport::PumpUntil(done, guardMs);
}

constexpr std::uint16_t kDefaultSetType = 0xE0B3; // meterPT.ini
constexpr std::uint16_t kRx4491Type = 0xE185;     // RX4491.ini

hartsim::Device SimDevice(std::uint16_t type, std::uint8_t revision)
{
    hartsim::Device d;
    d.hartRevision = 5;
    d.pollingAddress = 0;
    d.manufacturerId = type >> 8;
    d.deviceType = type & 0xFF;
    d.deviceId = 0x123456;
    d.deviceRevision = revision;
    d.softwareRevision = 19;
    d.tag = "OLDTAG";
    d.descriptor = "KEEP ME";
    d.date = {12, 7, 2021};
    d.upperRange = 100.0f;
    d.lowerRange = -50.0f;
    if (type == kRx4491Type)
        d.profile = hartsim::kDualSensorTemperatureProfile;
    return d;
}

// The command of a request the device took off the line; -1 for anything else.
int RequestCommand(const hartsim::LogEntry& entry)
{
    if (entry.direction != hartsim::LogDirection::Received)
        return -1;
    std::size_t i = 0;
    while (i < entry.bytes.size() && entry.bytes[i] == 0xFF)
        ++i;
    if (i >= entry.bytes.size())
        return -1;
    const std::size_t at = i + 1 + ((entry.bytes[i] & 0x80) ? 5 : 1);
    return at < entry.bytes.size() ? entry.bytes[at] : -1;
}

class BatchConfigTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        VrLock::SetUpLock();
        // Long enough that a busy machine never turns an answer into a retry.
        fieldlink::SetAnswerWait(std::chrono::milliseconds(2000));
    }
    void Start(const hartsim::Device& device)
    {
        loop.addDevice(device);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));
        tree = std::make_unique<VrDeviceMgr>();
        ASSERT_NE(tree->OpenCommPort(), 0);
    }
    void TearDown() override
    {
        tree.reset();
        loop.stop();
        fieldlink::SetAnswerWait(std::chrono::milliseconds(3000));
        ProgramFolderTest::TearDown();
    }

    QString WriteFile(const QByteArray& content)
    {
        const QString path = dir.file(QStringLiteral("cfg.msd"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    static QString Text(CBatchCfg& dlg, int id) { return dlg.GetDlgItemText(id); }
    // Presses the start button and waits until the run (or its refusal) is over.
    void Run(CBatchCfg& dlg)
    {
        dlg.GetDlgItemAs<QAbstractButton>(1)->click();
        ASSERT_TRUE(PumpUntil([&] {
            return !dlg.DeviceMgr().IsScanning() && !dlg.IsWorking() && dlg.GetDlgItem(1)->isEnabled();
        }));
        QCoreApplication::processEvents();
    }
    // The tree's manager is current again and still talks over the link. The port is looked at
    // before the scan: a send would reopen a port the dialog's manager had closed.
    void ExpectTreeScans()
    {
        EXPECT_TRUE(fieldlink::PortIsOpen()) << "the dialog's manager closed the tree's link";
        EXPECT_TRUE(VrDevice::IsSystemManager(tree.get()));
        tree->GetDeviceAt(0)->m_bScan = 1;
        tree->ScanOnLine();
        ASSERT_TRUE(PumpUntil([&] { return !tree->IsScanning(); }));
        EXPECT_EQ(tree->GetDeviceAt(0)->m_bOnLine.load(), 1);
    }

    hartsim::Loop loop;
    std::unique_ptr<VrDeviceMgr> tree;
};

TEST_F(BatchConfigTest, DefaultSetDeviceGetsTagAndMessage)
{
    Start(SimDevice(kDefaultSetType, 1));
    {
        CBatchCfg dlg;
        ASSERT_TRUE(dlg.Create(CBatchCfg::IDD, nullptr));
        // Unit and range items are not written for this configuration, but count for progress.
        dlg.ImportFile(WriteFile("57523, 1, 1.9, \n1=NEWTAG, 10=33, 14=80, 16=HELLO WORLD, "));
        EXPECT_EQ(Text(dlg, 1045), QStringLiteral("NEWTAG"));
        Run(dlg);
        EXPECT_EQ(Text(dlg, 1070), QStringLiteral("写入完成"));
        EXPECT_EQ(Text(dlg, 1059), QStringLiteral("成功"));
        EXPECT_EQ(Text(dlg, 1074), QStringLiteral("成功"));
        EXPECT_EQ(Text(dlg, 1060), QString()) << "units are written only for RX4491.ini";
        EXPECT_EQ(Text(dlg, 1064), QString());
    }
    const hartsim::Device d = loop.device(0);
    EXPECT_EQ(d.tag, "NEWTAG");
    EXPECT_EQ(d.message, "HELLO WORLD");
    EXPECT_EQ(d.descriptor, "KEEP ME") << "descriptor sent back as read";
    EXPECT_EQ(d.date.day, 12);
    EXPECT_EQ(d.date.month, 7);
    EXPECT_EQ(d.date.year, 2021);
    EXPECT_EQ(d.pv.unit, 32);
    ExpectTreeScans();
}

TEST_F(BatchConfigTest, Rx4491GetsEveryItemInOrder)
{
    Start(SimDevice(kRx4491Type, 1));
    {
        CBatchCfg dlg;
        ASSERT_TRUE(dlg.Create(CBatchCfg::IDD, nullptr));
        dlg.ImportFile(WriteFile("57733, 1, 1.9, \n1=TT101, 10=33, 11=8, 12=3, 13=2, 14=300.5, 15=-20, 16=MSG, "));
        EXPECT_EQ(Text(dlg, 1066), QStringLiteral("°F"));
        EXPECT_EQ(Text(dlg, 1067), QStringLiteral("PT1000"));
        Run(dlg);
        for (int label : {1059, 1060, 1061, 1062, 1071, 1064, 1065, 1074})
            EXPECT_EQ(Text(dlg, label), QStringLiteral("成功")) << label;
    }
    const hartsim::Device d = loop.device(0);
    EXPECT_EQ(d.tag, "TT101");
    EXPECT_EQ(d.message, "MSG");
    EXPECT_EQ(d.pv.unit, 33);
    EXPECT_EQ(d.rangeUnit, 33);
    // Each range write keeps the other value as the device holds it (sent big-endian).
    EXPECT_FLOAT_EQ(d.upperRange, 300.5f);
    EXPECT_FLOAT_EQ(d.lowerRange, -20.0f);
    const hartsim::Bytes sensor = d.extra.at("sensor0");
    EXPECT_EQ(sensor, (hartsim::Bytes{8, 3, 2}));

    // After the scan's reads: items in code-unit order, 10..16, then the tag (13 then 18) twice,
    // once for the file's tag item and once for the tag box.
    std::vector<int> writes;
    for (const hartsim::LogEntry& entry : loop.log().entries()) {
        const int cmd = RequestCommand(entry);
        if (cmd >= 0 && cmd != 0 && cmd != 14 && cmd != 188)
            writes.push_back(cmd);
    }
    const std::vector<int> expected = {13, 44, 133, 132, 133, 134, 15, 35, 15, 35, 17, 13, 18, 13, 18};
    EXPECT_EQ(writes, expected);
    ExpectTreeScans();
}

TEST_F(BatchConfigTest, MismatchesAreRefusedBeforeAnyWrite)
{
    Start(SimDevice(kRx4491Type, 2));
    CBatchCfg dlg;
    ASSERT_TRUE(dlg.Create(CBatchCfg::IDD, nullptr));
    dlg.ImportFile(WriteFile("57733, 1, 1.9, \n1=TT101, 10=33, "));
    Run(dlg);
    EXPECT_EQ(Text(dlg, 1070), QStringLiteral("硬件版本号不匹配"));
    dlg.ImportFile(WriteFile("58336, 2, 1.9, \n1=TT101, 10=33, "));
    Run(dlg);
    EXPECT_EQ(Text(dlg, 1070), QStringLiteral("设备类型码不匹配"));
    EXPECT_EQ(loop.device(0).tag, "OLDTAG");
    EXPECT_EQ(loop.device(0).configChangeCounter, 0);
}

TEST_F(BatchConfigTest, HandEditedFileIsReportedItemByItem)
{
    Start(SimDevice(kRx4491Type, 1));
    testsupport::PromptRecorder prompts;
    CBatchCfg dlg;
    ASSERT_TRUE(dlg.Create(CBatchCfg::IDD, nullptr));
    dlg.ImportFile(WriteFile("57733, 1, 1.9, \n14=abc, 10=99, 15=-5, "));
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_TRUE(prompts.Boxes()[0].text.contains(QStringLiteral("14=abc")));
    EXPECT_TRUE(prompts.Boxes()[0].text.contains(QStringLiteral("10=99")));
    Run(dlg);
    const hartsim::Device d = loop.device(0);
    EXPECT_FLOAT_EQ(d.upperRange, 100.0f) << "no zero written for the bad upper range";
    EXPECT_FLOAT_EQ(d.lowerRange, -5.0f);
    EXPECT_EQ(d.pv.unit, 32);
}

} // namespace
