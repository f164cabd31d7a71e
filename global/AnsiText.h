#pragma once

// Conversion of wide text to the 8-bit code page that device-bound text uses (ISO 8859-1).

#include <QString>

#include <cstddef>

// Converts the first min(maximum, length of text) characters of `text` into `destination`, which
// holds `capacity` bytes, and always terminates it. Characters outside the code page become '?'.
// The output is cut to capacity - 1 bytes. Returns the number of bytes written before the zero;
// nothing is written when capacity is 0 or destination is null. Despite its name the source is
// the wide text, not UTF-8.
int ConvertUTF8ToANSI(char* destination, std::size_t capacity, const QString& text, int maximum);
