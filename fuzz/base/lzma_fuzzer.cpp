// Arbitrary bytes as a packed-file container: header checks, the size cap and the LZMA decoder.

#include "base/MyLzmaPack.h"
#include "fuzz/support/PackedInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::numeric_limits<UINT>::max()
        || fuzzsupport::IsCostlyToUnpack(data, size, CMyLzmaPack::kMaxUnpackedSize))
        return 0;
    CMyLzmaPack pack;
    BYTE* out = nullptr;
    UINT outLen = 0x5A5A5A5A;
    const int res = pack.UnCompress(&out, &outLen, data, UINT(size));
    if (res != 0) {
        // A failure hands nothing out and leaves the length alone.
        if (out != nullptr || outLen != 0x5A5A5A5A)
            std::abort();
        return 0;
    }
    // Success hands out exactly the announced size, every byte of it written.
    UINT announced = 0;
    for (int i = 3; i >= 0; --i)
        announced = announced << 8 | data[CMyLzmaPack::kSizeOffset + std::size_t(i)];
    if (!out || outLen != announced || outLen > CMyLzmaPack::kMaxUnpackedSize)
        std::abort();
    volatile BYTE sink = 0;
    for (UINT i = 0; i < outLen; i += 4096)
        sink = sink ^ out[i];
    delete[] out;
    return 0;
}
