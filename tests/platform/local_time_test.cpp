/*
 * Checks that a QDateTime is split into local calendar and clock fields, with weekdays counted
 * from Sunday as 0, and that the current time is read the same way.
 */
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalTime, FieldsOfAKnownLocalMoment)
{
    // 2024-02-29 was a Thursday.
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58, 7), Qt::LocalTime);
    const platform::LocalTime t = platform::ToLocalTime(moment);
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    // Thursday is 4 when Sunday counts as 0.
    EXPECT_EQ(t.dayOfWeek, 4);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 58);
    EXPECT_EQ(t.millisecond, 7);
}

TEST(LocalTime, SundayIsZeroAndUtcIsShownLocal)
{
    const QDateTime utc(QDate(2023, 1, 1), QTime(12, 0), Qt::UTC);
    // The expected fields come from Qt's own conversion, so the test holds in whatever time zone
    // it runs.
    const QDateTime local = utc.toLocalTime();
    const platform::LocalTime t = platform::ToLocalTime(utc);
    EXPECT_EQ(t.day, local.date().day());
    EXPECT_EQ(t.hour, local.time().hour());
    // Qt numbers Monday to Sunday 1 to 7; the remainder turns Sunday's 7 into 0 and leaves the
    // others alone.
    EXPECT_EQ(t.dayOfWeek, local.date().dayOfWeek() % 7);
    EXPECT_EQ(platform::ToLocalTime(QDateTime(QDate(2023, 1, 1), QTime(12, 0), Qt::LocalTime)).dayOfWeek, 0);
}

TEST(LocalTime, NowLiesBetweenTwoReadings)
{
    const QDateTime before = QDateTime::currentDateTime();
    const platform::LocalTime now = platform::GetLocalTime();
    const QDateTime after = QDateTime::currentDateTime();
    // Rebuilt from the separate fields, so a wrong one would push the moment outside the two
    // readings.
    const QDateTime got(QDate(now.year, now.month, now.day),
                        QTime(now.hour, now.minute, now.second, now.millisecond), Qt::LocalTime);
    EXPECT_LE(before, got);
    EXPECT_LE(got, after);
}

} // namespace
