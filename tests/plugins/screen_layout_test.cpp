// The whole program against the demo loop at the start geometry of a small (1366 x 768) and a
// large (1920 x 1080) screen: the PV sweep with its chart and the identity page are laid out
// without squeezed controls, with scroll bars where a page needs more room than its pane, and
// readable chart toolbar buttons. Screenshots go to /tmp/talvik-<page>-<width>x<height>.png.

#include "../app/AppFixture.h"
#include "PumpUntil.h"

#include "app/LeftView.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "app/TalvikApp.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "sim/LoopDescription.h"
#include "sim/Loop.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <chrono>

namespace {

const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);

template <class Pred>
bool PumpUntil(Pred done, int guardMs = 20000)
{
    return testsupport::PumpUntil(done, guardMs);
}

class SizedApp : public VrTalvikApp {
public:
    QSize screen;

protected:
    QSize ScreenSize() const override { return screen; }
};

class ScreenLayoutTest : public ProgramFolderTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* stem : {"Common", "VrNodeTable", "VrLoopSweep"}) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name)));
        }
        for (const hartsim::Device& d : hartsim::demoDevices())
            loop.addDevice(d);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("demo"));
        app.screen = GetParam();
        ASSERT_TRUE(app.InitInstance());
        frame = app.MainFrame();
        tree = dynamic_cast<VrLeftView*>(frame->TreePane());
        ASSERT_NE(tree, nullptr);
        tree->SetSettleWait(0);
        host = frame->TabView();
    }
    void TearDown() override
    {
        app.ExitInstance();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        ProgramFolderTest::TearDown();
    }

    // The demo devices, found the way the README tells a new user.
    void SearchDemoLoop()
    {
        tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            t.SetCheck(n, cell->m_nAddress <= 2);
        }
        tree->SearchDevices();
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
        ASSERT_EQ(VrDevice::GetOnlineDevCount(), 3);
    }
    void Select(int address)
    {
        tree->SetSelectEnabled(true);
        const HTREEITEM node = address < 0 ? tree->RootNode() : tree->FindNode(tree->DeviceMgr().GetDeviceAt(address));
        ASSERT_NE(node, nullptr) << address;
        tree->Tree().SelectItem(node);
    }
    CTablePage* Page(int tab) const { return host->TableControl().GetPage(tab); }
    static QString Text(const CTablePage* page, int id)
    {
        auto* edit = page->GetDlgItemAs<QLineEdit>(id);
        return edit ? edit->text() : QString();
    }
    std::string Screen() const
    {
        return std::to_string(GetParam().width()) + "x" + std::to_string(GetParam().height());
    }
    void Shot(const char* page)
    {
        const QImage image = frame->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral("/tmp/talvik-%1-%2.png")
                                   .arg(QLatin1String(page), QString::fromStdString(Screen()))));
    }

    // Nothing of the page lies beyond the pane without a scroll bar to reach it, and no edit is
    // squeezed below the height its text needs.
    void ExpectReachableAndUnsqueezed(const CTablePage* page)
    {
        const CTableControl& tabs = host->TableControl();
        if (!host->VerticalScrollBar()->isVisible())
            EXPECT_LE(tabs.height(), host->height()) << Screen();
        if (!host->HorizontalScrollBar()->isVisible())
            EXPECT_LE(tabs.width(), host->width()) << Screen();
        const QRect content(QPoint(0, 0), page->size());
        int edits = 0;
        for (const QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            if (!edit->isVisible())
                continue;
            ++edits;
            EXPECT_GE(edit->height(), edit->minimumSizeHint().height()) << Screen() << " edit " << platform::GetControlId(edit);
            EXPECT_TRUE(content.contains(edit->geometry())) << Screen() << " edit " << platform::GetControlId(edit);
        }
        EXPECT_GT(edits, 0);
    }

    mutable hartsim::Loop loop;
    SizedApp app;
    VrMainFrame* frame = nullptr;
    VrLeftView* tree = nullptr;
    VrTabFormView* host = nullptr;
};

TEST_P(ScreenLayoutTest, SweepChartAndGridKeepTheirRoom)
{
    SearchDemoLoop();
    Select(-1);
    ASSERT_TRUE(PumpUntil([&] { return host->TableControl().GetPageCount() == 2; }));
    CTablePage* sweep = Page(1);
    host->TableControl().SelectTabByUser(1);
    ASSERT_TRUE(PumpUntil([&] { return !Text(sweep, 1201).isEmpty() && !Text(sweep, 1203).isEmpty(); }));
    ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked() && sweep->IsLock() == 0; }));
    QCoreApplication::processEvents();

    ExpectReachableAndUnsqueezed(sweep);
    // The chart, with its toolbar and legend, lies over its group box and off the grid.
    const QWidget* chart = sweep->findChild<QWidget*>(QStringLiteral("Chart Ctrl"));
    ASSERT_NE(chart, nullptr);
    for (int address = 0; address < 64; ++address) {
        const QWidget* value = sweep->GetDlgItem(1201 + address);
        ASSERT_NE(value, nullptr);
        EXPECT_FALSE(chart->geometry().intersects(value->geometry())) << Screen() << " node " << address;
    }
    // Readable toolbar buttons, whole inside the bar.
    const auto* bar = chart->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    int buttons = 0;
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (!button->isVisible() || button->defaultAction() == nullptr)
            continue;
        ++buttons;
        EXPECT_GE(button->height(), bar->iconSize().height()) << Screen();
        EXPECT_TRUE(bar->rect().contains(button->geometry())) << Screen();
    }
    EXPECT_EQ(buttons, 15) << Screen() << ": every button has room";
    // The small screen's pane is lower than the sweep page needs: it scrolls.
    if (GetParam().height() <= 768)
        EXPECT_TRUE(host->VerticalScrollBar()->isVisible());
    Shot("sweep");

    // Scrolled down to the last node, the tab strip stays where it was.
    const auto* strip = host->TableControl().findChild<QTabBar*>();
    ASSERT_NE(strip, nullptr);
    const QPoint stripAt = strip->mapTo(host, QPoint(0, 0));
    host->VerticalScrollBar()->setValue(host->VerticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->mapTo(host, QPoint(0, 0)), stripAt) << Screen();
    const QWidget* last = sweep->GetDlgItem(1201 + 63);
    EXPECT_TRUE(QRect(QPoint(0, 0), host->size()).contains(QRect(last->mapTo(host, QPoint(0, 0)), last->size())))
        << Screen() << ": node 63 in sight at the bar's end";
    Shot("sweep-scrolled");
}

TEST_P(ScreenLayoutTest, IdentityPageKeepsItsRoom)
{
    SearchDemoLoop();
    Select(1);
    ASSERT_TRUE(PumpUntil([&] { return Page(0) && Page(0)->windowTitle() == " Info"; }));
    CTablePage* identity = Page(0);
    ASSERT_TRUE(PumpUntil([&] { return !Text(identity, 9015).isEmpty(); }));
    ASSERT_TRUE(PumpUntil([&] { return !VrLock::IsLocked() && identity->IsLock() == 0; }));
    QCoreApplication::processEvents();
    ExpectReachableAndUnsqueezed(identity);
    Shot("identity");
}

TEST_P(ScreenLayoutTest, TreeShowsEveryDemoAddressToTickAndThePortsName)
{
    // With every address shown, as the README's search begins, the demo loop's addresses can
    // be ticked without scrolling: the rows are as high as their text, not 40 pixels.
    tree->ToggleOnlineOnly();
    QCoreApplication::processEvents();
    CXHtmlTree& t = tree->Tree();
    const QRect viewport = t.viewport()->rect();
    EXPECT_EQ(t.verticalScrollBar()->value(), 0);
    for (const hartsim::Device& d : hartsim::demoDevices()) {
        const HTREEITEM node = tree->FindNode(tree->DeviceMgr().GetDeviceAt(d.pollingAddress));
        ASSERT_NE(node, nullptr) << d.tag;
        const QRect row = t.visualItemRect(node);
        EXPECT_TRUE(viewport.contains(row)) << Screen() << " Dev_" << int(d.pollingAddress) << " is out of sight";
        EXPECT_GE(row.height(), t.fontMetrics().height()) << Screen();
        EXPECT_LT(row.height(), 40) << Screen();
    }
    // The port node shows the port's name whole.
    const QRect root = t.visualItemRect(tree->RootNode());
    EXPECT_EQ(t.GetItemText(tree->RootNode()), QStringLiteral("demo"));
    EXPECT_LE(root.left() + t.iconSize().width() + t.fontMetrics().horizontalAdvance(QStringLiteral("demo")),
              viewport.right())
        << Screen();
    Shot("tree");
}

INSTANTIATE_TEST_SUITE_P(StartGeometry, ScreenLayoutTest, ::testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
