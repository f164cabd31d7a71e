/*
 * Feeds hand-built wire bytes straight to a FrameReceiver, with no loop or pty, and checks which
 * frames come out and what their fields hold. The receiver keeps its state between feed calls, so
 * most tests use a fresh one and send a whole byte sequence through it, at once or in pieces.
 * Frames with a wrong check byte are returned too, so the tests look at checkValid besides the
 * number of frames. The last test packs text to six bits a character and unpacks it again.
 */
#include "HartWire.h"

#include "sim/FrameReceiver.h"
#include "sim/PackedAscii.h"

#include <gtest/gtest.h>

using namespace simtest;

namespace {

// Collects the frames of all feed calls in wire order. A wire of 10 bytes with piece 3 goes in as
// 3, 3, 3 and 1; piece must not be 0, or the loop would never advance.
std::vector<hartsim::Frame> feedAll(hartsim::FrameReceiver& r, const Bytes& wire, std::size_t piece)
{
    std::vector<hartsim::Frame> frames;
    for (std::size_t at = 0; at < wire.size(); at += piece) {
        const std::size_t n = std::min(piece, wire.size() - at);
        for (auto& f : r.feed(wire.data() + at, n))
            frames.push_back(std::move(f));
    }
    return frames;
}

TEST(FrameReceiver, FindsFramesWhateverThePreamblesAndPieceSizes)
{
    const Bytes request = longRequest({0x15, 0x02, 0x0D, 0x91, 0x43}, 18, Bytes(21, 0x41));
    for (int preambles : {2, 5, 20, 25}) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
            hartsim::FrameReceiver r;
            Bytes wire{0x00, 0x7E, 0xFF, 0x06}; // garbage, a lone preamble before a delimiter
            const Bytes p = preambled(request, preambles);
            wire.insert(wire.end(), p.begin(), p.end());
            const auto frames = feedAll(r, wire, piece);
            ASSERT_EQ(frames.size(), 1u) << preambles << "/" << piece;
            EXPECT_EQ(frames[0].delimiter, 0x82);
            // The request was built with 0x15 and arrives as 0x95, because the primary master bit
            // 0x80 is set in the first address byte.
            EXPECT_EQ(frames[0].address, (Bytes{0x95, 0x02, 0x0D, 0x91, 0x43}));
            EXPECT_EQ(frames[0].command, 18);
            EXPECT_EQ(frames[0].data, Bytes(21, 0x41));
            EXPECT_TRUE(frames[0].checkValid);
        }
    }
}

TEST(FrameReceiver, NeedsTwoPreamblesAndAKnownFrameType)
{
    hartsim::FrameReceiver r;
    Bytes wire = preambled(shortRequest(0, 0), 1);
    Bytes bogus = preambled(frame(0x05, {0x80}, 0), 3); // frame type 5 does not exist
    wire.insert(wire.end(), bogus.begin(), bogus.end());
    EXPECT_TRUE(feedAll(r, wire, 1).empty());
    EXPECT_GT(r.discardedBytes(), 0u);
}

TEST(FrameReceiver, WrongCheckByteIsReportedAndFramesAfterItStillFound)
{
    hartsim::FrameReceiver r;
    Bytes bad = preambled(shortRequest(3, 1));
    // The last byte is the check byte, so one flipped bit there leaves the frame's length and
    // fields intact.
    bad.back() ^= 0x40;
    const Bytes good = preambled(shortRequest(4, 2));
    bad.insert(bad.end(), good.begin(), good.end());
    const auto frames = feedAll(r, bad, 7);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[0].checkValid);
    EXPECT_TRUE(frames[1].checkValid);
    EXPECT_EQ(frames[1].command, 2);
}

TEST(FrameReceiver, ResetDropsAHalfFrame)
{
    hartsim::FrameReceiver r;
    // Delimiter 0x82 announces a five-byte address, and only two of those bytes follow.
    const Bytes half{0xFF, 0xFF, 0x82, 0x80, 0x01};
    EXPECT_TRUE(r.feed(half.data(), half.size()).empty());
    EXPECT_TRUE(r.midFrame());
    r.reset();
    const Bytes next = preambled(shortRequest(0, 0));
    const auto frames = r.feed(next.data(), next.size());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].address, Bytes{0x80});
}

TEST(FrameReceiver, ExpansionBytesAreSkippedOver)
{
    hartsim::FrameReceiver r;
    Bytes f{0x22, 0x80, 0x99, 0x01, 0x00}; // one expansion byte (delimiter bit 5)
    // The check byte covers the expansion byte as well: 0x22 ^ 0x80 ^ 0x99 ^ 0x01 ^ 0x00 is 0x3A.
    f.push_back(xorOf(f));
    const Bytes wire = preambled(f);
    const auto frames = r.feed(wire.data(), wire.size());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].expansion, Bytes{0x99});
    EXPECT_EQ(frames[0].command, 1);
    EXPECT_TRUE(frames[0].checkValid);
}

TEST(PackedAscii, KnownPackingAndRoundTrip)
{
    // "ABCD" -> 000001 000010 000011 000100
    EXPECT_EQ(hartsim::packAscii("ABCD", 4), (Bytes{0x04, 0x20, 0xC4}));
    // Lower case is folded to upper case and short text is filled up with spaces.
    EXPECT_EQ(hartsim::packAscii("ab", 4), hartsim::packAscii("AB  ", 4));
    // Twelve characters of six bits make 72 bits, hence 9 bytes.
    const Bytes packed = hartsim::packAscii("PT-101?@_", 12);
    EXPECT_EQ(packed.size(), 9u);
    EXPECT_EQ(hartsim::unpackAscii(packed.data(), packed.size()), "PT-101?@_   ");
}

} // namespace
