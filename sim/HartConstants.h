#pragma once

#include <chrono>
#include <cstdint>

// Wire constants of the HART data link layer as the simulated field device speaks it.
namespace hartsim {

inline constexpr std::uint8_t kPreamble = 0xFF;

// Delimiter: bit 7 selects the 5-byte address, bits 5-6 the number of expansion bytes,
// bits 0-2 the frame type.
inline constexpr std::uint8_t kDelimiterLongAddress = 0x80;
inline constexpr std::uint8_t kDelimiterExpansionMask = 0x60;
inline constexpr std::uint8_t kFrameTypeMask = 0x07;
inline constexpr std::uint8_t kFrameBurst = 0x01;   // BACK
inline constexpr std::uint8_t kFrameRequest = 0x02; // STX
inline constexpr std::uint8_t kFrameAnswer = 0x06;  // ACK

// First address byte (short address byte, or byte 0 of the long address).
inline constexpr std::uint8_t kAddressPrimaryMaster = 0x80;
inline constexpr std::uint8_t kAddressBurstMode = 0x40;
inline constexpr std::uint8_t kAddressLowMask = 0x3F;

inline constexpr std::uint8_t kCommandExpanded = 31;

// Response code byte: with bit 7 set it is a bit-mapped communication error.
inline constexpr std::uint8_t kCommErrorFlag = 0x80;
inline constexpr std::uint8_t kCommErrorVerticalParity = 0x40;
inline constexpr std::uint8_t kCommErrorOverrun = 0x20;
inline constexpr std::uint8_t kCommErrorFraming = 0x10;
inline constexpr std::uint8_t kCommErrorLongitudinalParity = 0x08;
inline constexpr std::uint8_t kCommErrorBufferOverflow = 0x02;

namespace rc {
inline constexpr std::uint8_t kSuccess = 0;
inline constexpr std::uint8_t kInvalidSelection = 2;
inline constexpr std::uint8_t kPassedParameterTooLarge = 3;
inline constexpr std::uint8_t kPassedParameterTooSmall = 4;
inline constexpr std::uint8_t kTooFewDataBytes = 5;
inline constexpr std::uint8_t kDeviceSpecificError = 6;
inline constexpr std::uint8_t kWriteProtected = 7;
inline constexpr std::uint8_t kConfigChangeCounterMismatch = 9;
inline constexpr std::uint8_t kAccessRestricted = 16;
inline constexpr std::uint8_t kBusy = 32;
inline constexpr std::uint8_t kNotImplemented = 64;
} // namespace rc

// Field device status byte.
namespace status {
inline constexpr std::uint8_t kMalfunction = 0x80;
inline constexpr std::uint8_t kConfigChanged = 0x40;
inline constexpr std::uint8_t kColdStart = 0x20;
inline constexpr std::uint8_t kMoreStatus = 0x10;
inline constexpr std::uint8_t kLoopCurrentFixed = 0x08;
inline constexpr std::uint8_t kLoopCurrentSaturated = 0x04;
inline constexpr std::uint8_t kNonPvOutOfLimits = 0x02;
inline constexpr std::uint8_t kPvOutOfLimits = 0x01;
} // namespace status

// 1200 bit/s, 8 data bits, odd parity, 1 stop bit: 11 bits per character on the wire.
inline constexpr int kBaudRate = 1200;
inline constexpr int kBitsPerCharacter = 11;

// Start offset of character `index` of a paced transmission; computed from the index each
// time, so long frames do not collect rounding error.
constexpr std::chrono::nanoseconds characterOffset(std::int64_t index)
{
    return std::chrono::nanoseconds(index * kBitsPerCharacter * 1'000'000'000LL / kBaudRate);
}

} // namespace hartsim
