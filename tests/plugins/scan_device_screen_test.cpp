// The cyclic scan page as a new user meets it: the whole program at the start geometry of a
// small screen (1366 x 768) against the demo loop, TT-501 scanned with the page's own timer.
// Every control lies whole inside the page and none covers another; the meter's needle moves
// with the swinging process value and the chart draws the PV as a curve. The screenshot goes to
// /tmp/talvik-scan-1366x768.png, taken after the user left the page and came back.
// TALVIK_SCAN_SECONDS=60 scans for a minute instead of a few cycles (to look at the result).

#include "../app/AppFixture.h"
#include "HangGuard.h"

#include "app/LeftView.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "app/TalvikApp.h"
#include "base/ColorRef.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "sim/LoopDescription.h"
#include "sim/Loop.h"
#include "trendview/ChartCtrlOb.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <chrono>
#include <set>

namespace {

const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);
constexpr int kScanned = 11; // TT-501
constexpr int kChartFrame = 9000;
constexpr int kMeterFrame = 9001;
constexpr int kCurrent = 1106;

template <class Pred>
bool PumpUntil(Pred done, int guardMs = 120000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class SmallScreenApp : public VrTalvikApp {
protected:
    QSize ScreenSize() const override { return {1366, 768}; }
};

class ScanDeviceScreenTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* stem : {"Common", "VrPTScanDevice"}) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name)));
        }
        for (const hartsim::Device& d : hartsim::demoDevices())
            loop.addDevice(d);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("demo"));
        ASSERT_TRUE(app.InitInstance());
        frame = app.MainFrame();
        tree = dynamic_cast<VrLeftView*>(frame->TreePane());
        ASSERT_NE(tree, nullptr);
        tree->SetSettleWait(0);
        host = frame->TabView();

        tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            t.SetCheck(n, cell->m_nAddress == kScanned);
        }
        tree->SearchDevices();
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
        ASSERT_EQ(VrDevice::GetOnlineDevCount(), 1);
    }
    void TearDown() override
    {
        app.ExitInstance();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        ProgramFolderTest::TearDown();
    }

    CTablePage* Page(int tab) const { return host->TableControl().GetPage(tab); }
    bool Idle(const CTablePage* page) const { return !VrLock::IsLocked() && page->IsLock() == 0; }
    static int Cycles(const CTablePage* page) { return page->property("cyclesDone").toInt(); }

    CTablePage* ShowScan()
    {
        tree->SetSelectEnabled(true);
        tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(kScanned)));
        int tab = -1;
        EXPECT_TRUE(PumpUntil([&] {
            tab = -1;
            for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
                if (Page(i) && Page(i)->windowTitle() == QStringLiteral(" Device Scan"))
                    tab = i;
            return tab > 0 && Idle(Page(0));
        }));
        if (tab < 0)
            return nullptr;
        host->TableControl().SelectTabByUser(tab);
        return Page(tab);
    }

    // Pixels of the image inside rect near the colour, and the rows they lie on.
    static std::pair<int, int> ColourPixels(const QImage& image, const QRect& rect, const QColor& colour)
    {
        int pixels = 0;
        std::set<int> rows;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue()) < 60) {
                    ++pixels;
                    rows.insert(y);
                }
            }
        return {pixels, static_cast<int>(rows.size())};
    }

    mutable hartsim::Loop loop;
    SmallScreenApp app;
    VrMainFrame* frame = nullptr;
    VrLeftView* tree = nullptr;
    VrTabFormView* host = nullptr;
};

TEST_F(ScanDeviceScreenTest, MeterMovesAndChartDrawsTheCurve)
{
    CTablePage* page = ShowScan();
    ASSERT_NE(page, nullptr);
    QWidget* meter = page->GetDlgItem(kMeterFrame);
    QWidget* chart = page->GetDlgItem(kChartFrame);
    ASSERT_TRUE(meter && chart);

    ASSERT_TRUE(PumpUntil([&] { return Cycles(page) >= 2; }));
    const QImage meterBefore = meter->grab().toImage();
    const QString currentBefore = page->GetDlgItemAs<QLineEdit>(kCurrent)->text();
    const QByteArray seconds = qgetenv("TALVIK_SCAN_SECONDS");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds.toInt());
    const int cycles = Cycles(page) + 6;
    ASSERT_TRUE(PumpUntil([&] { return Cycles(page) >= cycles && std::chrono::steady_clock::now() >= until; }, 180000));

    // The needle follows the loop current, which follows the swinging PV.
    EXPECT_NE(page->GetDlgItemAs<QLineEdit>(kCurrent)->text(), currentBefore);
    EXPECT_NE(meter->grab().toImage(), meterBefore) << "the needle moved";

    // Layout: every visible control whole inside the page, none covering another of its group.
    std::vector<std::pair<const QWidget*, QRect>> controls;
    for (const QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || platform::GetControlId(w) <= 0)
            continue;
        controls.emplace_back(w, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
    }
    EXPECT_GT(controls.size(), 20u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [w, r] = controls[i];
        EXPECT_TRUE(QRect(QPoint(0, 0), page->size()).contains(r)) << platform::GetControlId(w);
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (w->parentWidget() == controls[j].first->parentWidget())
                EXPECT_FALSE(r.intersects(controls[j].second))
                    << platform::GetControlId(w) << " covers " << platform::GetControlId(controls[j].first);
    }
    EXPECT_GE(chart->width(), 420);
    EXPECT_GE(chart->height(), 230);
    EXPECT_GE(meter->width(), 230);

    const QImage shot = page->grab().toImage();
    const QRect chartRect(chart->mapTo(page, QPoint(0, 0)), chart->size());
    const auto [pixels, rows] = ColourPixels(shot, chartRect, colorref::ToQColor(CChartCtrlOb::PaletteColour(kScanned)));
    EXPECT_GT(pixels, 20) << "the PV's curve is drawn";
    EXPECT_GE(rows, 3) << "over more than one height: a curve, not a dot";

    // The user leaves the page and comes back: the scan stops and starts again.
    {
        testsupport::HangGuard guard("leaving the scan page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
    }
    ASSERT_TRUE(PumpUntil([&] { return Idle(page) && Idle(Page(0)); }));
    const int left = Cycles(page);
    int tab = -1;
    for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
        if (Page(i) == page)
            tab = i;
    ASSERT_GT(tab, 0);
    host->TableControl().SelectTabByUser(tab);
    ASSERT_TRUE(PumpUntil([&] { return Cycles(page) >= left + 2; }));

    const QImage window = frame->grab().toImage();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window.save(QStringLiteral("/tmp/talvik-scan-1366x768.png")));
}

} // namespace
