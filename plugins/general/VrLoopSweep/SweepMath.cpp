/*
 * Stateless arithmetic and text building for the sweep page; the page and its template both ask
 * here for a row's control ids, which keeps them agreed on which edit belongs to which address.
 */
#include "SweepMath.h"

#include <algorithm>

namespace sweep {
namespace {

QString LocalTime(std::time_t when, const char* format)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return QString::fromLatin1(text);
}

} // namespace

int Percent(int k, int validCount)
{
    if (validCount <= 0)
        return 90;
    const int percent = 100 * k / validCount;
    return percent >= 100 ? 90 : percent;
}

int TimerPeriodMs(int validCount, int intervalUnitMs)
{
    return std::max(kMinTimerPeriodMs, validCount * intervalUnitMs);
}

int ValueEditId(int address)
{
    return 1201 + address;
}

// Ids run in blocks of 16 that lie between the label blocks, and the first two are swapped: 0
// gives 11017, 1 gives 11016, 2 gives 11018 and 17 gives 11049.
int UnitEditId(int address)
{
    if (address == 0)
        return 11017;
    if (address == 1)
        return 11016;
    if (address < 16)
        return 11016 + address;
    if (address < 32)
        return 11048 + address - 16;
    if (address < 48)
        return 11096 + address - 32;
    return 11128 + address - 48;
}

// The second and third blocks lie in reverse order: 16 gives 11080, 32 gives 11064.
int LabelId(int address)
{
    if (address < 16)
        return 11032 + address;
    if (address < 32)
        return 11080 + address - 16;
    if (address < 48)
        return 11064 + address - 32;
    return 11112 + address - 48;
}

QString LogFileName(std::time_t when)
{
    return QStringLiteral("G_") + LocalTime(when, "%m%d%y%H%M%S") + QStringLiteral(".log");
}

QByteArray LogLine(std::time_t when, const std::vector<LogEntry>& entries)
{
    if (entries.empty())
        return {};
    QByteArray line = LocalTime(when, "%m/%d/%y %H:%M:%S").toLatin1() + ": ";
    for (const LogEntry& e : entries)
        line += QString::asprintf("Polling->%d, PV->%f ", e.address, double(e.value)).toLatin1() + e.unit.toLatin1()
            + " | ";
    return line + "\r\n";
}

} // namespace sweep
