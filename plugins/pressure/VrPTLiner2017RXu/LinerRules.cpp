/*
 * Builds the request bytes for the linearisation table, reads counts and points out of answers,
 * and holds the number rules of the page. A Protocol object fixes the command pair and whether a
 * sensor byte is present, and the offsets used for reading follow from that same flag. The
 * functions keep no state of their own.
 */
#include "LinerRules.h"

#include "fieldlink/HartWireData.h"
#include "global/DeviceFloat.h"

#include <cmath>
#include <cstdint>

namespace liner {
namespace {

constexpr BYTE kRead = 0;
constexpr BYTE kWrite = 1;

} // namespace

Protocol Protocol::TwoSensors()
{
    return Protocol(234, 235, true);
}

Protocol Protocol::OneSensor(WORD typeCode)
{
    return typeCode == kSecondCommandPairType ? Protocol(225, 226, false) : Protocol(138, 139, false);
}

QByteArray Protocol::Head(BYTE operation, int sensor) const
{
    QByteArray out(1, static_cast<char>(operation));
    if (m_sensorByte)
        out.append(static_cast<char>(sensor & 0xFF));
    return out;
}

QByteArray Protocol::WriteCount(int sensor, int count) const
{
    // Count 16 for sensor 1 gives 01 01 10 with a sensor byte and 01 10 without.
    return Head(kWrite, sensor) + QByteArray(1, static_cast<char>(count & 0xFF));
}

QByteArray Protocol::ReadCount(int sensor) const
{
    return Head(kRead, sensor) + QByteArray(1, 0);
}

std::optional<QByteArray> Protocol::WritePoint(int sensor, int index, float target, float measured) const
{
    QByteArray out = Head(kWrite, sensor);
    out.append(static_cast<char>(index & 0xFF));
    if (!AppendDeviceFloat(out, target) || !AppendDeviceFloat(out, measured))
        return std::nullopt;
    return out;
}

QByteArray Protocol::ReadPoint(int sensor, int number) const
{
    return Head(kRead, sensor) + QByteArray(1, static_cast<char>(number & 0xFF));
}

std::optional<int> Protocol::CountOf(const BYTE* data, int size) const
{
    const int at = m_sensorByte ? 2 : 1;
    if (size <= at)
        return std::nullopt;
    // The byte comes from the device, so a count of 20 is cut to 16, the size of the table.
    return std::min<int>(data[at], kMaxPoints);
}

std::optional<Point> Protocol::PointOf(const BYTE* data, int size) const
{
    const int at = m_sensorByte ? 2 : 1;
    // Nine bytes are needed from here: the point number and two floats of four bytes. That makes
    // 11 bytes with a sensor byte and 10 without.
    if (size < at + 9)
        return std::nullopt;
    return Point{data[at], WireF32(data + at + 1), WireF32(data + at + 5)};
}

bool UsableSpan(float lower, float upper)
{
    // Two finite limits can still have an infinite difference, such as 3e38 and -3e38 in float,
    // hence the separate test.
    return std::isfinite(lower) && std::isfinite(upper) && std::isfinite(upper - lower) && upper - lower != 0.0f;
}

float CurrentToValue(double milliamps, float lower, float upper)
{
    // With a range of 0 to 200, 12 mA gives 8 * 0.0625 = 0.5 of the span, so 100. ValueToCurrent
    // turns 100 back into 12.
    return static_cast<float>((milliamps - 4.0) * 0.0625 * (double(upper) - double(lower)) + double(lower));
}

double ValueToCurrent(float value, float lower, float upper)
{
    // Divides by the span, so the limits must have passed UsableSpan.
    return (double(value) - double(lower)) / (double(upper) - double(lower)) * 16.0 + 4.0;
}

QString Shown(double value)
{
    return QString::asprintf("%.3f", value);
}

bool ModifyKeepsOrder(const std::vector<std::pair<double, double>>& rows, int row, double target, double measured)
{
    const int n = static_cast<int>(rows.size());
    if (row < 0 || row >= n)
        return false;
    if (n <= 1)
        return true;
    // Equal neighbours are allowed: between (0, 0) and (100, 100) the point (100, 60) passes and
    // (101, 60) does not.
    const bool belowNext = row == n - 1 || (target <= rows[row + 1].first && measured <= rows[row + 1].second);
    const bool aboveBefore = row == 0 || (rows[row - 1].first <= target && rows[row - 1].second <= measured);
    return belowNext && aboveBefore;
}

bool AccessLocked(BYTE first, BYTE second)
{
    return first == 1 && second != 3;
}

} // namespace liner
