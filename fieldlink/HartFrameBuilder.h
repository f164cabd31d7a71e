#pragma once

// Builds HART master-to-slave frames. No port, no threads: bytes in, frame out, so that the
// framing is tested and fuzzed on its own.

#include "platform/WinTypes.h"

#include <array>
#include <cstddef>

inline constexpr std::size_t kHartPreambles = 6;
inline constexpr BYTE kHartExpandedCommand = 31;
// The largest legal frame: a long frame with a byte count of 255 (6 preambles, delimiter, 5
// address bytes, command, byte count, 255 data bytes, check byte), the same as an expanded one
// with 253 data bytes.
inline constexpr std::size_t kHartMaxFrame = 270;

struct HartTxFrame {
    std::array<BYTE, kHartMaxFrame> bytes{};
    std::size_t length = 0;
};

enum class HartFrameForm { Short, Long, Expanded };

struct HartFrameBuilder {
    static HartFrameForm FormOf(WORD command)
    {
        if (command == 0)
            return HartFrameForm::Short;
        return command > 255 ? HartFrameForm::Expanded : HartFrameForm::Long;
    }

    // The frame length a request would need, preambles and check byte included.
    static std::size_t FrameLength(WORD command, std::size_t dataLength);

    // Builds the frame of one request. index is the polling address (short form); longAddress the
    // record's address bytes 1 to 5 (long and expanded forms). The first address byte goes out as
    // the primary-master bit and the low six bits of the record's byte: a master never sets the
    // burst bit. Refuses, returning false and leaving out empty, a byte count above 255 and a
    // length without data bytes behind it.
    static bool Build(WORD command, BYTE index, const std::array<BYTE, 5>& longAddress,
                      const BYTE* data, std::size_t dataLength, HartTxFrame& out);

    // XOR of the bytes from the delimiter through the last data byte.
    static BYTE Checksum(const BYTE* from, std::size_t n);
};
