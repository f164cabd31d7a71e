#pragma once

// Unpacking is the costliest step of the packed-file readers, and the fuzzer drifts towards its
// most expensive inputs because they also count the most loop iterations:
// - an input of a few kilobytes may announce, and yield, tens of megabytes;
// - the decoder's probability table has 1846 + 768 << (lc + lp) entries, set one by one for every
//   stream: three million at lc + lp = 12, against twelve thousand for the system's own packer
//   (lc 3, lp 0).
// - AddressSanitizer maps every block above 128 KiB afresh and unmaps it when freed, so each such
//   input pays page faults and, with several fuzzers at once, TLB shoot-downs: the system time
//   was a third of the packed targets' time.
// The targets leave out inputs that announce more than kMaxFuzzedUnpackedSize but no more than
// their reader's own cap, and inputs whose properties ask for lc + lp above kMaxFuzzedLiteralBits.
// Both limits keep every block the unpacker allocates below 128 KiB, while the output buffer
// still grows twice from its first 16 KiB. The unpacker runs the same code for the inputs left
// out, only longer; inputs above the reader's cap and properties the decoder refuses still reach
// the reader.

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

inline constexpr std::uint32_t kMaxFuzzedUnpackedSize = 64u << 10;
inline constexpr unsigned kMaxFuzzedLiteralBits = 4;

// The container's properties byte, (pb * 5 + lp) * 9 + lc, and the largest value the decoder takes.
inline constexpr std::size_t kPropertiesOffset = 5;
inline constexpr unsigned kPropertiesLimit = 9 * 5 * 5;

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
    if (announced > kMaxFuzzedUnpackedSize && announced <= readerCap)
        return true;
    if (size <= kPropertiesOffset || data[kPropertiesOffset] >= kPropertiesLimit)
        return false;
    const unsigned properties = data[kPropertiesOffset];
    return properties % 9 + properties / 9 % 5 > kMaxFuzzedLiteralBits;
}

} // namespace fuzzsupport
