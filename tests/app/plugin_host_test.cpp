// The plug-in host with small page plug-ins built under the table's file names: the library
// cache, the preload list, the page sets of a device type, the fallbacks and the Open command.

#include "AppFixture.h"

#include "app/PluginFiles.h"
#include "app/TabFormView.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "device/HartLinkApi.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartDevTable.h"
#include "platform/DialogTemplate.h"
#include "platform/ResourceStrings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QVariant>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <map>

// Lets googletest print a QString as text in failure messages. It stands outside the unnamed
// namespace because the lookup goes by the namespace of the argument's type, and QString is a
// global type.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kPluginDir = QStringLiteral(TALVIK_TEST_PLUGIN_DIR);

// Device records by polling address; everything else the host never asks for.
class RecordLink final : public device::HartLinkApi {
public:
    // The object registers itself as the program's device link and withdraws in the destructor, so
    // it has to outlive whatever still asks the link for records.
    RecordLink() { device::SetLink(this); }
    ~RecordLink() override { device::SetLink(nullptr); }

    // Gives the same reply to whatever is sent, so a page that issues a command during a test gets
    // an answer without any device.
    HartReply Transact(WORD, BYTE, const BYTE*, BYTE) override
    {
        HartReply reply;
        reply.result = 0xFE;
        return reply;
    }
    // Answers from the records map. An address without a record, or a length other than the full
    // record size, returns 0xFF and leaves out untouched; otherwise the whole record is copied and
    // 0xF0 returned.
    BYTE GetDevTable(BYTE address, BYTE* out, int length) override
    {
        const auto it = records.find(address);
        if (it == records.end() || length != int(kHartDevTableSize))
            return 0xFF;
        std::memcpy(out, it->second.data(), kHartDevTableSize);
        return 0xF0;
    }
    BYTE GetTagDesDate(BYTE, BYTE*, BYTE) override { return 0xFF; }
    void UnpackAscii(const BYTE*, char*, BYTE) override {}
    BYTE SetTableInUse(BYTE, WORD) override { return 0xF0; }
    BYTE ClearDevTable(BYTE) override { return 0xF0; }
    BYTE ResetProductType(BYTE) override { return 0xF0; }
    void SetCurrentIndex(BYTE) override {}
    int InitComm(const QString&) override { return 0; }
    BYTE ReturnAllThread() override { return 0xF0; }
    void SpecialRcv(WORD, WORD, WORD) override {}

    // Keyed by polling address and filled by CurrentDevice of the fixture.
    std::map<int, HartDevTable> records;
};

// Counts the attempts to open a library, by the name the tables use, and then lets the real host
// do the work.
class CountingHost : public VrTabFormView {
public:
    std::map<QString, int> opens;

protected:
    std::unique_ptr<PluginModule> OpenModule(const QString& folder, const QString& fileName) override
    {
        // Counted before the call, so a missing file counts too. A library served from the cache
        // does not come through here, and that is what makes caching visible in the tests.
        ++opens[fileName];
        return VrTabFormView::OpenModule(folder, fileName);
    }
};

// Page ids start at 0 again for each plug-in, so a tab is identified only by caption and id
// together.
struct Tab {
    QString caption;
    int id;
    bool operator==(const Tab&) const = default;
};
// Found by googletest through the namespace of Tab; prints a tab as, for example, common 0#0.
void PrintTo(const Tab& t, std::ostream* os) { *os << t.caption.toStdString() << "#" << t.id; }

class PluginHostTest : public ProgramFolderTest {
protected:
    // The host is made after the program folder is ready, since that is where it looks for its
    // modules.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        host = std::make_unique<CountingHost>();
        host->resize(600, 400);
    }
    // The host goes first, so its pages and modules are released while the program folder is still
    // there. The current device is then cleared because it points into mgr, which is destroyed
    // with the fixture.
    void TearDown() override
    {
        host.reset();
        VrDevice::SetCurrentDevice(nullptr);
        ProgramFolderTest::TearDown();
    }

    // Puts the modules of these table stems into the program folder.
    void Install(std::initializer_list<const char*> stems)
    {
        // The modules are copied with the ending .so although the tables name .dll files; the host
        // does the translation. QFile::copy does not overwrite, so installing the same stem twice
        // in one test fails.
        for (const char* stem : stems) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kPluginDir + QLatin1Char('/') + name, dir.file(name))) << stem;
        }
    }
    // Several files named by the tables are left out on purpose of this set, such as VrPTConfig
    // and VrTTTemperature, so that the fallbacks and repeated attempts can be seen.
    void InstallAll()
    {
        Install({"common", "VrNodeTable", "VrLoopSweep", "VrRangeDesk", "VrPTScanDevice", "VrTTSensor",
                 "VrSensorSheet", "vrmeshnet", "Regbridge", "VrTemp9Q"});
    }

    // Reads the tabs from left to right as caption and id, so that a whole page set is compared in
    // one expectation.
    std::vector<Tab> Tabs() const
    {
        std::vector<Tab> tabs;
        CTableControl& control = host->TableControl();
        for (int i = 0; i < control.GetPageCount(); ++i) {
            QString caption;
            control.GetPageTitle(i, caption);
            tabs.push_back({caption, control.GetPageID(i)});
        }
        return tabs;
    }

    // Makes a cell of the manager the current device with a record of its own.
    VrCellDevice* CurrentDevice(int address, WORD type, WORD maker, BYTE universalRevision, BYTE productType = 0)
    {
        // The cell belongs to the manager and is only borrowed. Type and maker go into the cell,
        // the universal revision and product type into the record that the link hands out; the
        // type code is written to both so that they agree.
        VrCellDevice* cell = mgr.GetDeviceAt(address);
        cell->m_bOnLine = 1;
        cell->m_bScan = 1;
        cell->m_wTypeCode = type;
        cell->m_wManuID = maker;
        HartDevTable record = HartDevTable::Initial();
        record.setU8(DevTableOffset::UniversalRevision, universalRevision);
        record.setU8(DevTableOffset::ProductType, productType);
        record.setU16(DevTableOffset::TypeCode, type);
        link.records[address] = record;
        VrDevice::SetCurrentDevice(cell);
        return cell;
    }

    // Declared before the manager and the host, so the link exists before them and is destroyed
    // after them.
    RecordLink link;
    VrDeviceMgr mgr;
    std::unique_ptr<CountingHost> host;
};

// With universal revision 7 a device of the listed maker keeps its type, while one of the other
// maker is treated as type 0; the row test below depends on this difference.
constexpr WORD kListedMaker = 24650;
constexpr WORD kOtherMaker = 0x1234;

TEST_F(PluginHostTest, PreloadOpensEachFileOnceAndSkipsMissingOnes)
{
    InstallAll();
    host->OnInitialUpdate();

    // A module that loaded is found in the cache by the repeats; a missing one is tried again.
    std::map<QString, int> expected;
    // The preload list repeats some names. A library that loaded is expected once; a missing one
    // adds up at each mention, so VrTTCalibrateCurrent.dll, named three times and not installed,
    // is tried three times.
    for (const QString& name : VrTabFormView::PreloadList())
        expected[name] = host->IsLibraryCached(name) ? 1 : expected[name] + 1;
    EXPECT_EQ(expected.size(), 18u);
    EXPECT_EQ(expected["VrPTScanDevice.dll"], 1);
    EXPECT_EQ(expected["VrTTCalibrateCurrent.dll"], 3);
    // Comparing the whole map also shows that the start-up pages, built in the same call, opened
    // no library beyond the preload.
    EXPECT_EQ(host->opens, expected);
    for (const char* present : {"common.dll", "VrNodeTable.dll", "VrRangeDesk.dll", "Regbridge.dll"})
        EXPECT_TRUE(host->IsLibraryCached(QString::fromLatin1(present))) << present;
    for (const char* missing : {"VrPTConfig.dll", "VRLevelOps.dll", "VrTTTemperature.dll"})
        EXPECT_FALSE(host->IsLibraryCached(QString::fromLatin1(missing))) << missing;

    // The start-up page set: the default pages, each plug-in's pages numbered from 0.
    EXPECT_EQ(Tabs(), (std::vector<Tab>{{"VrNodeTable 0", 0}, {"VrLoopSweep 0", 0}, {"VrLoopSweep 1", 1}}));
    host->ShowDefaultPages();
    EXPECT_EQ(host->opens["VrNodeTable.dll"], 1);
    EXPECT_EQ(Tabs().size(), 3u) << "a page change replaces the pages";
}

TEST_F(PluginHostTest, SameTypeAgainLoadsLibrariesOnceButMakesFreshPages)
{
    InstallAll();
    CurrentDevice(2, 57523, kListedMaker, 5); // meterPT.ini, type 0xE0B3
    host->ReloadPages(57523, kListedMaker);
    // The identity page from common comes first. VrRangeDesk stands in for the missing first file,
    // the other two missing files simply give no tab, and VrPTScanDevice contributes three pages
    // numbered 0 to 2.
    const std::vector<Tab> tabs = {{"common 0", 0},         {"VrRangeDesk 0", 0},    {"VrPTScanDevice 0", 0},
                                   {"VrPTScanDevice 1", 1}, {"VrPTScanDevice 2", 2}, {"VrSensorSheet 0", 0}};
    EXPECT_EQ(Tabs(), tabs) << "VrPTConfig.dll is missing: VrRangeDesk.dll takes its place";
    EXPECT_EQ(host->FileList(),
              (QStringList{"VrPTConfig.dll", "VrTTCalibrateCurrentImproved.dll", "VrPTScanDevice.dll",
                           "VrPTSpecialCommandModified.dll", "VrSensorSheet.dll"}));
    EXPECT_EQ(host->PageList().size(), tabs.size());
    // The serial is read before the reload because the reload replaces the page. A higher number
    // afterwards shows that a new page was made from the cached library.
    const int firstSerial = host->TableControl().GetPage(0)->property("serial").toInt();

    host->ReloadPages(57523, kListedMaker);
    EXPECT_EQ(Tabs(), tabs);
    EXPECT_GT(host->TableControl().GetPage(0)->property("serial").toInt(), firstSerial);
    // Two reloads give one attempt for each library that loaded and two for the three that are
    // missing. No preload ran on this host, so nothing else adds to the counts.
    for (const auto& [name, count] : host->opens)
        EXPECT_EQ(count, name == "VrPTConfig.dll" || name == "VrTTCalibrateCurrentImproved.dll"
                                 || name == "VrPTSpecialCommandModified.dll" ? 2 : 1)
            << name.toStdString() << ": a library that loaded is cached, a missing one is tried again";
}

TEST_F(PluginHostTest, TemperatureFallbackAndNoFallbackWithoutRangeDesk)
{
    // The missing file here is VrTTTemperature.dll, and VrRangeDesk again takes the first place
    // after the identity page.
    InstallAll();
    CurrentDevice(4, 57552, kListedMaker, 5); // meterTT.ini
    host->ReloadPages(57552, kListedMaker);
    EXPECT_EQ(Tabs(), (std::vector<Tab>{{"common 0", 0}, {"VrRangeDesk 0", 0}, {"VrTTSensor 0", 0},
                                        {"VrPTScanDevice 0", 0}, {"VrPTScanDevice 1", 1}, {"VrPTScanDevice 2", 2}}));

    // The old host has to go before the second half, because it still holds VrRangeDesk in its
    // cache and would use it even after the file is removed. The new host starts with an empty
    // cache.
    auto bare = std::make_unique<CountingHost>();
    host.swap(bare);
    bare.reset();
    QFile::remove(dir.file("VrRangeDesk.so"));
    host->ReloadPages(57552, kListedMaker);
    EXPECT_EQ(Tabs(), (std::vector<Tab>{{"common 0", 0}, {"VrTTSensor 0", 0}, {"VrPTScanDevice 0", 0},
                                        {"VrPTScanDevice 1", 1}, {"VrPTScanDevice 2", 2}}));
}

TEST_F(PluginHostTest, UnknownMakerWithUniversalRevision7TakesType0)
{
    InstallAll();
    // Both conditions are needed for type 0: a maker that is not listed and universal revision 7.
    // Each of the other two rows changes one of them and gets the pages of type 57552.
    struct Row {
        WORD maker;
        BYTE universal;
        QString config; // what the list shows of the configuration chosen
        int tabs;
    } rows[] = {
        {kOtherMaker, 7, "meterDF.ini", 5},  // common, VrRangeDesk, 3 x VrPTScanDevice
        {kOtherMaker, 5, "meterTT.ini", 6},  // the type's own pages
        {kListedMaker, 7, "meterTT.ini", 6}, // a listed maker keeps its type
    };
    for (const Row& row : rows) {
        // The same host goes through all rows, so each reload must also replace the pages of the
        // row before.
        CurrentDevice(6, 57552, row.maker, row.universal);
        host->ReloadPages(57552, row.maker);
        // Again the names asked for, not those loaded. In the first row
        // VrTTCalibrateCurrentImproved is missing, which leaves 1 + 1 + 3 = 5 tabs.
        const QStringList expected = row.config == "meterDF.ini"
            ? QStringList{"VrRangeDesk.dll", "VrTTCalibrateCurrentImproved.dll", "VrPTScanDevice.dll"}
            : QStringList{"VrTTTemperature.dll", "VrTTSensor.dll", "VrTTCalibrateCurrentImproved.dll",
                          "VrTTCalibrate.dll", "VrPTScanDevice.dll", "VrTTSpecialCommand.dll"};
        EXPECT_EQ(host->FileList(), expected) << row.maker << "/" << int(row.universal);
        EXPECT_EQ(int(Tabs().size()), row.tabs);
        EXPECT_EQ(host->PollingAddress(), 6);
    }
}

TEST_F(PluginHostTest, NoDeviceAndNoTreeGivesTheIdentityPageOnly)
{
    InstallAll();
    // Without a current device the type and maker passed to ReloadPages do not select a
    // configuration. The file list stays empty and the polling address reads 0xFF.
    VrDevice::SetCurrentDevice(nullptr);
    host->ReloadPages(57523, kListedMaker);
    EXPECT_TRUE(host->FileList().isEmpty());
    EXPECT_EQ(Tabs(), (std::vector<Tab>{{"common 0", 0}}));
    EXPECT_EQ(host->PollingAddress(), 0xFF);
}

TEST_F(PluginHostTest, OpenPluginByTypeTable)
{
    const std::pair<WORD, const char*> table[] = {
        {1, "VrTemp9Q.dll"},          {57523, "VrTemp9Qvr.dll"}, {57551, "VrPT2CalibrateTemperture.dll"},
        {57736, "Regbridge.dll"},     {58081, "VrRX4471.dll"},   {58082, "VrRX4481.dll"},
        {58296, "VrVN9205CalTemp.dll"}, {65281, "VrMeshNet.dll"}};
    // The lookup is static and gives an empty name for a code outside the table. 57552 has a
    // configuration of its own for ReloadPages but no entry here, so the two ways of choosing
    // pages are separate.
    for (const auto& [type, file] : table)
        EXPECT_EQ(VrTabFormView::PluginFileForType(type), QString::fromLatin1(file)) << type;
    for (WORD other : {0, 2, 57552, 65535})
        EXPECT_TRUE(VrTabFormView::PluginFileForType(other).isEmpty()) << other;

    InstallAll();
    host->ShowDefaultPages();
    host->OpenPluginByType(57552, QString());
    EXPECT_EQ(Tabs().size(), 3u) << "a code outside the table leaves the pages alone";

    // "VrMeshNet.dll" finds vrmeshnet.so: letter case does not matter.
    host->OpenPluginByType(65281, QStringLiteral("/tmp/net.cfg"));
    ASSERT_EQ(Tabs(), (std::vector<Tab>{{"vrmeshnet 0", 0}}));
    // The single entry shows that the new page was told the path given to the command, and told
    // once.
    EXPECT_EQ(host->GetActivePage()->property("events").toStringList(), QStringList{"1135:/tmp/net.cfg"});

    // A page this build does not have leaves the pages shown and says which file it is.
    testsupport::PromptRecorder prompts;
    host->OpenPluginByType(58081, QStringLiteral("x"));
    EXPECT_EQ(Tabs(), (std::vector<Tab>{{"vrmeshnet 0", 0}}));
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "The page VrRX4471.dll is not part of this build. The pages shown stay as they were.");
    // Unlike a missing file, a library that loads but offers no page does clear the pages shown,
    // and it raises no message: the box count stays at 1.
    for (WORD type : {57736, 1}) { // no GetDlgArray, null array: loaded, but no page
        host->OpenPluginByType(type, QStringLiteral("x"));
        EXPECT_TRUE(Tabs().empty()) << type;
    }
    EXPECT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_TRUE(host->IsLibraryCached("Regbridge.dll")) << "a library without pages stays cached";
    EXPECT_FALSE(host->IsLibraryCached("VrRX4471.dll"));
}

TEST_F(PluginHostTest, EachPluginFindsItsOwnTemplateAndTextsAndTheyGoWithIt)
{
    // Every test module registers dialog 64991 and text 64991 with its own name in them.
    constexpr UINT kSharedId = 64991;
    InstallAll();
    host->ShowDefaultPages();
    CTableControl& control = host->TableControl();
    ASSERT_EQ(control.GetPageCount(), 3);
    for (int i = 0; i < control.GetPageCount(); ++i) {
        CTablePage* page = control.GetPage(i);
        const QString plugin = page->property("plugin").toString();
        ASSERT_NE(page->GetDlgItemAs<QLabel>(1), nullptr) << plugin.toStdString();
        EXPECT_EQ(page->GetDlgItemAs<QLabel>(1)->text(), plugin) << "the page is built from its own template";
        EXPECT_EQ(page->property("ownText").toString(), QStringLiteral("text of ") + plugin);
    }
    // The host's own look-ups still find one of them through the chain while the modules are loaded.
    EXPECT_NE(platform::FindDialogTemplate(kSharedId), nullptr);
    EXPECT_TRUE(platform::LoadResString(kSharedId).startsWith(QStringLiteral("text of ")));

    // Closing the host unloads the modules: their resources leave the chain.
    host.reset();
    // Checked after the host is gone because the resources belong to the loaded modules. A
    // template left behind would point into a library that is no longer mapped.
    EXPECT_EQ(platform::FindDialogTemplate(kSharedId), nullptr);
    EXPECT_TRUE(platform::LoadResString(kSharedId).isNull());
}

// A page whose layout needs at least the given room.
class SizedPage : public CTablePage {
public:
    // The minimum size is put on a child inside a layout, so the page itself needs that much plus
    // the layout's margins.
    explicit SizedPage(QSize need)
    {
        auto* layout = new QVBoxLayout(this);
        auto* body = new QWidget(this);
        body->setMinimumSize(need);
        layout->addWidget(body);
    }
};

TEST_F(PluginHostTest, HostScrollsWhereThePageNeedsMoreRoomThanThePane)
{
    // host is the size of the pane and page the room asked for; the two flags say which bars must
    // appear.
    struct Case {
        QSize host, page;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {{800, 600}, {600, 400}, false, false},
        {{800, 400}, {600, 700}, false, true},
        {{500, 600}, {900, 300}, true, false},
        {{500, 400}, {900, 700}, true, true},
        {{800, 600}, {2600, 1900}, true, true}, // beyond the scroll sizes: scrolled up to them only
    };
    host->show();
    CTableControl& tabs = host->TableControl();
    for (const Case& c : cases) {
        // Removes the page of the case before, so that its size cannot influence the bars of this
        // one.
        tabs.CleanPage();
        host->resize(c.host);
        auto* page = new SizedPage(c.page);
        tabs.AddPage(QStringLiteral("sized"), 0, page);
        QApplication::processEvents();
        const std::string what = std::to_string(c.page.width()) + "x" + std::to_string(c.page.height());
        EXPECT_EQ(host->HorizontalScrollBar()->isVisible(), c.horizontal) << what;
        EXPECT_EQ(host->VerticalScrollBar()->isVisible(), c.vertical) << what;
        // The page keeps the room it needs, as far as the scroll sizes reach.
        const QSize pageMin = page->minimumSizeHint();
        // The room that the tab control keeps for itself, such as the tab strip; what is left is
        // the display area for the page.
        const QSize strip = tabs.size() - tabs.DisplayArea().size();
        QScrollBar* hBar = host->HorizontalScrollBar();
        QScrollBar* vBar = host->VerticalScrollBar();
        // Below the scroll width the page gets at least its own minimum, margins included. From
        // that width on it is cut off: page plus strip make exactly 2000, and the bar's range plus
        // the visible width come to the same 2000.
        if (c.page.width() < VrTabFormView::kScrollWidth) {
            EXPECT_GE(page->width(), pageMin.width()) << what;
        } else {
            EXPECT_EQ(page->width() + strip.width(), VrTabFormView::kScrollWidth) << what;
            EXPECT_EQ(hBar->maximum() + tabs.width(), VrTabFormView::kScrollWidth) << what;
        }
        // The same rule for the height, with 1500 as the limit, so a page asking for 1900 is laid
        // out in 1500 less the strip.
        if (c.page.height() < VrTabFormView::kScrollHeight) {
            EXPECT_GE(page->height(), pageMin.height()) << what;
        } else {
            EXPECT_EQ(page->height() + strip.height(), VrTabFormView::kScrollHeight) << what;
            EXPECT_EQ(vBar->maximum() + tabs.height(), VrTabFormView::kScrollHeight) << what;
        }
        // The tab control keeps the pane less the bars.
        EXPECT_EQ(tabs.pos(), QPoint(0, 0)) << what;
        // A vertical bar costs width and a horizontal one height, so each flag reduces the other
        // dimension.
        EXPECT_EQ(tabs.size(), c.host - QSize(c.vertical ? vBar->width() : 0, c.horizontal ? hBar->height() : 0))
            << what;
    }
}

// Scrolling moves the page under a tab strip that stays in place, so every tab stays in reach
// however far the page is scrolled.
TEST_F(PluginHostTest, TabStripStaysInPlaceWhileThePageScrolls)
{
    host->show();
    host->resize(500, 400);
    CTableControl& tabs = host->TableControl();
    auto* page = new SizedPage(QSize(1200, 900));
    tabs.AddPage(QStringLiteral("wide"), 0, page);
    // A second tab is needed for the last step, where it is chosen while the first page is
    // scrolled.
    tabs.AddPage(QStringLiteral("other"), 1, new SizedPage(QSize(100, 100)));
    QApplication::processEvents();
    QScrollBar* hBar = host->HorizontalScrollBar();
    QScrollBar* vBar = host->VerticalScrollBar();
    ASSERT_TRUE(hBar->isVisible());
    ASSERT_TRUE(vBar->isVisible());
    auto* strip = tabs.findChild<QTabBar*>();
    ASSERT_NE(strip, nullptr);
    // Mapped to host coordinates, so that a move of the tab control itself would show up as well
    // as a move of the strip within it.
    const QRect stripAtStart(strip->mapTo(host.get(), QPoint(0, 0)), strip->size());
    const QRect area = tabs.DisplayArea();
    EXPECT_EQ(page->pos(), area.topLeft());

    hBar->setValue(hBar->maximum());
    vBar->setValue(vBar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(QRect(strip->mapTo(host.get(), QPoint(0, 0)), strip->size()), stripAtStart) << "the tab strip stays";
    EXPECT_TRUE(strip->isVisible());
    // Scrolling shifts the page up and left by the values of the bars, while the tab control and
    // its strip stay where they are.
    EXPECT_EQ(page->pos(), area.topLeft() - QPoint(hBar->maximum(), vBar->maximum())) << "the page moves";
    // Only what lies inside the page area shows: the strip is never covered.
    EXPECT_EQ(page->mask().boundingRect(), area.translated(-page->pos()));
    // The strip was measured in the host and this point in the tab control; the two agree because
    // the control sits at the host's origin. The visible part of the page may not begin above the
    // strip's lower edge.
    EXPECT_FALSE(page->mapTo(&tabs, page->mask().boundingRect().topLeft()).y() < stripAtStart.bottom());
    // The last corner of the page is in sight at the bars' ends.
    EXPECT_EQ(page->geometry().bottomRight(), area.bottomRight());

    // Another tab can be reached by the strip, scrolled or not.
    EXPECT_TRUE(tabs.SelectTabByUser(1));
    QApplication::processEvents();
    EXPECT_EQ(tabs.GetCurSel(), 1);
}

TEST_F(PluginHostTest, WheelScrollsALineFirstAndMessage1139SetsTheScrollSizesAgain)
{
    host->show();
    host->resize(500, 400);
    host->TableControl().AddPage(QStringLiteral("sized"), 0, new SizedPage(QSize(400, 1200)));
    QApplication::processEvents();
    QScrollBar* bar = host->VerticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The step is a hundredth of the scroll height, 1500 / 100 = 15, and does not depend on the
    // size of the page.
    EXPECT_EQ(bar->singleStep(), VrTabFormView::kScrollHeight / 100);

    // One turn down: a line, then a form's usual scroll by the wheel.
    const QPoint inside(100, 100);
    // An angle of -120 is one notch of a common wheel, turned towards the user.
    QWheelEvent down(inside, host->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(host.get(), &down);
    const int afterDown = bar->value();
    // One line comes from the host and the rest from the usual wheel handling. With three lines
    // per notch that makes (1 + 3) * 15 = 60, well inside the bar's range, so nothing is cut off.
    EXPECT_EQ(afterDown, (1 + QApplication::wheelScrollLines()) * bar->singleStep());
    // A wheel event without any turn must not trigger the extra line either.
    QWheelEvent none(inside, host->mapToGlobal(inside), QPoint(), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(host.get(), &none);
    EXPECT_EQ(bar->value(), afterDown);
    EXPECT_EQ(host->TableControl().PageScrollOffset(), QPoint(0, afterDown)) << "the page moves under the bar";

    // Smaller scroll sizes leave nothing to scroll; 1139 brings back 2000 x 1500.
    host->SetScrollSizes(QSize(300, 300));
    // The page still needs a height of 1200, but the scroll sizes limit the range, and 300 x 300
    // fits into the pane of 500 x 400.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(host->SendMessage(VrTabFormView::MsgResetScrollSizes, 0, 0), 0);
    EXPECT_EQ(host->ScrollSizes(), QSize(VrTabFormView::kScrollWidth, VrTabFormView::kScrollHeight));
    EXPECT_TRUE(bar->isVisible());
}

TEST(PluginFilesTest, TableNamesMapToModulesInTheFolderOnly)
{
    testsupport::TempDir folder;
    ASSERT_TRUE(folder.ok());
    // Empty files are enough here, as the lookup goes by name alone. Case.so and CASE.so together
    // need a file system that tells letter case apart.
    for (const char* name : {"VrNodeTable.so", "vrmeshnet.so", "Case.so", "CASE.so"}) {
        QFile f(folder.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(folder.file("sub"));
    QFile inner(folder.file("sub/Inner.so"));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    const QString base = folder.path() + QLatin1Char('/');

    // The folder is accepted with or without a slash at its end, as this call and the next show.
    EXPECT_EQ(PluginModulePath(base, "VrNodeTable.dll"), folder.file("VrNodeTable.so"));
    EXPECT_EQ(PluginModulePath(folder.path(), "VRNODETABLE.DLL"), folder.file("VrNodeTable.so"));
    EXPECT_EQ(PluginModulePath(base, "VrMeshNet.dll"), folder.file("vrmeshnet.so"));
    EXPECT_EQ(PluginModulePath(base, "CASE.dll"), folder.file("CASE.so")) << "an exact match wins";
    // Only a plain file name counts. sub/Inner.dll is refused although sub/Inner.so exists, and so
    // is a path that leads out of the folder; an empty name or a bare ending gives nothing.
    for (const char* refused : {"Missing.dll", "sub/Inner.dll", "../VrNodeTable.dll", "", ".so"})
        EXPECT_TRUE(PluginModulePath(base, QString::fromLatin1(refused)).isEmpty()) << refused;

    // The trim page's fuller build, which the tables name, is served by the module that is built;
    // a module of its own would win.
    EXPECT_TRUE(PluginModulePath(base, "VrTTCalibrateCurrentImproved.dll").isEmpty()) << "neither module there";
    QFile trim(folder.file("VrTTCalibrateCurrent.so"));
    ASSERT_TRUE(trim.open(QIODevice::WriteOnly));
    EXPECT_EQ(PluginModulePath(base, "VrTTCalibrateCurrentImproved.dll"), folder.file("VrTTCalibrateCurrent.so"));
    EXPECT_EQ(PluginModulePath(base, "vrttcalibratecurrentimproved.DLL"), folder.file("VrTTCalibrateCurrent.so"));
    QFile fuller(folder.file("VrTTCalibrateCurrentImproved.so"));
    ASSERT_TRUE(fuller.open(QIODevice::WriteOnly));
    EXPECT_EQ(PluginModulePath(base, "VrTTCalibrateCurrentImproved.dll"), folder.file("VrTTCalibrateCurrentImproved.so"));

    PluginModule module;
    // The system's loader searches its own library directories for a name without a slash, so
    // accepting one could load a module from outside the program folder.
    EXPECT_FALSE(module.Open(QStringLiteral("VrNodeTable.so"))) << "never a bare name";
    EXPECT_FALSE(module.Open(folder.file("VrNodeTable.so"))) << "an empty file is no module";
}

} // namespace
