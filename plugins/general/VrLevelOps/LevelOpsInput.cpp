#include "LevelOpsInput.h"

#include "global/DeviceFloat.h"

#include <cmath>

namespace levelops {

namespace {

void AppendBigEndian(QByteArray& out, WORD value)
{
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value));
}

// Truncated to a 16-bit count; values outside it (refused before by the page's checks) are held at its ends.
WORD TruncatedWord(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 65535.0f)
        return 65535;
    return static_cast<WORD>(value);
}

} // namespace

bool IsLevelPercentage(float value)
{
    return value >= 0.0f && value <= 100.0f;
}

bool IsPeriod(float value)
{
    return value >= 1.0f && value <= 600.0f;
}

bool IsLimitValue(float value)
{
    // Compared in single precision, as the value is read: 4294967295 itself is 2^32 there.
    return value >= 0.0f && value <= 4294967295.0f;
}

WORD LevelTenths(float percentage)
{
    return TruncatedWord(percentage * 10.0f + 0.5f);
}

WORD PeriodTenths(float seconds)
{
    return TruncatedWord(seconds * 10.0f);
}

std::optional<QByteArray> LinearCalibrationRequest(int sensorMode, int point, float percentage, float sensorValue)
{
    if (!std::isfinite(percentage))
        return std::nullopt;
    QByteArray out;
    out.append(static_cast<char>(sensorMode));
    out.append(static_cast<char>(point));
    AppendBigEndian(out, LevelTenths(percentage));
    if (!AppendDeviceFloat(out, sensorMode == 0 ? 0.0f : sensorValue))
        return std::nullopt;
    return out;
}

QByteArray PeriodRequest(float seconds)
{
    QByteArray out;
    AppendBigEndian(out, PeriodTenths(seconds));
    return out;
}

std::optional<QByteArray> LimitRequest(int selector, float value)
{
    QByteArray out;
    out.append(static_cast<char>(selector));
    if (!AppendDeviceFloat(out, value))
        return std::nullopt;
    return out;
}

} // namespace levelops
