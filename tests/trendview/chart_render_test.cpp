#include "ChartFixture.h"

#include "trendview/ChartCmdBar.h"
#include "trendview/ChartCommands.h"
#include "trendview/ChartCtrlWnd.h"

#include <QAction>

#include <cstdlib>

// With the default axes (0..100, one minute) on the 400 x 400 chart the plot spans
// x 60..360 for the last 60 s and y 200..20 for values 0..100.
namespace {

const QColor kRed(255, 0, 0);    // address 0, palette 0x0000FF
const QColor kBlue(0, 0, 255);   // address 1, palette 0xFF0000
const QColor kPlot(0, 128, 128); // chart colour 0x808000
const QColor kBack(192, 192, 192);

// Curves are drawn smoothed, so a pixel on a curve may carry a little of the plot's colour.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 80 && std::abs(a.green() - b.green()) <= 80 &&
           std::abs(a.blue() - b.blue()) <= 80;
}

int countColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += near(image.pixelColor(x, y), colour);
    return n;
}

#define EXPECT_PEN(image, x, y, colour) EXPECT_PRED2(near, (image).pixelColor(x, y), colour)

} // namespace

class ChartRender : public ChartFixture {
protected:
    void toggleHistory()
    {
        chart->GetCtrl()->UpdateCmdUI();
        chart->GetCtrl()->CmdBar()->Action(chartcmd::kViewHistory)->trigger();
    }
};

TEST_F(ChartRender, TwoSeriesDrawInTheirPenColoursWhereTheValuesMap)
{
    chart->EnableAddr(0, 1);
    chart->EnableAddr(1, 1);
    // 50 over the last 50..10 s: y = 20 + 90, x = 60 + 50 .. 60 + 250.
    feed(0, kStart - 50, kStart - 10, 50.0);
    // 25 over the last 30..0 s: y = 20 + 135, x = 210 .. 360.
    feed(1, kStart - 30, kStart, 25.0);
    now = kStart;
    const QImage image = render();

    EXPECT_EQ(image.pixelColor(5, 5), kBack);
    EXPECT_EQ(image.pixelColor(100, 110), kPlot); // before the first red point
    for (int x : {115, 200, 305})
        EXPECT_PEN(image, x, 110, kRed) << x;
    EXPECT_EQ(image.pixelColor(320, 110), kPlot); // after the last red point
    EXPECT_EQ(image.pixelColor(200, 155), kPlot);
    for (int x : {215, 300, 350})
        EXPECT_PEN(image, x, 155, kBlue) << x;
    // The curves stay on their rows.
    EXPECT_EQ(countColour(image, QRect(60, 20, 300, 180), kRed),
              countColour(image, QRect(60, 110, 300, 1), kRed));
    EXPECT_EQ(countColour(image, QRect(60, 20, 300, 180), kBlue),
              countColour(image, QRect(60, 155, 300, 1), kBlue));
    // Grid lines in black at the computed positions (between curve rows).
    EXPECT_EQ(image.pixelColor(180, 130), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 92), QColor(Qt::black));
}

TEST_F(ChartRender, GapMarkerBreaksTheCurve)
{
    chart->EnableAddr(0, 1);
    feed(0, kStart - 50, kStart - 31, 50.0); // x 110 .. 205
    chart->StopSeries();
    feed(0, kStart - 20, kStart - 10, 50.0); // x 260 .. 310
    now = kStart;
    const QImage image = render();
    EXPECT_PEN(image, 150, 110, kRed);
    EXPECT_EQ(image.pixelColor(230, 110), kPlot);
    EXPECT_PEN(image, 280, 110, kRed);
}

TEST_F(ChartRender, LiveSeriesComesBackInThePausedView)
{
    chart->EnableAddr(0, 1);
    feed(0, kStart - 50, kStart - 10, 50.0);
    now = kStart;
    toggleHistory();
    ASSERT_EQ(chart->IsPaused(), 1);
    const CSeries* series = chart->GetSeries(0);
    ASSERT_EQ(series->historyCount, 41);
    EXPECT_EQ(series->History()[0].time, kStart - 50);
    EXPECT_EQ(series->History()[40].value, 50.0);

    // Time moves on and new values reach the ring, but the paused view shows the history.
    feed(0, kStart + 1, kStart + 200, 90.0);
    const QImage image = render();
    EXPECT_PEN(image, 200, 110, kRed);
    EXPECT_EQ(countColour(image, QRect(60, 20, 300, 180), kRed),
              countColour(image, QRect(60, 110, 300, 1), kRed));
    EXPECT_GT(countColour(image, QRect(56, 100, 4, 1), kRed), 0); // the paused view's red frame
    toggleHistory();
    const QImage live = render();
    EXPECT_EQ(live.pixelColor(200, 110), kPlot);
    EXPECT_PEN(live, 200, 38, kRed); // the newer values at 90
    EXPECT_EQ(countColour(live, QRect(56, 100, 4, 1), kRed), 0);
}

TEST_F(ChartRender, HistoryOutlivesTheSessionThatWroteIt)
{
    chart->EnableAddr(5, 1);
    feed(5, kStart - 50, kStart - 10, 50.0);
    chart.reset();
    store.reset(); // the store closes as it does at unload
    store = std::make_unique<HistoryStore>(temp.path());
    makeChart();
    chart->EnableAddr(5, 1);
    now = kStart;
    chart->SetCurrentVal(5, 50.0); // the address's first sample since the library loaded opens its file
    toggleHistory();
    EXPECT_EQ(chart->GetSeries(5)->historyCount, 42);
    // Address 5 draws in 0xFFFF00: cyan.
    EXPECT_PEN(render(), 150, 110, QColor(0, 255, 255));
}

TEST_F(ChartRender, PausedViewDrawsTheWholeWindowBeyondTheRingSize)
{
    chart->EnableAddr(0, 1);
    chart->SetTimeSpan(60);
    // An hour of samples, one a second: 3600 points, far more than the ring holds.
    feed(0, kStart - 3599, kStart, 50.0);
    now = kStart;
    toggleHistory();
    ASSERT_EQ(chart->GetSeries(0)->historyCount, 3600);
    const QImage image = render();
    for (int x : {70, 150, 250, 355})
        EXPECT_PEN(image, x, 110, kRed) << x;
}
