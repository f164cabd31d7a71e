#pragma once

// One-call LZMA packing over the LZMA SDK, with the five property bytes kept apart from the
// stream, as the packed-file container stores them.

#include <cstddef>
#include <memory>

constexpr std::size_t kLzmaPropsSize = 5;

// Packs src into dest (capacity *destLen, updated to the packed size). The stream carries no end
// marker. Returns the SDK's result code (0 = SZ_OK).
int LzmaCompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                 std::size_t srcLen, unsigned char* outProps, std::size_t* outPropsSize,
                 int level, unsigned dictSize, int lc, int lp, int pb, int fb, int numThreads);

// Unpacks exactly outSize bytes into *out, a new[] buffer of outSize + 1 bytes on success (null
// otherwise). The buffer grows as the stream yields bytes instead of being allocated whole up
// front, so a damaged stream that announces much but yields little costs little. Returns SZ_OK,
// SZ_ERROR_INPUT_EOF when the stream ends before outSize bytes, SZ_ERROR_MEM when the buffer
// cannot grow, or the SDK's error for damaged properties or data.
int LzmaUncompressExact(std::unique_ptr<unsigned char[]>& out, std::size_t outSize, const unsigned char* src,
                        std::size_t srcLen, const unsigned char* props, std::size_t propsSize);
