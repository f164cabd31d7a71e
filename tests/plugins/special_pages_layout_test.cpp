// The level meter's special commands page, the pressure-sensor settings page, both builds of the
// pressure special commands page, the burst mode page, the wireless network page and the level
// transmitter pages in the whole program against the demo loop, at the start geometry of a small
// (1366 x 768) and a large (1920 x 1080) screen: controls whole inside the page or reachable by
// the host's scroll bars, none overlapping another, none squeezed below what its text needs. With
// TALVIK_SHOT_DIR set, a screenshot of the main window goes there (<page>-<width>x<height>.png).

#include "../app/AppFixture.h"
#include "PumpUntil.h"

#include "app/LeftView.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "app/TalvikApp.h"
#include "base/Language.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "sim/LoopDescription.h"
#include "sim/Loop.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>

#include <chrono>

namespace {

const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);

// The default limit of two minutes leaves room for the slow steps here, the scan and a page's
// whole read; a condition met earlier ends the wait.
template <class Pred>
bool PumpUntil(Pred done, int guardMs = 120000)
{
    return testsupport::PumpUntil(done, guardMs);
}

// Reports the size set in screen in place of the machine's own, so the start geometry depends on
// the test row alone. The size must be set before InitInstance.
class SizedApp : public VrTalvikApp {
public:
    QSize screen;

protected:
    QSize ScreenSize() const override { return screen; }
};

// Rows fill the fields by position, so one that names a control in shown must also give
// minControls, as the RX4491Sensor rows do with 20 and 12005.
struct Layout {
    QSize screen;
    const char* plugin;   // file stem
    int address;          // the demo device it serves
    const char* caption;
    int readDone;         // an edit the page's read fills
    // A bound that must be exceeded: 20 asks for at least 21 controls. Pages with fewer give their
    // own number.
    unsigned minControls = 20;
    int shown = 0; // a control that must be on the page (0: none named)
};

class SpecialPagesLayoutTest : public ProgramFolderTest, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The modules are copied, and the port, language and screen size set, before InitInstance,
        // so that the program finds them all when it starts.
        for (const char* stem : {"Common", "VrNodeTable", "VrLoopSweep", GetParam().plugin}) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name)));
        }
        for (const hartsim::Device& d : hartsim::demoDevices())
            loop.addDevice(d);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("demo"));
        SetLangIDSetting(1033); // the English templates, whatever the machine's locale
        app.screen = GetParam().screen;
        ASSERT_TRUE(app.InitInstance());
        frame = app.MainFrame();
        tree = dynamic_cast<VrLeftView*>(frame->TreePane());
        ASSERT_NE(tree, nullptr);
        tree->SetSettleWait(0);
        host = frame->TabView();
    }
    void TearDown() override
    {
        // The program ends first, while the loop still serves its port, and the loop stops after
        // it. The current device is held outside the fixture and would otherwise be carried into
        // the next row's test.
        app.ExitInstance();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        ProgramFolderTest::TearDown();
    }

    std::string Name() const
    {
        return std::string(GetParam().plugin) + " " + std::to_string(GetParam().screen.width()) + "x"
            + std::to_string(GetParam().screen.height());
    }

    // The demo device found, selected, and the plug-in's page shown after its read.
    CTablePage* ShowPage()
    {
        tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            // Ticks the one node with the row's address and clears the others, so the search
            // covers a single address.
            t.SetCheck(n, cell->m_nAddress == GetParam().address);
        }
        tree->SearchDevices();
        // Both must hold: the scan has ended and the tree is in its online-only view, which was
        // toggled above.
        EXPECT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
        tree->SetSelectEnabled(true);
        tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(GetParam().address)));
        CTableControl& tabs = host->TableControl();
        EXPECT_TRUE(PumpUntil([&] { return tabs.GetPageCount() >= 1 && !VrLock::IsLocked() && tabs.GetPage(0)->IsLock() == 0; }));
        // A plug-in of the device's own page list is there already; any other is loaded by name.
        if (tabs.GetPageCount() == 1) {
            // The host is asked for the plug-in by a .dll name although the module copied in SetUp
            // is a .so; a result of 0 means it was loaded.
            EXPECT_EQ(host->LoadPlugin(VrSetting().GetModuleFullPath(), QString::fromLatin1(GetParam().plugin) + ".dll"), 0);
        }
        EXPECT_EQ(tabs.GetPageCount(), 2);
        EXPECT_TRUE(tabs.SelectTabByUser(1));
        CTablePage* page = tabs.GetPage(1);
        if (!page)
            return nullptr;
        // Compared to the letter, so the leading blank in captions such as " SpecialCommand"
        // counts.
        EXPECT_EQ(page->windowTitle(), GetParam().caption);
        // Text in the named edit shows that the read has reached it, but other controls may be
        // filled later; the free lock and the unlocked page show that the read is over.
        EXPECT_TRUE(PumpUntil([&] {
            return !page->GetDlgItemText(GetParam().readDone).isEmpty() && !VrLock::IsLocked() && page->IsLock() == 0;
        }));
        // Lets late layout and paint events run before anything is measured. A round ends when no
        // event is pending or after about 5 ms, so this takes roughly 100 ms at most.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return page;
    }

    // Members are destroyed in reverse order, so the program goes before the loop it talks to. The
    // three pointers below are borrowed from the program; the test never deletes them.
    mutable hartsim::Loop loop;
    SizedApp app;
    VrMainFrame* frame = nullptr;
    VrLeftView* tree = nullptr;
    VrTabFormView* host = nullptr;
};

// The page's controls: the widgets that show something, whether or not they carry an id.
std::vector<const QWidget*> Controls(const QWidget* page)
{
    // Searches all levels, so controls inside group boxes are included. isVisible is false when an
    // ancestor is hidden, which leaves out the contents of hidden groups.
    std::vector<const QWidget*> out;
    for (const QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
            || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w))
            out.push_back(w);
    }
    return out;
}

TEST_P(SpecialPagesLayoutTest, ControlsKeepTheirRoom)
{
    CTablePage* page = ShowPage();
    ASSERT_NE(page, nullptr);
    const CTableControl& tabs = host->TableControl();
    // Without a scroll bar there is no way to reach what lies outside the host, so the tabs must
    // fit; with one they may be larger.
    if (!host->VerticalScrollBar()->isVisible()) {
        EXPECT_LE(tabs.height(), host->height()) << Name();
    }
    if (!host->HorizontalScrollBar()->isVisible()) {
        EXPECT_LE(tabs.width(), host->width()) << Name();
    }

    if (GetParam().shown != 0) {
        const QWidget* named = page->GetDlgItem(GetParam().shown);
        ASSERT_NE(named, nullptr) << Name();
        EXPECT_TRUE(named->isVisible()) << Name() << " control " << GetParam().shown;
    }
    const std::vector<const QWidget*> controls = Controls(page);
    // Guards the loop below, which would pass without checking anything on an empty page.
    EXPECT_GT(controls.size(), GetParam().minControls) << Name();
    for (const QWidget* w : controls) {
        const int id = platform::GetControlId(w);
        const QWidget* parent = w->parentWidget();
        // Whole inside its parent (the page or its group box).
        EXPECT_TRUE(QRect(QPoint(0, 0), parent->size()).contains(w->geometry())) << Name() << " control " << id;
        // Not squeezed: its text fits, at a readable height.
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << Name() << " control " << id;
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << Name() << " control " << id;
        EXPECT_GE(w->height(), w->fontMetrics().height()) << Name() << " control " << id;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // The text is measured as one line, so even a label that wraps must be wide enough for
            // all of it.
            EXPECT_GE(w->width(), label->fontMetrics().horizontalAdvance(label->text())) << Name() << " label " << id;
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            // Uses the space inside the frame and asks for 4 pixels more than the text: a text of
            // 80 pixels needs at least 84.
            EXPECT_GE(edit->contentsRect().width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 4)
                << Name() << " edit " << id << " \"" << edit->text().toStdString() << '"';
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            EXPECT_GT(w->width(), button->fontMetrics().horizontalAdvance(button->text())) << Name() << " button " << id;
        }
        // No two controls of one parent overlap.
        for (const QWidget* other : controls) {
            // Geometry is relative to the parent, so only siblings can be compared; a group box is
            // thus not held against its own contents. Ordering by address takes each pair once.
            if (other != w && other->parentWidget() == parent && w < other) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << Name() << " controls " << id << " and " << platform::GetControlId(other);
            }
        }
    }

    const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR");
    // An ASSERT inside the lambda leaves only the lambda, so the scrolling checks still run when
    // the first screenshot fails.
    auto shot = [&](const char* suffix) {
        if (shots.isEmpty())
            return;
        const QImage image = frame->grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString name = QStringLiteral("%1-%2x%3%4.png")
                                 .arg(QString::fromLatin1(GetParam().plugin))
                                 .arg(GetParam().screen.width())
                                 .arg(GetParam().screen.height())
                                 .arg(QLatin1String(suffix));
        ASSERT_TRUE(image.save(QDir(shots).filePath(name)));
    };
    shot("");

    // Scrolled to the page's far corner, the tab strip stays where it was with every tab in sight.
    const auto* strip = tabs.findChild<QTabBar*>();
    ASSERT_NE(strip, nullptr);
    // Taken in the host's coordinates before scrolling, so that a strip moving with the page would
    // show up as a difference.
    const QPoint stripAt = strip->mapTo(host, QPoint(0, 0));
    host->HorizontalScrollBar()->setValue(host->HorizontalScrollBar()->maximum());
    host->VerticalScrollBar()->setValue(host->VerticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->mapTo(host, QPoint(0, 0)), stripAt) << Name();
    // tabRect is relative to the strip; adding stripAt turns it into host coordinates. With the
    // strip at (0, 10), a tab at (60, 0) is checked at (60, 10).
    for (int i = 0; i < strip->count(); ++i)
        EXPECT_TRUE(QRect(QPoint(0, 0), host->size()).contains(strip->tabRect(i).translated(stripAt)))
            << Name() << " tab " << i << " is out of sight";
    shot("-scrolled");
}

// Each plug-in has two rows that differ only in screen size. The address must be that of a demo
// device, and the fifth value must name an edit that the page's read fills, or ShowPage waits
// until its limit and fails.
INSTANTIATE_TEST_SUITE_P(
    StartGeometry, SpecialPagesLayoutTest,
    ::testing::Values(Layout{QSize(1366, 768), "VrLevelOps", 4, "Special Command", 16013},
                      Layout{QSize(1920, 1080), "VrLevelOps", 4, "Special Command", 16013},
                      Layout{QSize(1366, 768), "VrLLSeta", 1, "Sensor", 43251},
                      Layout{QSize(1920, 1080), "VrLLSeta", 1, "Sensor", 43251},
                      Layout{QSize(1366, 768), "VrLLSetb", 1, "AlarmSet", 44248},
                      Layout{QSize(1920, 1080), "VrLLSetb", 1, "AlarmSet", 44248},
                      Layout{QSize(1366, 768), "VrLLAlarm", 1, "AlarmView", 4001},
                      Layout{QSize(1920, 1080), "VrLLAlarm", 1, "AlarmView", 4001},
                      Layout{QSize(1366, 768), "CellSetup", 0, "Press Sensor Cfg", 1009},
                      Layout{QSize(1920, 1080), "CellSetup", 0, "Press Sensor Cfg", 1009},
                      Layout{QSize(1366, 768), "VrPushCycle", 3, "Burst Configure", 15002},
                      Layout{QSize(1920, 1080), "VrPushCycle", 3, "Burst Configure", 15002},
                      Layout{QSize(1366, 768), "VrMeshNet", 0, "Wireless Network", 6001, 14},
                      Layout{QSize(1920, 1080), "VrMeshNet", 0, "Wireless Network", 6001, 14},
                      Layout{QSize(1366, 768), "VrPTSpecialCommandModified", 0, " SpecialCommand", 10020},
                      Layout{QSize(1920, 1080), "VrPTSpecialCommandModified", 0, " SpecialCommand", 10020},
                      Layout{QSize(1366, 768), "VrPTSpecialCommand", 7, " SpecialCommand", 10003},
                      Layout{QSize(1920, 1080), "VrPTSpecialCommand", 7, " SpecialCommand", 10003},
                      Layout{QSize(1366, 768), "VrTTTemperature", 2, "PV Setting", 3975},
                      Layout{QSize(1920, 1080), "VrTTTemperature", 2, "PV Setting", 3975},
                      Layout{QSize(1366, 768), "RX4491Temperature", 12, "PV Setting", 2010},
                      Layout{QSize(1920, 1080), "RX4491Temperature", 12, "PV Setting", 2010},
                      // Sensor 2's liquid-level group, the column's lowest group.
                      Layout{QSize(1366, 768), "RX4491Sensor", 12, "Sensor", 4470, 20, 12005},
                      Layout{QSize(1920, 1080), "RX4491Sensor", 12, "Sensor", 4470, 20, 12005},
                      Layout{QSize(1366, 768), "VrLLFactory", 1, "FactoryTool", 1007},
                      Layout{QSize(1920, 1080), "VrLLFactory", 1, "FactoryTool", 1007},
                      Layout{QSize(1366, 768), "VrLLTrouble", 1, "Trouble Shooting", 5000},
                      Layout{QSize(1920, 1080), "VrLLTrouble", 1, "Trouble Shooting", 5000},
                      Layout{QSize(1366, 768), "VrTTCalibrateCurrent", 0, " CurrentAdj", 2826, 10},
                      Layout{QSize(1920, 1080), "VrTTCalibrateCurrent", 0, " CurrentAdj", 2826, 10},
                      Layout{QSize(1366, 768), "VrZV718ShowWinItem", 12, "LCD Setting", 1002, 9},
                      Layout{QSize(1920, 1080), "VrZV718ShowWinItem", 12, "LCD Setting", 1002, 9},
                      Layout{QSize(1366, 768), "VrZV718Sensor", 10, "Sensor", 4470},
                      Layout{QSize(1920, 1080), "VrZV718Sensor", 10, "Sensor", 4470},
                      Layout{QSize(1366, 768), "VrTTSensor", 2, "Sensor", 2016},
                      Layout{QSize(1920, 1080), "VrTTSensor", 2, "Sensor", 2016}),
    [](const ::testing::TestParamInfo<Layout>& info) {
        // Gives names such as VrLevelOps_1366x768. GoogleTest takes only letters, digits and
        // underscores here and wants each name once, so a second row with the same plug-in and
        // size would need something more in its name.
        return std::string(info.param.plugin) + "_" + std::to_string(info.param.screen.width()) + "x"
            + std::to_string(info.param.screen.height());
    });

} // namespace
