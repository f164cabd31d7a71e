#pragma once

// What the device families of this folder share to keep their state in Device::extra and to judge
// a write request: a kept entry is read as its fallback until one of the fallback's size is kept,
// so a device starts with its family's defaults and a write is seen by the next read.

#include "sim/CommandRegistry.h"
#include "sim/HartConstants.h"
#include "sim/WireValues.h"

#include <cmath>
#include <optional>
#include <string>

namespace hartsim::kept {

inline Bytes bytes(const Device& d, const std::string& key, const Bytes& fallback)
{
    const auto it = d.extra.find(key);
    return it != d.extra.end() && it->second.size() == fallback.size() ? it->second : fallback;
}

inline float floatAt(const Bytes& b, std::size_t at)
{
    return wire::getFloat(b.data() + at);
}

inline void putFloatAt(Bytes& b, std::size_t at, float value)
{
    Bytes v;
    wire::putFloat(v, value);
    std::copy(v.begin(), v.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

inline Bytes floats(std::initializer_list<float> values)
{
    Bytes out;
    for (float v : values)
        wire::putFloat(out, v);
    return out;
}

// The first n request bytes, as an answer that echoes them.
inline Bytes echo(const Request& q, std::size_t n)
{
    return Bytes(q.data.begin(), q.data.begin() + static_cast<std::ptrdiff_t>(n));
}

// Whether the request's float at the offset is a number (the caller checked the length).
inline bool finiteAt(const Request& q, std::size_t at)
{
    return std::isfinite(wire::getFloat(q.data.data() + at));
}

// The refusal every write shares: too few data bytes, or a write-protected device.
inline std::optional<Reply> refuseWrite(const Device& d, const Request& q, std::size_t needed)
{
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    return std::nullopt;
}

} // namespace hartsim::kept
