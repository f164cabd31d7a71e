#pragma once

// The PV sweep's numbers and texts, apart from the page: progress percent, timer period, the
// control ids of an address's row, and the scan log's name and line.

#include <QByteArray>
#include <QString>

#include <ctime>
#include <vector>

namespace sweep {

inline constexpr int kTimerId = 232;
inline constexpr int kMinTimerPeriodMs = 500;

// 100 * k / n, held at 90 until the sweep is over.
int Percent(int k, int validCount);
// max(500, n * unit) milliseconds.
int TimerPeriodMs(int validCount, int intervalUnitMs);

int ValueEditId(int address); // 1201 + address
int UnitEditId(int address);
int LabelId(int address);

// "G_" + "%m%d%y%H%M%S" of the local time + ".log".
QString LogFileName(std::time_t when);

struct LogEntry {
    int address = 0;
    float value = 0.0f;
    QString unit;
};
// One line of the scan log in 8-bit text: the local time, ": ", then
// "Polling->%d, PV->%f %s | " per address, CR LF. Empty when there is no entry.
QByteArray LogLine(std::time_t when, const std::vector<LogEntry>& entries);

} // namespace sweep
