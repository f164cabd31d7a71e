/*
 * Checks that CMyLzmaPack turns bytes into a size-prefixed LZMA container and back, and that it
 * refuses containers it cannot unpack whole. The helpers unpack() and pack() each make one call on
 * a fresh CMyLzmaPack and return code, buffer and length together. The container starts with ten
 * header bytes: the unpacked size in bytes 0 to 3, low byte first, one reserved byte, then five
 * property bytes. Damaged inputs are made by editing or cutting a good container.
 */
#include "base/MyLzmaPack.h"

#include "PackedLanguageFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes fixture()
{
    return Bytes(std::begin(testsupport::kPackedLanguage), std::end(testsupport::kPackedLanguage));
}

struct Result {
    int code;
    // Released with delete[], so the buffer handed out by CMyLzmaPack has to come from new BYTE[].
    std::unique_ptr<BYTE[]> data;
    UINT size;
};

Result unpack(const Bytes& in)
{
    BYTE* out = reinterpret_cast<BYTE*>(1); // must be overwritten
    // A marker that a failed call has to leave untouched; the damaged-container test compares
    // against it.
    UINT outLen = 0xDEADBEEF;
    CMyLzmaPack pack;
    const int code = pack.UnCompress(&out, &outLen, in.data(), UINT(in.size()));
    return {code, std::unique_ptr<BYTE[]>(out), outLen};
}

Result pack(const Bytes& in)
{
    BYTE* out = reinterpret_cast<BYTE*>(1);
    UINT outLen = 0xDEADBEEF;
    CMyLzmaPack packer;
    const int code = packer.Compress(&out, &outLen, in.data(), UINT(in.size()));
    return {code, std::unique_ptr<BYTE[]>(out), outLen};
}

std::string text(const Result& r)
{
    // Needs a successful result: after a failure data is null while size still holds the marker,
    // so callers assert the code first.
    return std::string(reinterpret_cast<const char*>(r.data.get()), r.size);
}

void putLe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    // The low byte goes first: 0x01020304 is stored as 04 03 02 01. The index is unchecked, so b
    // must already reach at + 3.
    for (int i = 0; i < 4; ++i)
        b[at + i] = BYTE(v >> (8 * i));
}

} // namespace

TEST(LzmaPack, ContainerOfAnIndependentEncoderUnpacksToItsText)
{
    const Result r = unpack(fixture());
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(text(r), std::string(testsupport::kPackedLanguageText));
}

TEST(LzmaPack, ReservedByteIsIgnored)
{
    for (int reserved : {0x00, 0x01, 0x5D, 0x80, 0xFF}) {
        Bytes in = fixture();
        in[CMyLzmaPack::kReservedOffset] = BYTE(reserved);
        const Result r = unpack(in);
        ASSERT_EQ(r.code, 0) << reserved;
        EXPECT_EQ(text(r), std::string(testsupport::kPackedLanguageText)) << reserved;
    }
}

TEST(LzmaPack, CompressWritesSizeAndPropertiesAndRoundTrips)
{
    std::string source;
    for (int i = 0; i < 400; ++i)
        source += "<IDS id=\"" + std::to_string(i) + "\">text " + std::to_string(i * 7) + "</IDS>\n";
    const Bytes in(source.begin(), source.end());
    const Result packed = pack(in);
    ASSERT_EQ(packed.code, 0);
    ASSERT_GT(packed.size, CMyLzmaPack::kHeaderSize);
    ASSERT_LT(packed.size, in.size());
    const BYTE* p = packed.data.get();
    // The top byte is widened to unsigned before its shift, because a byte of 0x80 or more shifted
    // by 24 does not fit a signed int.
    EXPECT_EQ(std::uint32_t(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24), in.size());
    // 0x5D is 93 = (2 * 5 + 0) * 9 + 3, that is pb 2, lp 0, lc 3; the other four bytes are the
    // dictionary size 0x00800000, 8 MiB.
    const BYTE props[] = {0x5D, 0x00, 0x00, 0x80, 0x00};
    EXPECT_EQ(std::memcmp(p + 5, props, sizeof props), 0);

    const Result back = unpack(Bytes(p, p + packed.size));
    ASSERT_EQ(back.code, 0);
    EXPECT_EQ(text(back), source);
}

TEST(LzmaPack, CompressOfEmptyInputFailsWithoutResult)
{
    BYTE* out = reinterpret_cast<BYTE*>(1);
    UINT outLen = 77;
    CMyLzmaPack packer;
    EXPECT_NE(packer.Compress(&out, &outLen, nullptr, 0), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(outLen, 77u);
}

TEST(LzmaPack, DamagedContainersAreRefused)
{
    const Bytes good = fixture();
    struct Case {
        const char* what;
        Bytes in;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"shorter than the header", Bytes(good.begin(), good.begin() + 9)});
    cases.push_back({"header only", Bytes(good.begin(), good.begin() + 10)});
    cases.push_back({"stream cut in half", Bytes(good.begin(), good.begin() + 60)});
    cases.push_back({"stream missing its last bytes", Bytes(good.begin(), good.end() - 12)});
    Bytes more = good;
    // Works as long as the fixture's text is shorter than four times its container.
    putLe32(more, 0, std::uint32_t(good.size()) * 4); // more than the stream yields
    cases.push_back({"announces more than the stream holds", more});
    Bytes huge = good;
    putLe32(huge, 0, CMyLzmaPack::kMaxUnpackedSize + 1);
    cases.push_back({"announces more than 64 MiB", huge});
    Bytes maxSize = good;
    putLe32(maxSize, 0, 0xFFFFFFFFu);
    cases.push_back({"announces 4 GiB", maxSize});
    Bytes badProps = good;
    // The largest valid value is 9 * 5 * 5 - 1 = 224, and 0xFF is 255.
    badProps[5] = 0xFF; // lc/lp/pb out of range
    cases.push_back({"impossible properties", badProps});

    for (const Case& c : cases) {
        const Result r = unpack(c.in);
        EXPECT_NE(r.code, 0) << c.what;
        EXPECT_EQ(r.data, nullptr) << c.what;
        EXPECT_EQ(r.size, 0xDEADBEEFu) << c.what;
    }
}

// Output beyond the unpacker's first buffer, with matches that reach back across every point
// where the buffer grew, and the same stream cut short or over-announced.
TEST(LzmaPack, LargeOutputUnpacksWholeAcrossBufferGrowth)
{
    // Pseudo-random bytes from a fixed seed offer hardly any matches inside the block, so the long
    // matches come from the repeated copies.
    Bytes block(50'000);
    std::uint32_t state = 12345;
    for (BYTE& b : block) {
        state = state * 1103515245u + 12345u;
        b = BYTE(state >> 24);
    }
    Bytes source;
    for (int copy = 0; copy < 5; ++copy) // each copy is one long match 50,000 bytes back
        source.insert(source.end(), block.begin(), block.end());
    source.resize(source.size() + 7, BYTE(0x20));

    const Result packed = pack(source);
    ASSERT_EQ(packed.code, 0);
    const Bytes whole(packed.data.get(), packed.data.get() + packed.size);
    const Result back = unpack(whole);
    ASSERT_EQ(back.code, 0);
    ASSERT_EQ(back.size, source.size());
    EXPECT_EQ(std::memcmp(back.data.get(), source.data(), source.size()), 0);

    Bytes overAnnounced = whole;
    // The source has 5 * 50,000 + 7 = 250,007 bytes, so this announces 250,008, one more than the
    // stream can deliver.
    putLe32(overAnnounced, 0, std::uint32_t(source.size() + 1));
    for (const Bytes& damaged : {Bytes(whole.begin(), whole.end() - 40), overAnnounced}) {
        const Result r = unpack(damaged);
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(r.data, nullptr);
    }
}
