/*
 * Converts between raw bytes and a container made of a ten-byte header and an LZMA stream.
 * Compress packs into a scratch buffer, then copies header and stream into a result of the exact
 * size; UnCompress checks the header before handing the stream to LzmaUncompressExact. Both hold
 * their buffers in unique_ptr and release one to the caller only on success.
 */
#include "base/MyLzmaPack.h"

#include "base/LzmaLib.h"

extern "C" {
#include "Types.h"
}

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

static_assert(CMyLzmaPack::kStreamOffset - CMyLzmaPack::kPropsOffset == kLzmaPropsSize);
static_assert(sizeof(std::uint32_t) == CMyLzmaPack::kReservedOffset - CMyLzmaPack::kSizeOffset);

constexpr int kLevel = 0;
constexpr unsigned kDictionarySize = 1u << 23;
constexpr int kLc = 3;
constexpr int kLp = 0;
constexpr int kPb = 2;
constexpr int kFb = 16;
constexpr BYTE kReservedValue = 0;

// Casting before the shift keeps a top byte of 0x80 or more out of the sign bit of int; the bytes
// 00 01 00 00 read as 256.
std::uint32_t readLe32(const BYTE* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void writeLe32(BYTE* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

} // namespace

int CMyLzmaPack::UnCompress(BYTE** out, UINT* outLen, const BYTE* in, UINT inLen)
{
    if (!out || !outLen)
        return SZ_ERROR_PARAM;
    *out = nullptr;
    if (!in || inLen < kHeaderSize)
        return SZ_ERROR_INPUT_EOF;
    const std::uint32_t announced = readLe32(in + kSizeOffset);
    if (announced > kMaxUnpackedSize)
        return SZ_ERROR_MEM;

    std::unique_ptr<BYTE[]> result;
    // The length check above keeps inLen - kHeaderSize from wrapping round.
    const int res = LzmaUncompressExact(result, announced, in + kStreamOffset, inLen - kHeaderSize,
                                        in + kPropsOffset, kLzmaPropsSize);
    if (res != SZ_OK)
        return res;
    *out = result.release();
    *outLen = UINT(announced);
    return SZ_OK;
}

int CMyLzmaPack::Compress(BYTE** out, UINT* outLen, const BYTE* in, UINT inLen)
{
    if (!out || !outLen)
        return SZ_ERROR_PARAM;
    *out = nullptr;
    if (!in && inLen != 0)
        return SZ_ERROR_PARAM;

    // The doubling is done in size_t rather than UINT; 100 bytes of input leave room for 200
    // packed bytes, header not counted.
    const std::size_t capacity = std::size_t(inLen) * 2;
    std::unique_ptr<BYTE[]> work(new (std::nothrow) BYTE[capacity + 1]);
    if (!work)
        return SZ_ERROR_MEM;
    // Goes in as the room available and comes back as the packed size.
    std::size_t packed = capacity;
    BYTE props[kLzmaPropsSize] = {};
    std::size_t propsSize = sizeof props;
    // An empty input has nothing to read; the SDK still wants a valid pointer.
    static const BYTE kNothing = 0;
    const int res = LzmaCompress(work.get(), &packed, in ? in : &kNothing, inLen, props, &propsSize,
                                 kLevel, kDictionarySize, kLc, kLp, kPb, kFb, 1);
    if (res != SZ_OK)
        return res;
    // The sum must fit UINT, because *outLen reports it in that type.
    if (packed == 0 || propsSize != kLzmaPropsSize || packed + kHeaderSize > UINT(-1))
        return SZ_ERROR_OUTPUT_EOF;

    std::unique_ptr<BYTE[]> result(new (std::nothrow) BYTE[packed + kHeaderSize]);
    if (!result)
        return SZ_ERROR_MEM;
    writeLe32(result.get() + kSizeOffset, inLen);
    result[kReservedOffset] = kReservedValue;
    std::memcpy(result.get() + kPropsOffset, props, kLzmaPropsSize);
    std::memcpy(result.get() + kStreamOffset, work.get(), packed);
    *out = result.release();
    *outLen = UINT(packed + kHeaderSize);
    return SZ_OK;
}
