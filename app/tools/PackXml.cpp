// Build-time tool: packs an XML data file into the program's packed-file container.
//   PackXml <input.xml> <output>

#include "base/MyLzmaPack.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input.xml> <output>\n", argv[0]);
        // Exit code 2 means wrong usage; 1 means that reading, packing or writing failed.
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<char> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BYTE* packed = nullptr;
    UINT packedLen = 0;
    CMyLzmaPack pack;
    // The empty test comes first, so Compress is never called without data; its result 0 means
    // success.
    if (text.empty() || pack.Compress(&packed, &packedLen, reinterpret_cast<const BYTE*>(text.data()),
                                      static_cast<UINT>(text.size())) != 0) {
        std::fprintf(stderr, "cannot pack %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed), packedLen);
    delete[] packed;
    // A failed open makes the write do nothing and leaves the stream failed, so one test covers
    // both.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
