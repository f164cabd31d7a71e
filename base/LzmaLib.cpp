#include "base/LzmaLib.h"

extern "C" {
#include "LzmaDec.h"
#include "LzmaEnc.h"
}

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

void* sdkAlloc(void*, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void sdkFree(void*, void* address) { std::free(address); }

ISzAlloc g_sdkAlloc = {sdkAlloc, sdkFree};

} // namespace

int LzmaCompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                 std::size_t srcLen, unsigned char* outProps, std::size_t* outPropsSize,
                 int level, unsigned dictSize, int lc, int lp, int pb, int fb, int numThreads)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = level;
    props.dictSize = dictSize;
    props.lc = lc;
    props.lp = lp;
    props.pb = pb;
    props.fb = fb;
    props.numThreads = numThreads;
    SizeT written = *destLen;
    SizeT propsSize = *outPropsSize;
    const SRes res = LzmaEncode(dest, &written, src, srcLen, &props, outProps, &propsSize,
                                /*writeEndMark=*/0, nullptr, &g_sdkAlloc, &g_sdkAlloc);
    *destLen = written;
    *outPropsSize = propsSize;
    return res;
}

int LzmaUncompressExact(std::unique_ptr<unsigned char[]>& out, std::size_t outSize, const unsigned char* src,
                        std::size_t srcLen, const unsigned char* props, std::size_t propsSize)
{
    // Enough for most whole files; a larger one doubles its way up to the size it announced.
    constexpr std::size_t kFirstCapacity = 16 * 1024;
    // The range coder's first bytes; shorter input is no stream.
    constexpr std::size_t kRangeCoderInitSize = 5;

    out.reset();
    if (srcLen < kRangeCoderInitSize)
        return SZ_ERROR_INPUT_EOF;
    CLzmaDec dec;
    LzmaDec_Construct(&dec);
    const SRes propsRes = LzmaDec_AllocateProbs(&dec, props, unsigned(propsSize), &g_sdkAlloc);
    if (propsRes != SZ_OK)
        return propsRes;

    std::size_t capacity = std::min(outSize, kFirstCapacity);
    // One spare byte keeps new[] from being asked for zero bytes.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[capacity + 1]);
    SRes res = buffer ? SZ_OK : SZ_ERROR_MEM;
    dec.dic = buffer.get();
    dec.dicBufSize = capacity;
    LzmaDec_Init(&dec);
    std::size_t inPos = 0;
    while (res == SZ_OK) {
        SizeT inLeft = srcLen - inPos;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        res = LzmaDec_DecodeToDic(&dec, capacity, src + inPos, &inLeft, LZMA_FINISH_ANY, &status);
        inPos += inLeft;
        if (res != SZ_OK || dec.dicPos == outSize)
            break;
        if (dec.dicPos < capacity) {
            // The input ran out, or the stream ended early with its end mark.
            if (status == LZMA_STATUS_NEEDS_MORE_INPUT || dec.dicPos < outSize)
                res = SZ_ERROR_INPUT_EOF;
            break;
        }
        // The decoder addresses earlier output through dic, so moving it keeps every match valid.
        const std::size_t grown = outSize - capacity > capacity ? capacity * 2 : outSize;
        std::unique_ptr<unsigned char[]> larger(new (std::nothrow) unsigned char[grown + 1]);
        if (!larger) {
            res = SZ_ERROR_MEM;
            break;
        }
        std::memcpy(larger.get(), buffer.get(), dec.dicPos);
        buffer = std::move(larger);
        capacity = grown;
        dec.dic = buffer.get();
        dec.dicBufSize = capacity;
    }
    LzmaDec_FreeProbs(&dec, &g_sdkAlloc);
    if (res == SZ_OK)
        out = std::move(buffer);
    return res;
}
