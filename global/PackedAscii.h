#pragma once

// HART Packed-ASCII: four six-bit character codes travel in three bytes. Tags are 8 characters in
// 6 bytes, descriptors 16 in 12, messages 32 in 24.

#include "platform/WinTypes.h"

// The six-bit code of one character. Lower-case letters give the code of their capital; characters
// outside the set (control characters, 0x60, 0x7B and above) give 32, the code of a space.
BYTE PackedAscii(char c);

// Packs the zero-terminated text into exactly `length` bytes of `destination`: whole groups of four
// characters, lower case as upper case, the field padded with spaces after the text, characters
// beyond 4/3 of the length ignored. The length should be a multiple of 3; when it is not, the last
// group is cut so that nothing is written past `length` bytes. A null text packs as an empty one.
void WriteBuffer(BYTE* destination, const char* text, BYTE length);
