#pragma once

// Builds HART master-to-slave frames. No port, no threads: bytes in, frame out, so that the
// framing is tested and fuzzed on its own.

#include "platform/WinTypes.h"

#include <array>
#include <cstddef>

inline constexpr std::size_t kHartPreambles = 6;
inline constexpr BYTE kHartExpandedCommand = 31;
// The transmit buffer holds the frame length in its first byte and the frame after it.
inline constexpr std::size_t kHartTxBufferSize = 64;
inline constexpr std::size_t kHartMaxFrame = kHartTxBufferSize - 1;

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
    // record's address bytes 1 to 5 (long and expanded forms). Refuses, returning false and
    // leaving out empty, a frame that would not fit the transmit buffer, a byte count above 255
    // and a length without data bytes behind it.
    static bool Build(WORD command, BYTE index, const std::array<BYTE, 5>& longAddress,
                      const BYTE* data, std::size_t dataLength, HartTxFrame& out);

    // XOR of the bytes from the delimiter through the last data byte.
    static BYTE Checksum(const BYTE* from, std::size_t n);
};
