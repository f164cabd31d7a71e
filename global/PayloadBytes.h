#pragma once

// Request data as HART devices take it: bytes, and 32-bit numbers and IEEE 754 single floats most
// significant byte first, whatever the host's order. A request that would carry a float that is no
// number or infinite is not built at all: such a value is never sent to a device.

#include "global/DeviceFloat.h"
#include "platform/WinTypes.h"

#include <QByteArray>

#include <initializer_list>
#include <optional>

namespace payload {

inline QByteArray Of(std::initializer_list<BYTE> values)
{
    QByteArray out;
    for (BYTE v : values)
        out.append(static_cast<char>(v));
    return out;
}

inline void AppendDword(QByteArray& out, DWORD value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>(value >> shift));
}

// The head bytes followed by the floats; nothing when a float is not finite.
inline std::optional<QByteArray> WithFloats(QByteArray head, std::initializer_list<float> values)
{
    for (float v : values) {
        if (!AppendDeviceFloat(head, v))
            return std::nullopt;
    }
    return head;
}

} // namespace payload
