/*
 * Converts device text between C++ strings and the two text forms of HART data fields, 6-bit
 * packed and 8-bit Latin-1. The functions hold no state, and text that does not fit is cut or
 * padded without an error.
 */
#include "sim/PackedAscii.h"

#include <cctype>

namespace hartsim {

Bytes packAscii(const std::string& text, std::size_t characters)
{
    Bytes out;
    out.reserve(characters / 4 * 3);
    for (std::size_t i = 0; i < characters; i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t at = i + k;
            unsigned char c = at < text.size() ? static_cast<unsigned char>(text[at]) : ' ';
            c = static_cast<unsigned char>(std::toupper(c));
            // Keeping the low six bits turns 'A' (0x41) into 0x01 and leaves '1' (0x31) alone.
            // Lower case must be raised first: 'a' (0x61) would become 0x21, which reads back as
            // '!'.
            group = (group << 6) | (c & 0x3Fu);
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        out.push_back(static_cast<std::uint8_t>(group >> 8));
        out.push_back(static_cast<std::uint8_t>(group));
    }
    return out;
}

std::string unpackAscii(const std::uint8_t* bytes, std::size_t count)
{
    std::string out;
    // One or two bytes left after the last full group are ignored.
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        const std::uint32_t group = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8)
            | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) {
            const unsigned v = (group >> shift) & 0x3Fu;
            // 0x00-0x1F stand for '@'..'_', 0x20-0x3F for ' '..'?'.
            out.push_back(static_cast<char>(v < 0x20 ? v | 0x40 : v));
        }
    }
    return out;
}

Bytes latin1Field(const std::string& text, std::size_t width)
{
    Bytes out(width, 0);
    for (std::size_t i = 0; i < width && i < text.size(); ++i)
        out[i] = static_cast<std::uint8_t>(text[i]);
    return out;
}

} // namespace hartsim
