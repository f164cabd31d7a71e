#pragma once

// The local wall-clock time broken into fields, as the daily log file name, the log line stamp
// and the frame monitor show it.

#include <QDateTime>

namespace platform {

struct LocalTime {
    int year = 0;
    int month = 0;     // 1..12
    int dayOfWeek = 0; // 0 = Sunday .. 6 = Saturday
    int day = 0;       // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Now, in the local time zone. Thread-safe.
LocalTime GetLocalTime();

// The fields of a given moment (tests, and callers that already hold one); converted to local
// time first.
LocalTime ToLocalTime(const QDateTime& moment);

} // namespace platform
