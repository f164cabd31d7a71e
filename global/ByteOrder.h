#pragma once

// Byte-order swaps between host order and the big-endian order of HART payloads.

#include "platform/WinTypes.h"

// Swaps the two bytes of *value in place; a null pointer is ignored.
void swap16(WORD* value);

// Reverses the four bytes of *value in place; a null pointer is ignored. Callers pass 32-bit
// integers and the bit pattern of IEEE single-precision floats taken from or put into a frame.
void swap32(DWORD* value);
void swap32(float* value);
