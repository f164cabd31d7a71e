/*
 * Checks the ring of points each series keeps and the rules by which the chart fills it. Samples
 * enter through SetCurrentVal, stamped with the fixture's clock, so a test moves now forward to
 * get a new point; one test calls AddPoint directly to choose the times itself. StopSeries adds
 * gap markers to the same ring, and the address checks guard the way in.
 */
#include "ChartFixture.h"

#include "trendview/Series.h"

#include <QFile>

namespace {

// Lists the times from oldest to newest; a gap marker shows up as time 0.
std::vector<ChartTime> ringTimes(const CSeries& s)
{
    std::vector<ChartTime> times;
    for (int i = 0; i < s.RingCount(); ++i)
        times.push_back(s.RingPoint(i).time);
    return times;
}

} // namespace

using SeriesRing = ChartFixture;

TEST_F(SeriesRing, SecondSampleOfOneSecondUpdatesValueButAddsNoPoint)
{
    chart->SetCurrentVal(4, 10.0);
    chart->SetCurrentVal(4, 20.0);
    CSeries* s = chart->GetSeries(4);
    EXPECT_EQ(s->RingCount(), 1);
    EXPECT_EQ(s->RingPoint(0).value, 10.0);
    EXPECT_EQ(s->currentValue, 20.0);
    ++now;
    chart->SetCurrentVal(4, 30.0);
    EXPECT_EQ(ringTimes(*s), (std::vector<ChartTime>{kStart, kStart + 1}));
}

TEST_F(SeriesRing, FullRingDropsOldestPoint)
{
    CSeries s;
    const int capacity = CSeries::kRingSize - 1; // one slot tells full from empty
    for (int i = 1; i <= capacity; ++i)
        ASSERT_TRUE(s.AddPoint(i, i));
    EXPECT_EQ(s.RingCount(), capacity);
    EXPECT_EQ(s.RingPoint(0).time, 1);
    // One point more than fits: time 1 is dropped, the count stays the same and 2 becomes the
    // oldest.
    s.AddPoint(5000, 1.5);
    EXPECT_EQ(s.RingCount(), capacity);
    EXPECT_EQ(s.RingPoint(0).time, 2);
    EXPECT_EQ(s.NewestPoint().time, 5000);
    // Many laps later the ring still holds the newest points in order.
    for (int i = 0; i < 3000; ++i)
        s.AddPoint(6000 + i, 0);
    // The loop adds times 6000 to 8999, so the oldest one kept is 9000 less the capacity.
    EXPECT_EQ(s.RingPoint(0).time, 6000 + 3000 - capacity);
    EXPECT_EQ(s.NewestPoint().time, 8999);
}

TEST_F(SeriesRing, StopSeriesAddsOneGapOnlyToEnabledVisibleSeries)
{
    chart->EnableAddr(1, 1);
    chart->EnableAddr(2, 1);
    // Gives three cases: 1 is enabled and visible, 2 enabled but hidden, 3 visible but not
    // enabled.
    chart->GetSeries(2)->visible = 0;
    for (int a : {1, 2, 3})
        chart->SetCurrentVal(DWORD(a), 7.0);
    chart->StopSeries();
    // The newest point of series 1 is already a gap, so the second call must add nothing.
    chart->StopSeries();
    EXPECT_EQ(ringTimes(*chart->GetSeries(1)), (std::vector<ChartTime>{kStart, 0}));
    EXPECT_EQ(chart->GetSeries(1)->currentValue, 0.0);
    EXPECT_EQ(ringTimes(*chart->GetSeries(2)), (std::vector<ChartTime>{kStart}));
    EXPECT_EQ(chart->GetSeries(2)->currentValue, 7.0);
    EXPECT_EQ(ringTimes(*chart->GetSeries(3)), (std::vector<ChartTime>{kStart}));
    // The next sample follows the gap.
    ++now;
    chart->SetCurrentVal(1, 8.0);
    EXPECT_EQ(ringTimes(*chart->GetSeries(1)), (std::vector<ChartTime>{kStart, 0, kStart + 1}));
}

TEST_F(SeriesRing, AddressesOutsideThePollingRangeChangeNothing)
{
    chart->EnableAddr(64, 1);
    chart->EnableAddr(-1, 1);
    for (int a = 0; a < CChartCtrlOb::kSeriesCount; ++a) {
        EXPECT_EQ(chart->GetSeries(a)->enabled, 0) << a;
        EXPECT_EQ(chart->GetSeries(a)->visible, 1) << a;
    }
    EXPECT_EQ(chart->GetSeries(64), nullptr);
    EXPECT_EQ(chart->GetSeries(-1), nullptr);
    chart->SetCurrentVal(64, 1.0);
    chart->SetCurrentVal(0xFFFFFFFFu, 1.0);
    // 64 is 40 in hexadecimal, so this is the file a stored sample would have made.
    EXPECT_FALSE(QFile::exists(temp.file("40.dat")));
    chart->EnableAddr(63, 1);
    EXPECT_EQ(chart->GetSeries(63)->enabled, 1);
}

TEST_F(SeriesRing, PaletteRepeatsEverySixteenAddresses)
{
    EXPECT_EQ(chart->GetSeries(0)->colour, 0x0000FFu);
    EXPECT_EQ(chart->GetSeries(1)->colour, 0xFF0000u);
    EXPECT_EQ(chart->GetSeries(15)->colour, 0x80FF80u);
    EXPECT_EQ(chart->GetSeries(16)->colour, 0x0000FFu);
    // 63 is 3 * 16 + 15, so it takes the same colour as address 15.
    EXPECT_EQ(chart->GetSeries(63)->colour, 0x80FF80u);
}
