/*
 * Exercises the chart's toolbar commands by triggering their actions and reading the resulting
 * time span, value range and right edge from the chart. Enabled states are computed on request, so
 * the helpers refresh them before each look or click. The tests concentrate on limits: where
 * zooming stops, when a button greys out and which action makes it usable again. Time comes from
 * the fixture's clock, which makes the 1970 limit and the paused edge exact.
 */
#include "ChartFixture.h"

#include "trendview/ChartCmdBar.h"
#include "trendview/ChartCommands.h"
#include "trendview/ChartCtrlWnd.h"

#include <QAction>

#include <cfloat>

using namespace chartcmd;

class ChartCommands : public ChartFixture {
protected:
    QAction* action(int id) { return chart->GetCtrl()->CmdBar()->Action(id); }
    // Button states are brought up to date by UpdateCmdUI, so reading isEnabled() without it could
    // return the state from before the last change.
    bool enabled(int id)
    {
        chart->GetCtrl()->UpdateCmdUI();
        return action(id)->isEnabled();
    }
    // As a click does: only an enabled button acts.
    void click(int id)
    {
        // Without the refresh, trigger() would go by an old state. Qt ignores it on a disabled
        // action, which is why clicks past a limit below change nothing.
        chart->GetCtrl()->UpdateCmdUI();
        action(id)->trigger();
    }
};

TEST_F(ChartCommands, TimeSpanHalvesDownToOneAndDoublesUntilItWouldReachBefore1970)
{
    chart->SetTimeSpan(2);
    ASSERT_TRUE(enabled(kShrinkTimeAxis));
    click(kShrinkTimeAxis);
    EXPECT_EQ(chart->GetTimeSpan(), 1);
    EXPECT_FALSE(enabled(kShrinkTimeAxis));
    click(kShrinkTimeAxis);
    EXPECT_EQ(chart->GetTimeSpan(), 1);
    // Halving is integer division: 5 becomes 2.
    chart->SetTimeSpan(5);
    click(kShrinkTimeAxis);
    EXPECT_EQ(chart->GetTimeSpan(), 2);

    // With "now" at 1000 s a span of 8 minutes can still double (1000 - 960 > 0), 16 cannot.
    now = 1000;
    chart->SetTimeSpan(1);
    chart->Update();
    // Four clicks take the span from 1 to 16; the other two must have no effect.
    for (int i = 0; i < 6; ++i)
        click(kEnlargeTimeAxis);
    EXPECT_EQ(chart->GetTimeSpan(), 16);
    EXPECT_EQ(chart->IsMaxTimeSpan(), 1);
    EXPECT_FALSE(enabled(kEnlargeTimeAxis));
}

TEST_F(ChartCommands, ValueAxisZoomStopsAtOverflowAndAtAThousandth)
{
    chart->SetMinY(0);
    // Each step scales both ends by two, so 5e307 becomes 1e308, while 2e308 is beyond the largest
    // double of about 1.8e308.
    chart->SetMaxY(5e307);
    click(kEnlargeValueAxis);
    EXPECT_EQ(chart->GetYAxisMax(), 1e308);
    click(kEnlargeValueAxis); // 2e308 overflows: refused and disabled
    EXPECT_EQ(chart->GetYAxisMax(), 1e308);
    EXPECT_EQ(chart->GetYAxisMin(), 0);
    EXPECT_FALSE(enabled(kEnlargeValueAxis));
    click(kShrinkValueAxis); // shrinking allows enlarging again
    EXPECT_EQ(chart->GetYAxisMax(), 5e307);
    EXPECT_TRUE(enabled(kEnlargeValueAxis));

    // Powers of two halve without rounding, so the exact comparisons hold. The width goes from
    // 1/256 to 1/512, about 0.00195; the next half would be about 0.00098.
    chart->SetMinY(-1.0 / 512);
    chart->SetMaxY(1.0 / 512);
    click(kShrinkValueAxis); // half the width is 1/512, not below 0.001
    EXPECT_EQ(chart->GetYAxisMax(), 1.0 / 1024);
    click(kShrinkValueAxis); // 1/1024 is: refused and disabled
    EXPECT_EQ(chart->GetYAxisMax(), 1.0 / 1024);
    EXPECT_EQ(chart->GetYAxisMin(), -1.0 / 1024);
    EXPECT_FALSE(enabled(kShrinkValueAxis));
    click(kEnlargeValueAxis);
    EXPECT_TRUE(enabled(kShrinkValueAxis));
    EXPECT_EQ(chart->GetYAxisMax(), 1.0 / 512);
}

TEST_F(ChartCommands, ValueSpanMovesByOneGridStepAndResetRestoresSavedDefaults)
{
    chart->SetMinY(-10); // as the pages do before the legend is filled
    // Saves the defaults that the reset restores: minimum -10 and the initial maximum 100. The 90
    // set afterwards is not part of them, so the reset gives 100.
    chart->Localize();
    chart->SetGridNum(4, 4);
    chart->SetMaxY(90);
    // The step is the range divided by the intervals, one more than the grid lines. Moving up
    // lowers both ends by 20, from -10..90 to -30..70.
    click(kUpValueSpan); // d = 100 / 5
    EXPECT_DOUBLE_EQ(chart->GetYAxisMin(), -30);
    EXPECT_DOUBLE_EQ(chart->GetYAxisMax(), 70);
    chart->SetGridNum(4, 1);
    click(kDownValueSpan); // d = 100 / 2
    EXPECT_DOUBLE_EQ(chart->GetYAxisMin(), 20);
    EXPECT_DOUBLE_EQ(chart->GetYAxisMax(), 120);
    chart->SetTimeSpan(8);
    click(kResetCoordinate);
    EXPECT_EQ(chart->GetYAxisMin(), -10);
    EXPECT_EQ(chart->GetYAxisMax(), 100);
    EXPECT_EQ(chart->GetTimeSpan(), 1);
}

TEST_F(ChartCommands, PagingMovesThePausedRightEdgeOnlyWhilePaused)
{
    struct Case {
        int command;
        int span;
        int horiGrid;
        // Seconds by which the right edge should move: a page is the whole span, a time-span step
        // is one grid interval. Two minutes with 4 lines give 120 / 5 = 24.
        int delta;
    };
    const Case cases[] = {
        {kPreviousPage, 2, 4, -120}, {kNextPage, 2, 4, 120},
        {kPreviousTimeSpan, 2, 4, -24}, {kNextTimeSpan, 2, 4, 24},
        {kPreviousTimeSpan, 2, 6, -17}, {kNextTimeSpan, 2, 6, 17}, // 120 / 7 truncated
        {kNextTimeSpan, 1, 0, 60},
    };
    // The chart is still live here, so its right edge follows the clock and paging is not offered.
    for (int id : {kPreviousPage, kNextPage, kPreviousTimeSpan, kNextTimeSpan})
        EXPECT_FALSE(enabled(id)) << id;
    click(kViewHistory);
    ASSERT_EQ(chart->IsPaused(), 1);
    EXPECT_TRUE(action(kViewHistory)->isChecked());
    EXPECT_EQ(chart->GetMaxRight(), kStart);
    for (const Case& c : cases) {
        chart->SetTimeSpan(c.span);
        chart->SetGridNum(c.horiGrid, 4);
        // Puts the edge back, so the moves of earlier cases don't add up.
        chart->SetMaxRight(kStart);
        click(c.command);
        EXPECT_EQ(chart->GetMaxRight(), kStart + c.delta) << c.command << " grid " << c.horiGrid;
    }
    click(kViewHistory);
    EXPECT_EQ(chart->IsPaused(), 0);
    EXPECT_FALSE(action(kViewHistory)->isChecked());
}

TEST_F(ChartCommands, ButtonsWithoutActionStayDisabled)
{
    for (int id : {kProperty, kCurveConfig, kPrint})
        EXPECT_FALSE(enabled(id)) << id;
    for (int id : {kUpValueSpan, kDownValueSpan, kResetCoordinate, kViewHistory})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_EQ(action(kViewHistory)->toolTip(), QString("view history data"));
    EXPECT_EQ(action(kPreviousPage)->toolTip(), QString("pervious page"));
}
