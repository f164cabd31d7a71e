// The PV sweep's progress, timer period, control ids and scan log.

#include "SweepMath.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The tests feed fixed inputs to the sweep's helper functions and compare the results with numbers
// worked out by hand; only the log test touches shared state, as it sets the process's time zone.
TEST(SweepMath, PercentHoldsAtNinetyUntilTheSweepEnds)
{
    std::vector<int> percents;
    for (int k = 1; k <= 4; ++k)
        percents.push_back(sweep::Percent(k, 4));
    // The fourth of four steps would be 100 but is held at 90. One of three gives 33, the fraction
    // dropped.
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 90}));
    EXPECT_EQ(sweep::Percent(1, 3), 33);
}

TEST(SweepMath, TimerPeriodNeverBelowHalfASecond)
{
    // 2 times 100 ms is 200 and is raised to 500, 5 times 100 meets the floor exactly, and 8 times
    // 100 passes through as 800.
    EXPECT_EQ(sweep::TimerPeriodMs(2, 100), 500);
    EXPECT_EQ(sweep::TimerPeriodMs(8, 100), 800);
    EXPECT_EQ(sweep::TimerPeriodMs(5, 100), 500);
}

TEST(SweepMath, EveryAddressHasItsOwnControls)
{
    // Addresses 0 and 1 have their ids in reverse order, so an id cannot be computed as a base
    // plus the address.
    EXPECT_EQ(sweep::UnitEditId(0), 11017);
    EXPECT_EQ(sweep::UnitEditId(1), 11016);
    EXPECT_EQ(sweep::UnitEditId(2), 11018);
    EXPECT_EQ(sweep::UnitEditId(16), 11048);
    EXPECT_EQ(sweep::UnitEditId(63), 11143);
    EXPECT_EQ(sweep::LabelId(32), 11064);
    EXPECT_EQ(sweep::LabelId(16), 11080);
    std::set<int> ids;
    // insert() reports false for an id already present, so a clash is caught across addresses and
    // across the three kinds of control, 192 ids in all.
    for (int a = 0; a < 64; ++a)
        for (int id : {sweep::ValueEditId(a), sweep::UnitEditId(a), sweep::LabelId(a)})
            EXPECT_TRUE(ids.insert(id).second) << "address " << a << " id " << id;
}

TEST(SweepMath, LogNameAndLine)
{
    // The expected texts are in UTC, so the zone is fixed first; tzset() makes the C library take
    // up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t when = 1797381287; // 2026-12-16 00:34:47 UTC
    EXPECT_EQ(sweep::LogFileName(when), "G_121626003447.log");
    // The file name runs month, day, two-digit year and time without separators. In the line, each
    // reading ends with a bar, the last one too, before the CR LF.
    const QByteArray line = sweep::LogLine(when, {{0, 12.5f, "kPa"}, {3, 4.0f, "mA"}});
    EXPECT_EQ(line, QByteArray("12/16/26 00:34:47: Polling->0, PV->12.500000 kPa | Polling->3, PV->4.000000 mA | \r\n"));
    EXPECT_TRUE(sweep::LogLine(when, {}).isEmpty());
}

} // namespace
