#pragma once

#include "sim/Frame.h"

#include <string>

namespace hartsim {

// HART packed ASCII: four 6-bit characters in three bytes. `characters` must be a multiple of 4;
// shorter text is padded with spaces, longer text cut.
Bytes packAscii(const std::string& text, std::size_t characters);
std::string unpackAscii(const std::uint8_t* bytes, std::size_t count);

// Fixed-width ISO 8859-1 text field (long tag), padded with NUL bytes.
Bytes latin1Field(const std::string& text, std::size_t width);

} // namespace hartsim
