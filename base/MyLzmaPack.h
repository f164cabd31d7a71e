#pragma once

// The packed-file container of the language files and of DevStatusCfg.cfg:
//   offset 0, 4 bytes: unpacked size, little-endian
//   offset 4, 1 byte:  reserved, ignored when reading
//   offset 5, 5 bytes: LZMA properties ((pb * 5 + lp) * 9 + lc, then the dictionary size)
//   offset 10:         LZMA stream without end marker

#include "platform/WinTypes.h"

#include <cstddef>

class CMyLzmaPack {
public:
    static constexpr std::size_t kSizeOffset = 0;
    static constexpr std::size_t kReservedOffset = 4;
    static constexpr std::size_t kPropsOffset = 5;
    static constexpr std::size_t kStreamOffset = 10;
    static constexpr std::size_t kHeaderSize = kStreamOffset;
    // Nothing the system packs comes near this; a header that announces more is damaged or
    // hostile, and would otherwise make the reader allocate up to 4 GiB.
    static constexpr UINT kMaxUnpackedSize = 64u * 1024u * 1024u;

    CMyLzmaPack() = default;
    ~CMyLzmaPack() = default;
    CMyLzmaPack& operator=(const CMyLzmaPack&) = default;

    // Unpacks a container. On success *out holds a new[] buffer of *outLen bytes that the caller
    // delete[]s. On failure *out is null, *outLen is unchanged and the result is the LZMA SDK's
    // error code: input shorter than the header or a stream that yields fewer bytes than
    // announced is SZ_ERROR_INPUT_EOF, an announced size above kMaxUnpackedSize SZ_ERROR_MEM,
    // a damaged stream SZ_ERROR_DATA.
    int UnCompress(BYTE** out, UINT* outLen, const BYTE* in, UINT inLen);

    // Packs inLen bytes into a new[] container (caller delete[]s) with level 0, dictionary
    // 1 << 23, lc 3, lp 0, pb 2, fb 16. Fails (nonzero, *out null) when the packed form does not
    // fit in twice the input size, which is always so for an empty input.
    int Compress(BYTE** out, UINT* outLen, const BYTE* in, UINT inLen);
};
