/*
 * Reverses the bytes of 16-bit and 32-bit values in place; the float overload borrows the integer
 * one.
 */
#include "global/ByteOrder.h"

#include <cstring>

void swap16(WORD* value)
{
    if (!value)
        return;
    *value = static_cast<WORD>((*value >> 8) | (*value << 8));
}

void swap32(DWORD* value)
{
    if (!value)
        return;
    const DWORD v = *value;
    *value = (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

void swap32(float* value)
{
    if (!value)
        return;
    static_assert(sizeof(float) == sizeof(DWORD));
    DWORD bits;
    // Swapped bits stay in an integer, because loading them as a float could alter a NaN pattern.
    std::memcpy(&bits, value, sizeof bits);
    swap32(&bits);
    std::memcpy(value, &bits, sizeof bits);
}
