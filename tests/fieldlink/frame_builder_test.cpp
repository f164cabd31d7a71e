/*
 * Checks the request bytes that HartFrameBuilder::Build produces: six 0xFF preambles, a start
 * byte, the address, command, byte count, data, and a checksum that XORs everything after the
 * preambles. Command 0 takes the short form with the index as its address; the others tried here
 * take the long form with the five address bytes passed in. Command numbers above 255 travel as
 * two bytes at the head of the data, behind command 31.
 */
#include "fieldlink/HartFrameBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Cuts the buffer to the frame's length. A refused build fails the expectation but does not end
// the test, and the frame then comes back empty.
std::vector<BYTE> build(WORD command, BYTE index, const std::array<BYTE, 5>& address, const std::vector<BYTE>& data)
{
    HartTxFrame frame;
    EXPECT_TRUE(HartFrameBuilder::Build(command, index, address, data.empty() ? nullptr : data.data(),
                                        data.size(), frame));
    return std::vector<BYTE>(frame.bytes.begin(), frame.bytes.begin() + static_cast<std::ptrdiff_t>(frame.length));
}

TEST(HartFrameBuilder, CommandZeroUsesTheShortFormWhateverTheRecordHolds)
{
    // 0x85 is the master bit 0x80 with index 5, and the checksum is 0x02 ^ 0x85 = 0x87.
    const std::vector<BYTE> expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x85, 0x00, 0x00, 0x87};
    EXPECT_EQ(build(0, 5, {}, {}), expected);
    EXPECT_EQ(build(0, 5, {0xA6, 0x06, 1, 2, 3}, {}), expected);
}

TEST(HartFrameBuilder, OtherCommandsUseTheLongFormEvenWithAZeroAddress)
{
    EXPECT_EQ(build(1, 5, {}, {}),
              (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x80, 0, 0, 0, 0, 0x01, 0x00, 0x03}));
    const std::vector<BYTE> frame = build(35, 0, {0xA6, 0x06, 0x11, 0x22, 0x33}, {0x07, 0x40});
    const std::vector<BYTE> expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6, 0x06, 0x11, 0x22, 0x33,
                                     35,   2,    0x07, 0x40,
                                     static_cast<BYTE>(0x82 ^ 0xA6 ^ 0x06 ^ 0x11 ^ 0x22 ^ 0x33 ^ 35 ^ 2 ^ 0x07 ^ 0x40)};
    EXPECT_EQ(frame, expected);
}

TEST(HartFrameBuilder, ExpandedCommandCarriesItsNumberAfterTheByteCount)
{
    const std::vector<BYTE> frame = build(523, 9, {0xA6, 0x06, 0x11, 0x22, 0x33}, {0x55, 0x66});
    // 523 is 0x020B, and the byte count of 4 covers these two number bytes as well as the two data
    // bytes.
    const std::vector<BYTE> head{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6, 0x06, 0x11, 0x22, 0x33, 31, 4,
                                 0x02, 0x0B, 0x55, 0x66};
    // Must end the test on a mismatch, as std::equal below would read past a shorter frame.
    ASSERT_EQ(frame.size(), head.size() + 1);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), frame.begin()));
    BYTE x = 0;
    for (std::size_t i = 6; i < head.size(); ++i)
        x ^= head[i];
    EXPECT_EQ(frame.back(), x);
}

// The first address byte of a long frame: the primary-master bit and the low six bits of the
// record's byte (the manufacturer id or the expanded type's high byte). A master never sends the
// burst bit, whatever the record holds.
TEST(HartFrameBuilder, TheFirstAddressByteCarriesTheMasterBitAndNeverTheBurstBit)
{
    // For example 0xFF & 0x3F is 0x3F, and with 0x80 added 0xBF is sent.
    const std::pair<BYTE, BYTE> rows[] = {
        {0xE0, 0xA0}, // type 0xE0B3 as command 0 stores it
        {0x26, 0xA6}, {0xA6, 0xA6}, {0x40, 0x80}, {0xFF, 0xBF}, {0x00, 0x80},
    };
    for (const auto& [stored, sent] : rows) {
        SCOPED_TRACE(int(stored));
        for (WORD command : {WORD{13}, WORD{523}}) {
            const std::vector<BYTE> frame = build(command, 2, {stored, 0xB3, 1, 2, 3}, {});
            // Byte 7 follows the six preambles and the start byte.
            EXPECT_EQ(frame[7], sent);
            EXPECT_EQ(std::vector<BYTE>(frame.begin() + 8, frame.begin() + 12), (std::vector<BYTE>{0xB3, 1, 2, 3}));
        }
    }
}

struct LimitCase {
    WORD command;
    std::size_t longest; // the most data a byte count of 255 leaves room for
    std::size_t frameLength;
};

class HartFrameLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HartFrameLimits, TakesEveryLegalByteCountAndRefusesALongerOne)
{
    // Longer than any case needs, so the attempt with one byte too many still reads inside the
    // vector.
    const std::vector<BYTE> data(300, 0x11);
    HartTxFrame frame;
    ASSERT_TRUE(HartFrameBuilder::Build(GetParam().command, 1, {}, data.data(), GetParam().longest, frame));
    EXPECT_EQ(frame.length, GetParam().frameLength);
    EXPECT_LE(frame.length, kHartMaxFrame);
    EXPECT_EQ(frame.bytes[frame.length - 1],
              HartFrameBuilder::Checksum(frame.bytes.data() + kHartPreambles, frame.length - kHartPreambles - 1));
    // One more byte would make the count 256, which a single byte cannot hold. The refusal also
    // resets the length, so the request built before does not remain in the frame.
    EXPECT_FALSE(HartFrameBuilder::Build(GetParam().command, 1, {}, data.data(), GetParam().longest + 1, frame));
    EXPECT_EQ(frame.length, 0u);
}

// Short form: 6 + 1 + 1 + 1 + 1 + 255 + 1 = 266. The long form has four more address bytes, giving
// 270. Command 1000 spends two of its 255 on the number, leaving 253 for data.
INSTANTIATE_TEST_SUITE_P(Forms, HartFrameLimits,
                         ::testing::Values(LimitCase{0, 255, 266}, LimitCase{48, 255, 270},
                                           LimitCase{1000, 253, 270}));

// What the flow-meter pages and the raw command dialog send.
TEST(HartFrameBuilder, LongRequestsOfTheFlowMeterPagesFit)
{
    for (const auto& [command, length] : {std::pair<WORD, std::size_t>{231, 69}, {229, 50}, {130, 255}}) {
        const std::vector<BYTE> data(length, 0x5A);
        const std::vector<BYTE> frame = build(command, 3, {0xA6, 0x06, 1, 2, 3}, data);
        ASSERT_EQ(frame.size(), 6 + 1 + 5 + 1 + 1 + length + 1);
        // The byte count sits at 6 + 1 + 5 + 1 = 13, with the data right behind it.
        EXPECT_EQ(frame[13], length);
        EXPECT_EQ(std::vector<BYTE>(frame.begin() + 14, frame.end() - 1), data);
    }
}

TEST(HartFrameBuilder, RefusesALengthWithoutData)
{
    HartTxFrame frame;
    // A null pointer is accepted only together with a length of zero.
    EXPECT_FALSE(HartFrameBuilder::Build(1, 1, {}, nullptr, 3, frame));
    EXPECT_TRUE(HartFrameBuilder::Build(1, 1, {}, nullptr, 0, frame));
}

} // namespace
