#pragma once

#include <cstdint>
#include <vector>

namespace hartsim {

using Bytes = std::vector<std::uint8_t>;

// One HART frame without its preambles. `address` holds 1 byte (short frame) or 5 (long frame).
struct Frame {
    std::uint8_t delimiter = 0;
    Bytes address;
    Bytes expansion;
    std::uint8_t command = 0;
    Bytes data;
    std::uint8_t check = 0;
    bool checkValid = true;

    bool isLong() const { return (delimiter & 0x80) != 0; }
    std::uint8_t frameType() const { return delimiter & 0x07; }
    bool fromPrimaryMaster() const { return !address.empty() && (address[0] & 0x80) != 0; }
};

// XOR of every byte from the delimiter to the last data byte.
std::uint8_t checkByte(const std::uint8_t* begin, std::size_t count);

// Delimiter, address, expansion, command, byte count, data and check byte of `frame`; the
// check byte is computed unless `keepCheck` is set (used to send a deliberately wrong one).
Bytes encodeFrame(const Frame& frame, bool keepCheck = false);

// `preambles` 0xFF bytes followed by the encoded frame.
Bytes withPreambles(const Bytes& encoded, int preambles);

} // namespace hartsim
