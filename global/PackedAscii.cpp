/*
 * Folds characters into six-bit codes and packs them four at a time into three bytes. WriteBuffer
 * gets the code of a character from PackedAscii and supplies the padding itself once the text has
 * ended.
 */
#include "global/PackedAscii.h"

#include <array>

BYTE PackedAscii(char c)
{
    // Unsigned, so that a byte above 0x7F does not compare as negative where char is signed; it
    // falls through to 32.
    const auto ch = static_cast<unsigned char>(c);
    if (ch >= 0x41 && ch <= 0x5F)
        return static_cast<BYTE>(ch - 64);
    if (ch >= 0x61 && ch <= 0x7A)
        return static_cast<BYTE>(ch - 96);
    if (ch >= 0x20 && ch <= 0x3F)
        return ch;
    if (ch == 0x40)
        return 0;
    return 32;
}

void WriteBuffer(BYTE* destination, const char* text, BYTE length)
{
    if (!destination)
        return;
    constexpr BYTE kSpace = 32;
    bool ended = text == nullptr;
    std::size_t pos = 0;
    for (unsigned offset = 0; offset < length; offset += 3) {
        std::array<BYTE, 4> c{kSpace, kSpace, kSpace, kSpace};
        for (auto& code : c) {
            if (ended)
                break;
            const char ch = text[pos];
            if (ch == '\0') {
                // The text is never read past its terminator; the rest of the field is spaces.
                ended = true;
                break;
            }
            code = PackedAscii(ch);
            ++pos;
        }
        // The codes go in from the top bit down: "ABCD" gives 1, 2, 3, 4 and so the bytes 0x04,
        // 0x20, 0xC4.
        const std::array<BYTE, 3> group{
            static_cast<BYTE>((c[0] << 2) | (c[1] >> 4)),
            static_cast<BYTE>(((c[1] & 0x0F) << 4) | (c[2] >> 2)),
            static_cast<BYTE>(((c[2] & 0x03) << 6) | c[3]),
        };
        for (unsigned i = 0; i < 3 && offset + i < length; ++i)
            destination[offset + i] = group[i];
    }
}
