// The device tree against the simulated loop on a pty, with the host's test plug-ins: the search,
// the selection road, the default pages, an address going offline, and a locked page.

#include "AppFixture.h"
#include "PumpUntil.h"

#include "app/LeftView.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/DeviceMessages.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "fieldlink/HartLinkTuning.h"
#include "global/VrSetting.h"
#include "sim/Loop.h"

#include <QCoreApplication>
#include <QFile>
#include <QVariant>

#include <chrono>

namespace {

// Runs the device tree and its page host together against two simulated devices, at polling
// addresses 1 and 3, and reads the outcome from node texts, tab captions and the current device.
// SetUp copies the plug-ins, starts the loop, stores its pty path as the serial port and only then
// builds the two views, which are given pointers to each other. Tests go through Search, which
// ticks addresses and waits for the scan to end, and then Select, which picks a node and so
// changes the pages. The current device is static state shared with VrDevice, so TearDown clears
// it.
const QString kPluginDir = QStringLiteral(TALVIK_TEST_PLUGIN_DIR);
constexpr WORD kPressureType = 0xE0B3;    // meterPT.ini
constexpr WORD kTemperatureType = 57552;  // meterTT.ini
constexpr WORD kListedMaker = 24650;

hartsim::Device SimDevice(std::uint8_t poll, std::uint16_t type)
{
    hartsim::Device d;
    d.hartRevision = 7;
    d.pollingAddress = poll;
    d.manufacturerId = kListedMaker;
    d.deviceType = type;
    // The identifier and the tag both follow the polling address, so no two simulated devices
    // share them: address 3 gives 0xA0B003 and TAG3.
    d.deviceId = 0xA0B000u + poll;
    d.deviceRevision = 2;
    d.softwareRevision = 9;
    d.tag = "TAG" + std::to_string(poll);
    return d;
}

template <class Pred>
bool PumpUntil(Pred done, int guardMs = 20000)
{
    return testsupport::PumpUntil(done, guardMs);
}

class DeviceTreeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The plug-ins must be in the program folder before the views start, because
        // OnInitialUpdate already shows default pages that come from VrNodeTable and VrLoopSweep.
        for (const char* stem : {"common", "VrNodeTable", "VrLoopSweep", "VrRangeDesk", "VrPTScanDevice",
                                 "VrTTSensor", "VrSensorSheet"}) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kPluginDir + QLatin1Char('/') + name, dir.file(name)));
        }
        VrLock::SetUpLock();
        // A process-wide setting, shortened so that addresses without a device cost less time;
        // TearDown puts 3000 ms back for the tests that follow.
        fieldlink::SetAnswerWait(std::chrono::milliseconds(1000));
        loop.addDevice(SimDevice(1, kPressureType));
        loop.addDevice(SimDevice(3, kTemperatureType));
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));

        host = std::make_unique<VrTabFormView>();
        tree = std::make_unique<VrLeftView>();
        // The two views are linked in both directions before either OnInitialUpdate runs, as the
        // tree's first update may already need the page host.
        tree->AttachPageHost(host.get());
        host->SetTreePane(tree.get());
        tree->SetSettleWait(0);
        tree->OnInitialUpdate();
        host->OnInitialUpdate();
    }
    void TearDown() override
    {
        // The views hold plain pointers to each other, so both go before anything else is taken
        // down, and the loop stops only when neither is left to use its port. This also runs after
        // a failed SetUp, when either pointer may still be null; reset accepts that.
        tree.reset();
        host.reset();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        fieldlink::SetAnswerWait(std::chrono::milliseconds(3000));
        ProgramFolderTest::TearDown();
    }

    QStringList NodeTexts() const
    {
        // Lists the direct children of the port node, in display order; the port node itself is
        // left out.
        QStringList texts;
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n))
            texts << t.GetItemText(n);
        return texts;
    }
    QStringList Tabs() const
    {
        QStringList tabs;
        CTableControl& control = host->TableControl();
        for (int i = 0; i < control.GetPageCount(); ++i) {
            QString caption;
            control.GetPageTitle(i, caption);
            tabs << caption;
        }
        return tabs;
    }
    // The test plug-in pages append what they are told to an "events" property, which gives the
    // order of notifications without access to the page class.
    QStringList Events(CTablePage* page) const { return page->property("events").toStringList(); }

    // Ticks addresses in the full list and runs the search to its end.
    void Search(std::initializer_list<int> addresses)
    {
        // The online-only list has no nodes for addresses that have not answered, so the full list
        // must be showing before they can be ticked.
        if (tree->IsOnlineOnly())
            tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            // Sets every node, not just the wanted ones, so ticks left by an earlier search are
            // cleared.
            t.SetCheck(n, std::find(addresses.begin(), addresses.end(), cell->m_nAddress) != addresses.end());
        }
        tree->SearchDevices();
        // Online-only was switched off above, so its return shows that the tree has dealt with the
        // end of the scan, not merely that scanning stopped. A failed ASSERT here leaves this
        // helper but not the calling test.
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
    }
    void Select(int address)
    {
        // A negative address stands for the port node. Selection is enabled first so that the
        // SelectItem below is acted on.
        tree->SetSelectEnabled(true);
        const HTREEITEM node = address < 0 ? tree->RootNode() : tree->FindNode(tree->DeviceMgr().GetDeviceAt(address));
        ASSERT_NE(node, nullptr) << address;
        tree->Tree().SelectItem(node);
    }

    // Declared before the views so that it is destroyed after them, even if TearDown does not
    // reset them.
    hartsim::Loop loop;
    std::unique_ptr<VrTabFormView> host;
    std::unique_ptr<VrLeftView> tree;
};

// Each caption is a plug-in name and a page index, so one library can supply several tabs:
// VrLoopSweep gives two here.
const QStringList kDefaultTabs = {"VrNodeTable 0", "VrLoopSweep 0", "VrLoopSweep 1"};
const QStringList kPressureTabs = {"common 0", "VrRangeDesk 0", "VrPTScanDevice 0", "VrPTScanDevice 1",
                                   "VrPTScanDevice 2", "VrSensorSheet 0"};
const QStringList kTemperatureTabs = {"common 0", "VrRangeDesk 0", "VrTTSensor 0", "VrPTScanDevice 0",
                                      "VrPTScanDevice 1", "VrPTScanDevice 2"};

TEST_F(DeviceTreeTest, StartsWithThePortNodeAndTheDefaultPages)
{
    EXPECT_TRUE(startupPrompts.Boxes().empty()) << "the simulator's port opened";
    EXPECT_TRUE(NodeTexts().isEmpty()) << "online only: the port node alone";
    EXPECT_EQ(Tabs(), kDefaultTabs);
    EXPECT_EQ(host->GetDefaultPagesFlag(), 1);
}

TEST_F(DeviceTreeTest, SearchShowsFoundDevicesAndSelectionLoadsTheirPages)
{
    // Address 2 is ticked but has no simulated device, so it must be missing from the result.
    Search({1, 2, 3});
    EXPECT_EQ(NodeTexts(), (QStringList{"TAG1@Polling 1", "TAG3@Polling 3"}));

    Select(1);
    EXPECT_EQ(Tabs(), kPressureTabs) << "common.dll first, then the type's list in order";
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), 1);
    EXPECT_EQ(tree->CurIndex(), 1);
    EXPECT_EQ(tree->LastType(), kPressureType);
    EXPECT_EQ(host->GetDefaultPagesFlag(), 0);
    // The single entry shows that the new page was told of its selection once, with no repeat
    // while the set was being built.
    EXPECT_EQ(Events(host->GetActivePage()), QStringList{"1132"});

    Select(3);
    EXPECT_EQ(Tabs(), kTemperatureTabs);
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), 3);

    Select(-1);
    EXPECT_EQ(Tabs(), kDefaultTabs) << "the port node shows the default pages";
    EXPECT_EQ(host->GetDefaultPagesFlag(), 1);
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(Events(host->GetActivePage()), QStringList{"1132"});
}

TEST_F(DeviceTreeTest, ManualOnlineRescansOneAddressAndForgetsTheOthers)
{
    Search({1, 3});
    // The command is built for address 3; device 1 is still answering on the loop, yet its node
    // has to disappear because it was not asked.
    tree->SendMessage(WM_COMMAND, VrLeftView::ManualOnlineCommand(3), 0);
    ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
    EXPECT_EQ(NodeTexts(), QStringList{"TAG3@Polling 3"});
}

TEST_F(DeviceTreeTest, OfflineMessageMarksTheDeviceOfflineAndShowsTheDefaultPages)
{
    Search({1, 3});
    Select(1);
    ASSERT_EQ(Tabs(), kPressureTabs);

    // The last argument is the polling address, here the device whose pages are showing.
    tree->SendMessage(MsgDeviceOffline, 0, 1);
    EXPECT_EQ(tree->DeviceMgr().GetDeviceAt(1)->m_bOnLine.load(), 0);
    EXPECT_EQ(Tabs(), kDefaultTabs);
    EXPECT_EQ(host->GetDefaultPagesFlag(), 1);
    EXPECT_EQ(NodeTexts(), QStringList{"TAG3@Polling 3"});
    // The node's own update arrives later and shows the default pages once more.
    // A mark on the page object, not its address: a new page may be built where the old one was.
    host->GetActivePage()->setProperty("shownBeforeTheUpdate", true);
    // The property was set on the page now showing, so an active page without it must be a newly
    // built one. The null check covers the moment when the old page is gone and no new one is
    // active.
    ASSERT_TRUE(PumpUntil([&] {
        CTablePage* active = host->GetActivePage();
        return active && !active->property("shownBeforeTheUpdate").isValid();
    }));
    EXPECT_EQ(Tabs(), kDefaultTabs);
}

TEST_F(DeviceTreeTest, LockedPageKeepsItsDeviceWhenAnotherTypeIsSelected)
{
    Search({1, 3});
    Select(1);
    CTablePage* page = host->GetActivePage();
    // From here on, the lock has to win over the selection: pages, current device, type and tree
    // selection must all stay with device 1.
    page->PageLock();

    Select(3);
    EXPECT_EQ(host->GetActivePage(), page) << "the locked page's set stays";
    EXPECT_EQ(Tabs(), kPressureTabs);
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), 1) << "the other family's device does not become current";
    EXPECT_EQ(VrDevice::GetCurDeviceType(), kPressureType);
    EXPECT_EQ(tree->LastType(), kPressureType);
    EXPECT_EQ(Events(page), (QStringList{"1132", "1126"})) << "told to leave, never told of the other device";
    // The tree moves its selection back to device 1, so the highlighted node and the visible pages
    // still match.
    EXPECT_EQ(tree->Tree().GetSelectedItem(), tree->FindNode(tree->DeviceMgr().GetDeviceAt(1)));

    Select(-1);
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), 1) << "nor does the port node take it away";
    EXPECT_EQ(Events(page), (QStringList{"1132", "1126", "1126"}));

    // The same selection that was refused above now goes through, which shows that the lock alone
    // was holding it back.
    page->PageUnLock();
    Select(3);
    EXPECT_EQ(Tabs(), kTemperatureTabs);
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), 3);
}

// The program's start-up with a port that does not open.
class StartupPortTest : public ProgramFolderTest {};

// No simulated loop is started here, so the configured port cannot open. One message box is
// expected, and the frame must still come up with scanning allowed and the default pages shown.
TEST_F(StartupPortTest, PortThatDoesNotOpenIsReportedOnceAndStartUpGoesOn)
{
    VrMainFrame frame;
    ASSERT_TRUE(frame.Create());
    const auto boxes = startupPrompts.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Open Serial Port Wrong."));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Talvik"));
    EXPECT_TRUE(frame.TreePane()->CanScan());
    EXPECT_EQ(frame.TabView()->GetDefaultPagesFlag(), 1);
}

} // namespace
