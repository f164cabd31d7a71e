// The cyclic scan page as a new user meets it: the whole program at the start geometry of a
// small screen (1366 x 768) against the demo loop, TT-501 scanned with the page's own timer.
// Every control lies whole inside the page and none covers another; the meter's needle moves
// with the swinging process value and the chart draws the PV as a curve. The screenshot goes to
// /tmp/talvik-scan-1366x768.png, taken after the user left the page and came back.
// TALVIK_SCAN_SECONDS=60 scans for a minute instead of a few cycles (to look at the result).

#include "DemoScreenFixture.h"
#include "HangGuard.h"

#include "base/ColorRef.h"
#include "trendview/ChartCtrlOb.h"
#include "trendview/PenList.h"

#include <QHeaderView>

namespace {

using demoscreen::PumpUntil;

constexpr int kScanned = 11; // TT-501
constexpr int kChartFrame = 9000;
constexpr int kMeterFrame = 9001;
constexpr int kCurrent = 1106;
constexpr int kGuardMs = 120000; // a scan cycle waits on the loop's answers

class ScanDeviceScreenTest : public demoscreen::DemoScreenTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        guardMs = kGuardMs;
        StartDemo({"Common", "VrPTScanDevice"}, {kScanned});
    }

    static int Cycles(const CTablePage* page) { return page->property("cyclesDone").toInt(); }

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
};

TEST_F(ScanDeviceScreenTest, MeterMovesAndChartDrawsTheCurve)
{
    CTablePage* page = Open(kScanned, QStringLiteral(" Device Scan"));
    ASSERT_NE(page, nullptr);
    QWidget* meter = page->GetDlgItem(kMeterFrame);
    QWidget* chart = page->GetDlgItem(kChartFrame);
    ASSERT_TRUE(meter && chart);

    ASSERT_TRUE(PumpUntil([&] { return Cycles(page) >= 2; }, kGuardMs));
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
    const auto controls = Controls(page, Numbered);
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
    // The legend under the chart shows its header whole and the scanned device's row.
    const CPenList* legend = page->findChild<CPenList*>();
    ASSERT_NE(legend, nullptr);
    const QHeaderView* legendHeader = legend->horizontalHeader();
    EXPECT_GE(legendHeader->height(), legendHeader->sizeHint().height());
    EXPECT_GE(legend->viewport()->height(), CPenList::kRowHeight) << "a whole row below the header";
    EXPECT_EQ(legend->rowAt(0), kScanned) << "the first row shown is the scanned device's";
    EXPECT_TRUE(QRect(chart->mapTo(page, QPoint(0, 0)), chart->size())
                    .contains(QRect(legend->mapTo(page, QPoint(0, 0)), legend->size())))
        << "the legend lies inside the chart's frame";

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
    ASSERT_TRUE(PumpUntil([&] { return Idle(page) && Idle(Page(0)); }, kGuardMs));
    const int left = Cycles(page);
    int tab = -1;
    for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
        if (Page(i) == page)
            tab = i;
    ASSERT_GT(tab, 0);
    host->TableControl().SelectTabByUser(tab);
    ASSERT_TRUE(PumpUntil([&] { return Cycles(page) >= left + 2; }, kGuardMs));

    Shot("scan");
}

} // namespace
