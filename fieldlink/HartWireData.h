#pragma once

// Numbers as they travel in an answer's data: big-endian, floats as IEEE 754 single.

#include "platform/WinTypes.h"

#include <bit>
#include <cstddef>

inline WORD WireU16(const BYTE* p)
{
    return static_cast<WORD>(p[0] << 8 | p[1]);
}

inline float WireF32(const BYTE* p)
{
    static_assert(sizeof(float) == 4);
    const DWORD bits = DWORD{p[0]} << 24 | DWORD{p[1]} << 16 | DWORD{p[2]} << 8 | DWORD{p[3]};
    return std::bit_cast<float>(bits);
}

// Whether an answer of count data bytes holds the bytes [from, from + n).
inline bool Holds(BYTE count, std::size_t from, std::size_t n)
{
    return from + n <= count;
}
