#include "LevelOpsInput.h"

#include <QLocale>

#include <bit>
#include <cmath>
#include <cstdint>

namespace levelops {

namespace {

void AppendBigEndian(QByteArray& out, float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>(bits >> shift));
}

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

std::optional<float> ParseNumber(const QString& text)
{
    // Group separators are refused: "12,5" is no number, not 125.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const auto single = static_cast<float>(value);
    if (!std::isfinite(single))
        return std::nullopt;
    return single;
}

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

QByteArray LinearCalibrationRequest(int sensorMode, int point, float percentage, float sensorValue)
{
    QByteArray out;
    out.append(static_cast<char>(sensorMode));
    out.append(static_cast<char>(point));
    AppendBigEndian(out, LevelTenths(percentage));
    AppendBigEndian(out, sensorMode == 0 ? 0.0f : sensorValue);
    return out;
}

QByteArray PeriodRequest(float seconds)
{
    QByteArray out;
    AppendBigEndian(out, PeriodTenths(seconds));
    return out;
}

QByteArray LimitRequest(int selector, float value)
{
    QByteArray out;
    out.append(static_cast<char>(selector));
    AppendBigEndian(out, value);
    return out;
}

} // namespace levelops
