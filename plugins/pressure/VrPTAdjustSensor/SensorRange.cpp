/*
 * Checks a typed sensor range and packs an accepted one, with its pressure type, into request
 * bytes.
 */
#include "SensorRange.h"

#include "global/DeviceFloat.h"
#include "global/TypedNumber.h"

namespace sensorrange {

RangeInput CheckRange(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {RangeCheck::Empty, 0.0f};
    const std::optional<float> value = ReadTypedNumber<float>(trimmed, {.form = NumberForm::Plain});
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (!value || !(*value > 0.0f))
        return {RangeCheck::NotAPositiveNumber, 0.0f};
    return {RangeCheck::Accepted, *value};
}

std::optional<QByteArray> RangeRequest(float kPa, int pressureType)
{
    QByteArray out;
    if (!AppendDeviceFloat(out, kPa, FloatOrder::LittleEndian))
        return std::nullopt;
    // The type follows the float as one byte; a negative type such as -1 goes out as 0.
    out.append(static_cast<char>(pressureType < 0 ? 0 : pressureType));
    return out;
}

} // namespace sensorrange
