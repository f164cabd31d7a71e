/*
 * Checks where the chart puts things, first as pure arithmetic and then on real widgets. The
 * geometry tests feed boxes, grid counts and time windows to free functions and compare exact
 * pixels, including how fractions are cut. The window tests use the fixture's chart to confirm
 * that toolbar and legend land where those layouts say, and that button images are drawn whole.
 * The last test covers a chart that never gets a parent.
 */
#include "ChartFixture.h"

#include "trendview/ChartCmdBar.h"
#include "trendview/ChartCommands.h"
#include "trendview/ChartCtrlWnd.h"
#include "trendview/ChartGeometry.h"
#include "trendview/LegendBitmaps.h"
#include "trendview/PenList.h"

#include <QAction>
#include <QToolButton>

#include <cstdlib>

using namespace chartgeometry;

TEST(ChartGeometry, PlotAreaAndGridFollowIndentsAndGridCounts)
{
    const Box plot = PlotArea(400, 400, Indents{}, 150);
    EXPECT_EQ(plot, (Box{60, 20, 360, 200}));
    // Indents are given as left, top, right, bottom, and the pen list takes its height off below
    // the plot: the bottom is 300 - 70 - 30 = 200 and the right edge 500 - 20 = 480.
    EXPECT_EQ(PlotArea(500, 300, Indents{10, 5, 20, 30}, 70), (Box{10, 5, 480, 200}));

    std::vector<int> ys, xs;
    std::vector<double> values;
    // Four grid lines make five intervals, so indices 0 and 5 are the plot's own edges. Lines are
    // 180 / 5 = 36 pixels apart vertically, and values fall by 20 because index 0 is the top.
    for (int i = 0; i <= 5; ++i) {
        ys.push_back(GridLineY(plot, 4, i));
        xs.push_back(GridLineX(plot, 4, i));
        values.push_back(GridLineValue(-10, 90, 4, i));
    }
    EXPECT_EQ(ys, (std::vector<int>{20, 56, 92, 128, 164, 200}));
    EXPECT_EQ(xs, (std::vector<int>{60, 120, 180, 240, 300, 360}));
    EXPECT_EQ(values, (std::vector<double>{90, 70, 50, 30, 10, -10}));
    // Fractions are cut, not rounded: 181 / 5 * 3 = 108.6.
    EXPECT_EQ(GridLineY(Box{0, 0, 10, 181}, 4, 3), 108);
    // 299 / 3 * 2 is 199.33, cut to 199.
    EXPECT_EQ(GridLineX(Box{0, 0, 299, 10}, 2, 2), 199);
}

TEST(ChartGeometry, TimeLabelsStepByWholeSeconds)
{
    // 7 minutes over 5 intervals: 420 / 5 = 84 s.
    EXPECT_EQ(TimeLabelTime(10000, 7, 4, 0), 10000 - 420);
    EXPECT_EQ(TimeLabelTime(10000, 7, 4, 3), 10000 - 420 + 252);
    // 1 minute over 7 intervals: 60 / 7 = 8 s, so the last label falls short of the edge.
    EXPECT_EQ(TimeLabelTime(10000, 1, 6, 7), 10000 - 60 + 56);
}

TEST(ChartGeometry, TimeWindowKeepsItsLeftEdgeWhenTheSpanReachesBefore1970)
{
    // The limit is tested with twice the span: 1000 - 960 is still above 0, so 8 minutes pass.
    TimeWindow w = ComputeTimeWindow(1000, 8, 0);
    EXPECT_FALSE(w.maxSpan);
    EXPECT_EQ(w.left, 1000 - 480);
    // The last argument is the left edge in use. 1000 - 1080 is below 0, so that edge, 520, is
    // kept instead of moving to 1000 - 540 = 460.
    w = ComputeTimeWindow(1000, 9, w.left);
    EXPECT_TRUE(w.maxSpan);
    EXPECT_EQ(w.left, 520);
    EXPECT_TRUE(ComputeTimeWindow(120, 1, 0).maxSpan); // 120 - 120 is not above 0
}

TEST(ChartGeometry, PointsMapLinearlyIntoThePlot)
{
    const Box plot{60, 20, 360, 200};
    // 60 seconds over 300 pixels give 5 pixels per second, so time 1030 lands at 60 + 150 = 210.
    const TimeWindow w{1000, 1060, false};
    struct Case {
        ChartPoint point;
        int x, y;
        bool gap, skip;
    };
    // A point with time 0 marks a gap in the curve. It also lies left of the window, yet must come
    // back as a gap and not as skipped. Both window edges count as inside.
    const Case cases[] = {
        {{1000, 100.0}, 60, 20, false, false},
        {{1060, 0.0}, 360, 200, false, false},
        {{1030, 50.0}, 210, 110, false, false},
        {{1006, 33.3}, 90, 140, false, false},  // 66.7% of 180 = 120.06
        {{1020, 150.0}, 160, -70, false, false}, // above the range: clipped when drawn
        {{999, 50.0}, 0, 0, false, true},
        {{1061, 50.0}, 0, 0, false, true},
        {{0, 50.0}, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        const ScreenPoint s = MapPoint(plot, w, 0, 100, c.point);
        EXPECT_EQ(s.gap, c.gap) << c.point.time;
        EXPECT_EQ(s.skip, c.skip) << c.point.time;
        // The zeros in the gap and skip rows are only fillers, so coordinates are not compared
        // there.
        if (!c.gap && !c.skip) {
            EXPECT_EQ(s.x, c.x) << c.point.time;
            EXPECT_EQ(s.y, c.y) << c.point.time;
        }
    }
    EXPECT_TRUE(MapPoint(plot, w, 50, 50, {1030, 50.0}).skip); // an empty value range maps nothing
}

TEST(ChartGeometry, ToolbarAndLegendSitAtTheBottom)
{
    // At first the toolbar's top sits at the height less the pen-list height, 400 - 150 = 250, and
    // the legend fills the space below it.
    ChildLayout init = InitLayout(500, 400, 150);
    EXPECT_EQ(init.toolbar, (Box{0, 250, 500, 280}));
    EXPECT_EQ(init.legend, (Box{0, 280, 499, 398}));
    // A later arrangement puts the 30-pixel toolbar above the pen-list area, so it starts at 400 -
    // 150 - 30 = 220.
    ChildLayout arranged = ArrangeLayout(500, 400, 150, false);
    EXPECT_EQ(arranged.toolbar, (Box{0, 220, 500, 250}));
    EXPECT_EQ(arranged.legend, (Box{0, 250, 499, 390}));
    // Both tops equal the window height, which places toolbar and legend just below the visible
    // area.
    ChildLayout minimised = ArrangeLayout(500, 400, 150, true);
    EXPECT_EQ(minimised.toolbar.top, 400);
    EXPECT_EQ(minimised.legend.top, 400);
}

using ChartWindowLayout = ChartFixture;

TEST_F(ChartWindowLayout, ChildWindowsFollowTheChartRectangle)
{
    CChartCtrlWnd* wnd = chart->GetCtrl();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->geometry(), QRect(0, 0, 400, 400));
    EXPECT_EQ(wnd->CmdBar()->geometry(), QRect(0, 250, 400, 30));
    // QRect takes width and height where the layout boxes hold edges: 280 to 398 becomes a height
    // of 118.
    EXPECT_EQ(wnd->PenList()->geometry(), QRect(0, 280, 399, 118));

    // A chart lower down its page keeps toolbar and legend inside its own window.
    chart->SetPenListHeight(70);
    chart->SetRect(QRect(20, 300, 500, 400));
    EXPECT_EQ(chart->GetRect(), QRect(20, 300, 500, 400));
    EXPECT_EQ(wnd->geometry(), QRect(20, 300, 500, 400));
    // Child positions count from the chart window, not the page, so the chart's own offset of 300
    // plays no part: 400 - 70 - 30 = 300.
    EXPECT_EQ(wnd->CmdBar()->geometry(), QRect(0, 300, 500, 30));
    EXPECT_EQ(wnd->PenList()->geometry(), QRect(0, 330, 499, 60));

    // ArrangeCtrls moves the window without keeping the rectangle.
    chart->ArrangeCtrls(QRect(0, 0, 300, 300));
    EXPECT_EQ(wnd->geometry(), QRect(0, 0, 300, 300));
    EXPECT_EQ(chart->GetRect(), QRect(20, 300, 500, 400));
}

// The bounding box of the dark (glyph) pixels of an image, as drawn over white.
QRect InkBox(const QImage& image)
{
    // Flattened onto white first, because qGray ignores alpha and a transparent black pixel would
    // count as ink.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    // Starts as a null rectangle, which uniting ignores, so an image without dark pixels returns
    // an empty box.
    QRect box;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            if (qGray(flat.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(ChartWindowLayout, ToolbarButtonsShowTheirImagesWholeInsideTheBar)
{
    // As wide as the PV sweep's chart on a small screen: every button has room.
    page.resize(800, 400);
    chart->SetPenListHeight(70);
    chart->SetRect(QRect(0, 0, 800, 400));
    // isVisible() is true only when the parents are shown as well, so the page must be on screen
    // before the buttons are checked.
    page.show();
    CChartCmdBar* bar = chart->GetCtrl()->CmdBar();
    const QRect barRect = bar->rect();
    ASSERT_EQ(barRect.height(), 30);

    int checked = 0;
    // Only buttons that a live chart with span 1 enables are listed. Shrinking the time axis and
    // paging are disabled in that state.
    for (int id : {chartcmd::kEnlargeTimeAxis, chartcmd::kEnlargeValueAxis, chartcmd::kShrinkValueAxis,
                   chartcmd::kUpValueSpan, chartcmd::kDownValueSpan, chartcmd::kResetCoordinate,
                   chartcmd::kViewHistory}) {
        QAction* action = bar->Action(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isVisible()) << id << ": the button is not pushed into the overflow menu";
        EXPECT_TRUE(barRect.contains(button->geometry())) << id;
        EXPECT_GE(button->height(), 20) << id;
        EXPECT_GE(button->width(), 20) << id;

        // The glyph is drawn at the image's own size (a pixel either way for where antialiasing
        // falls), not shrunk to fit a squeezed button.
        const QRect own = InkBox(trendview::ToolbarImage(id).toImage());
        const QRect drawn = InkBox(button->grab().toImage());
        // Two empty boxes would agree in size and pass the comparisons without proving anything.
        ASSERT_FALSE(own.isEmpty()) << id;
        EXPECT_LE(std::abs(drawn.width() - own.width()), 1) << id << ": drawn " << drawn.width() << " wide, image " << own.width();
        EXPECT_LE(std::abs(drawn.height() - own.height()), 1) << id << ": drawn " << drawn.height() << " high, image " << own.height();
        ++checked;
    }
    EXPECT_EQ(checked, 7);
}

TEST(ChartInit, NullParentCreatesNothing)
{
    CChartCtrlOb chart;
    // With a null parent, InitCtrl reports 0 and creates no window. The getters below still have
    // to return the defaults, so they must not depend on that window.
    EXPECT_EQ(chart.InitCtrl(nullptr), 0);
    EXPECT_EQ(chart.GetCtrl(), nullptr);
    chart.Paint(nullptr); // draws nothing, and does not crash
    EXPECT_EQ(chart.GetTimeSpan(), 1);
    EXPECT_EQ(chart.GetYAxisMax(), 100.0);
    EXPECT_EQ(chart.GetPenListCtrlHeight(), 150);
    EXPECT_EQ(chart.GetGridNumHori(), 4);
    EXPECT_EQ(chart.GetGridNumVert(), 4);
}
