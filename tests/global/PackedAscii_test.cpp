/*
 * Checks two helpers for device messages: the in-place byte swaps, and the packing of text into
 * 6-bit codes, four characters to three bytes. Pack runs WriteBuffer on a guarded buffer, and
 * Unpack turns the bytes back into text, so the tests can compare either raw bytes or the padded,
 * cut and upper-cased characters.
 */
#include "global/ByteOrder.h"
#include "global/PackedAscii.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Independent decoder written from the wire format, so packing is checked against the format
// rather than against itself.
std::string Unpack(const Bytes& packed)
{
    std::string text;
    // Comparing i + 2 with the size avoids an unsigned wrap on an empty vector and drops an
    // incomplete last group.
    for (std::size_t i = 0; i + 2 < packed.size(); i += 3) {
        const BYTE b0 = packed[i], b1 = packed[i + 1], b2 = packed[i + 2];
        // For example 51 4B 71 gives the codes 20, 20, 45 and 49, which read "TT-1".
        const int codes[4] = {b0 >> 2, ((b0 & 0x03) << 4) | (b1 >> 4), ((b1 & 0x0F) << 2) | (b2 >> 6),
                              b2 & 0x3F};
        // Codes 0 to 31 stand for '@' to '_', so 20 becomes 84, 'T'; codes 32 to 63 are their own
        // ASCII values.
        for (int c : codes)
            text += static_cast<char>(c < 32 ? c + 64 : c);
    }
    return text;
}

// The length counts packed bytes, not characters: a field of 6 holds 8 characters.
Bytes Pack(const char* text, BYTE length)
{
    // One guard byte past the field catches writes beyond the length.
    Bytes out(length + 1u, 0xEE);
    WriteBuffer(out.data(), text, length);
    EXPECT_EQ(out.back(), 0xEE) << "wrote past the field";
    out.pop_back();
    return out;
}

TEST(ByteOrder, Swap32ReversesAndSwap16Exchanges)
{
    std::array<BYTE, 4> four{0x41, 0x20, 0x00, 0x00};
    // Copying through memcpy compares the bytes as they lie in memory, so the result does not
    // depend on the host's byte order.
    DWORD d;
    std::memcpy(&d, four.data(), 4);
    swap32(&d);
    std::memcpy(four.data(), &d, 4);
    EXPECT_EQ(four, (std::array<BYTE, 4>{0x00, 0x00, 0x20, 0x41}));

    std::array<BYTE, 2> two{0x12, 0x34};
    WORD w;
    std::memcpy(&w, two.data(), 2);
    swap16(&w);
    std::memcpy(two.data(), &w, 2);
    EXPECT_EQ(two, (std::array<BYTE, 2>{0x34, 0x12}));

    // A float travels big-endian: 10.0f is 41 20 00 00 on the wire.
    float f = 10.0f;
    // The expected bytes assume a little-endian host, where 10.0f lies in memory as 00 00 20 41
    // before the swap.
    swap32(&f);
    std::memcpy(four.data(), &f, 4);
    EXPECT_EQ(four, (std::array<BYTE, 4>{0x41, 0x20, 0x00, 0x00}));
    swap32(&f);
    EXPECT_EQ(f, 10.0f);

    swap16(nullptr);
    // The casts choose between the DWORD and float overloads; a bare nullptr would be ambiguous.
    swap32(static_cast<DWORD*>(nullptr));
    swap32(static_cast<float*>(nullptr));
}

TEST(PackedAscii, CharacterCodes)
{
    struct Case { char c; BYTE code; };
    // Lower case folds to upper case, and a character without a code becomes 32, a space. '`' and
    // '{' are the neighbours of 'a' and 'z', so they catch a folding range that is one too wide.
    const Case cases[] = {
        {'@', 0},  {'A', 1},    {'Z', 26},  {'_', 31},  {' ', 32},  {'5', 53}, {'?', 63},
        {'a', 1},  {'z', 26},   {'~', 32},  {'`', 32},  {'{', 32},  {'\x7F', 32},
        {'\t', 32}, {'\x80', 32}, {'\xFF', 32}, {'\0', 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackedAscii(c.c), c.code) << "character 0x" << std::hex << (c.c & 0xFF);
}

TEST(PackedAscii, AllSixtyFourCodesRoundTrip)
{
    std::string all;
    for (int code = 0; code < 64; ++code) {
        const char ch = static_cast<char>(code < 32 ? code + 64 : code);
        EXPECT_EQ(PackedAscii(ch), code);
        all += ch;
    }
    // 64 codes of 6 bits are 384 bits, which fill 48 bytes exactly.
    const Bytes packed = Pack(all.c_str(), 48);
    EXPECT_EQ(Unpack(packed), all);
}

TEST(PackedAscii, PublicVectors)
{
    struct Case { const char* text; BYTE length; Bytes packed; };
    const Case cases[] = {
        {"HART", 3, {0x20, 0x14, 0x94}},
        {"TT-101A ", 6, {0x51, 0x4B, 0x71, 0xC3, 0x10, 0x60}},
        {"        ", 6, {0x82, 0x08, 0x20, 0x82, 0x08, 0x20}},
        {"ABCDEFGH", 6, {0x04, 0x20, 0xC4, 0x14, 0x61, 0xC8}},
        {"", 6, {0x82, 0x08, 0x20, 0x82, 0x08, 0x20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pack(c.text, c.length), c.packed) << c.text;
}

TEST(PackedAscii, FieldIsPaddedCutAndUpperCased)
{
    EXPECT_EQ(Pack("ab", 6), Pack("AB      ", 6));
    EXPECT_EQ(Unpack(Pack("ab", 6)), "AB      ");
    EXPECT_EQ(Unpack(Pack("TAG-0123XY", 6)), "TAG-0123");
    EXPECT_EQ(Unpack(Pack("lower{case}~", 12)), "LOWER CASE      ");
    EXPECT_EQ(Unpack(Pack("PT-1", 24)), "PT-1" + std::string(28, ' '));
    EXPECT_EQ(Pack(nullptr, 6), Pack("", 6));
}

TEST(PackedAscii, TextIsNotReadPastItsTerminator)
{
    // The terminator ends the text even inside a group; what follows it in memory is ignored.
    const char buffer[] = {'A', 'B', '\0', 'Q', 'Q', 'Q', 'Q', 'Q'};
    EXPECT_EQ(Unpack(Pack(buffer, 6)), "AB      ");
}

TEST(PackedAscii, LengthNotMultipleOfThreeStaysInsideTheField)
{
    const Bytes full = Pack("ABCDEFGH", 6);
    // Four bytes are one whole group and the first byte of the next, so the cut field must equal
    // the start of the full one.
    const Bytes cut = Pack("ABCDEFGH", 4);
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_TRUE(std::equal(cut.begin(), cut.end(), full.begin()));
    EXPECT_TRUE(Pack("AB", 0).empty());
}

} // namespace
