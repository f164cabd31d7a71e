#include "SensorRange.h"

#include "global/NumberCheck.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace sensorrange {

RangeInput CheckRange(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {RangeCheck::Empty, 0.0f};
    bool ok = false;
    const float value = trimmed.toFloat(&ok); // C locale, whatever the user's
    if (IsNumberFloat(trimmed) != 1 || !ok || !std::isfinite(value) || !(value > 0.0f))
        return {RangeCheck::NotAPositiveNumber, 0.0f};
    return {RangeCheck::Accepted, value};
}

QByteArray RangeRequest(float kPa, int pressureType)
{
    const auto bits = std::bit_cast<std::uint32_t>(kPa);
    QByteArray out;
    for (int shift = 0; shift <= 24; shift += 8)
        out.append(static_cast<char>((bits >> shift) & 0xFF));
    out.append(static_cast<char>(pressureType < 0 ? 0 : pressureType));
    return out;
}

} // namespace sensorrange
