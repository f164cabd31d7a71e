/*
 * Writes and reads the numbers of HART data fields byte by byte, so the result does not depend on
 * the host's byte order. The put functions append, so the order of calls is the order of fields;
 * the get functions take a bare pointer, and the caller must have checked that enough bytes
 * follow.
 */
#pragma once

#include "sim/Frame.h"

#include <bit>
#include <cstdint>
#include <cstring>

// Big-endian numbers and IEEE 754 single floats as they travel in HART data fields.
namespace hartsim::wire {

inline void putU8(Bytes& out, std::uint8_t v) { out.push_back(v); }
inline void putU16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
// The top byte of v is dropped: 0x01ABCDEF goes out as AB CD EF.
inline void putU24(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
inline void putU32(Bytes& out, std::uint32_t v)
{
    putU16(out, static_cast<std::uint16_t>(v >> 16));
    putU16(out, static_cast<std::uint16_t>(v));
}
// Sends the float's bit pattern unchanged: 1.0 becomes 3F 80 00 00.
inline void putFloat(Bytes& out, float f)
{
    static_assert(sizeof(float) == 4);
    putU32(out, std::bit_cast<std::uint32_t>(f));
}

inline std::uint16_t getU16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t getU24(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}
inline std::uint32_t getU32(const std::uint8_t* p) { return (std::uint32_t(getU16(p)) << 16) | getU16(p + 2); }
inline float getFloat(const std::uint8_t* p) { return std::bit_cast<float>(getU32(p)); }

} // namespace hartsim::wire
