/*
 * Checks that the pen list and the chart's series show the same state. Samples and enabled
 * addresses go in through the chart, clicks go in as mouse events on the list, and the results are
 * read from cell texts, the series' visible flags and rendered pixels.
 */
#include "ChartFixture.h"

#include "trendview/ChartCtrlWnd.h"
#include "trendview/PenList.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>

class Legend : public ChartFixture {
protected:
    CPenList* list() { return chart->GetCtrl()->PenList(); }

    // Sends a press and a release to the viewport, where Qt's item views take their mouse input.
    // sendEvent delivers at once, so the effect of the click can be checked as soon as this
    // returns.
    void clickCell(int row, int column)
    {
        const QPoint at = list()->CellRect(row, column).center();
        const QPointF global = list()->viewport()->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &release);
    }
};

TEST_F(Legend, ListsSixtyFourAddressesUnderSixTitles)
{
    ASSERT_EQ(list()->rowCount(), 64);
    ASSERT_EQ(list()->columnCount(), 6);
    const char* titles[] = {"Curve", "Node", "Time", "Value", "Display", "Range"};
    const int widths[] = {50, 80, 120, 80, 50, 50};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(list()->horizontalHeaderItem(c)->text(), QString(titles[c]));
        EXPECT_EQ(list()->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(list()->item(0, CPenList::kNode)->text(), QString("00"));
    EXPECT_EQ(list()->item(63, CPenList::kNode)->text(), QString("63"));
    EXPECT_EQ(list()->rowHeight(7), 18);
    // The row number is the address, so row 7 must lead to the very series object the chart holds
    // for address 7.
    EXPECT_EQ(list()->SeriesAt(7), chart->GetSeries(7));
}

TEST_F(Legend, RowShowsTheLastSampleOfItsAddress)
{
    // Address 9 was not enabled here: its row follows the samples all the same.
    chart->SetCurrentVal(9, 12.5);
    EXPECT_EQ(list()->item(9, CPenList::kValue)->text(), QString("12.500000"));
    const QString time = list()->item(9, CPenList::kTime)->text();
    EXPECT_EQ(time, QDateTime::fromSecsSinceEpoch(kStart).toString("yyyy-MM-dd HH:mm:ss"));
    chart->SetCurrentVal(9, -3); // same second: no new point, but the row follows
    EXPECT_EQ(list()->item(9, CPenList::kValue)->text(), QString("-3.000000"));
    EXPECT_TRUE(list()->item(8, CPenList::kValue)->text().isEmpty());
}

TEST_F(Legend, ClickOnDisplayTogglesOnlyThatCurve)
{
    chart->EnableAddr(2, 1);
    chart->EnableAddr(3, 1);
    clickCell(2, CPenList::kDisplay);
    EXPECT_EQ(chart->GetSeries(2)->visible, 0);
    EXPECT_EQ(chart->GetSeries(3)->visible, 1);
    clickCell(2, CPenList::kValue); // other columns only select
    EXPECT_EQ(chart->GetSeries(2)->visible, 0);
    clickCell(2, CPenList::kDisplay);
    EXPECT_EQ(chart->GetSeries(2)->visible, 1);
}

TEST_F(Legend, HiddenCurveLeavesThePlot)
{
    // Address 0 draws in red at value 50: y = 20 + 90 over x = 110 .. 310.
    chart->EnableAddr(0, 1);
    feed(0, kStart - 50, kStart - 10, 50.0);
    // Puts the plot's right edge at kStart. At 300 pixels for 60 s, a second is 5 pixels wide, so
    // the sample 50 s back lies at 360 - 250 = 110 and x = 202 falls well inside the curve.
    now = kStart;
    EXPECT_EQ(render().pixelColor(202, 110), QColor(255, 0, 0));
    clickCell(0, CPenList::kDisplay);
    EXPECT_EQ(render().pixelColor(202, 110), QColor(0, 128, 128)); // the plot's own colour
}
