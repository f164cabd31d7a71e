/*
 * Narrows text to one byte per UTF-16 code unit in the caller's buffer, so a character stored as a
 * surrogate pair comes out as two question marks.
 */
#include "global/AnsiText.h"

#include <algorithm>

int ConvertUTF8ToANSI(char* destination, std::size_t capacity, const QString& text, int maximum)
{
    if (!destination || capacity == 0)
        return 0;
    // A negative maximum clamps to 0 and gives an empty, terminated string.
    const qsizetype wanted = std::clamp<qsizetype>(maximum, 0, text.size());
    const qsizetype count = std::min<qsizetype>(wanted, static_cast<qsizetype>(capacity - 1));
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t ch = text[i].unicode();
        destination[i] = ch <= 0xFF ? static_cast<char>(ch) : '?';
    }
    destination[count] = '\0';
    return static_cast<int>(count);
}
