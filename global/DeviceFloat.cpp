/*
 * Splits a float's bit pattern with shifts, so the output does not depend on the host's byte
 * order.
 */
#include "global/DeviceFloat.h"

#include <bit>
#include <cmath>

bool PutDeviceFloat(std::uint8_t* out, float value, FloatOrder order)
{
    if (!std::isfinite(value))
        return false;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // 1.0f is 0x3F800000: big-endian writes 3F 80 00 00, little-endian 00 00 80 3F.
        const int shift = order == FloatOrder::BigEndian ? 24 - 8 * i : 8 * i;
        out[i] = static_cast<std::uint8_t>(bits >> shift);
    }
    return true;
}

bool AppendDeviceFloat(QByteArray& out, float value, FloatOrder order)
{
    std::uint8_t bytes[4];
    if (!PutDeviceFloat(bytes, value, order))
        return false;
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return true;
}
