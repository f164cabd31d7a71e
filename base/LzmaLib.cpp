#include "base/LzmaLib.h"

extern "C" {
#include "LzmaDec.h"
#include "LzmaEnc.h"
}

#include <cstdlib>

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

int LzmaUncompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                   std::size_t* srcLen, const unsigned char* props, std::size_t propsSize)
{
    SizeT written = *destLen;
    SizeT read = *srcLen;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes res = LzmaDecode(dest, &written, src, &read, props, unsigned(propsSize),
                                LZMA_FINISH_ANY, &status, &g_sdkAlloc);
    *destLen = written;
    *srcLen = read;
    return res;
}
