/*
 * Splits a moment into local calendar and clock fields; the current-time form feeds the system
 * clock through the same conversion.
 */
#include "platform/LocalTime.h"

namespace platform {

LocalTime ToLocalTime(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    LocalTime t;
    t.year = date.year();
    t.month = date.month();
    // Sunday's 7 becomes 0, while Monday to Saturday keep 1 to 6.
    t.dayOfWeek = date.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.millisecond = time.msec();
    return t;
}

LocalTime GetLocalTime()
{
    return ToLocalTime(QDateTime::currentDateTime());
}

} // namespace platform
