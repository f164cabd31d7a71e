#pragma once

// One-call LZMA packing over the LZMA SDK, with the five property bytes kept apart from the
// stream, as the packed-file container stores them.

#include <cstddef>

constexpr std::size_t kLzmaPropsSize = 5;

// Packs src into dest (capacity *destLen, updated to the packed size). The stream carries no end
// marker. Returns the SDK's result code (0 = SZ_OK).
int LzmaCompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                 std::size_t srcLen, unsigned char* outProps, std::size_t* outPropsSize,
                 int level, unsigned dictSize, int lc, int lp, int pb, int fb, int numThreads);

// Unpacks up to *destLen bytes; *destLen and *srcLen come back as the bytes written and read.
// A stream that ends before *destLen bytes were produced is SZ_ERROR_INPUT_EOF.
int LzmaUncompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                   std::size_t* srcLen, const unsigned char* props, std::size_t propsSize);
