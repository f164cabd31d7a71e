#pragma once

// Unpacking is the costliest step of the packed-file readers: an input of a few kilobytes may
// announce, and yield, tens of megabytes, and a run that spends its time there reaches little
// else. The targets leave out inputs that announce more than kMaxFuzzedUnpackedSize but no more
// than their reader's own cap; the unpacker runs the same code for larger outputs, and inputs
// above the reader's cap still reach its refusal.

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

inline constexpr std::uint32_t kMaxFuzzedUnpackedSize = 1u << 20;

// The unpacked size a packed container announces (its first four bytes, little-endian); 0 when
// the input is shorter.
inline std::uint32_t AnnouncedSize(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    return std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16
        | std::uint32_t(data[3]) << 24;
}

// True for a container the target leaves out (see above); readerCap is the reader's own limit.
inline bool IsCostlyToUnpack(const std::uint8_t* data, std::size_t size, std::uint32_t readerCap)
{
    const std::uint32_t announced = AnnouncedSize(data, size);
    return announced > kMaxFuzzedUnpackedSize && announced <= readerCap;
}

} // namespace fuzzsupport
