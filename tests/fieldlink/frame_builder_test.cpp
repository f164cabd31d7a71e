#include "fieldlink/HartFrameBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<BYTE> build(WORD command, BYTE index, const std::array<BYTE, 5>& address, const std::vector<BYTE>& data)
{
    HartTxFrame frame;
    EXPECT_TRUE(HartFrameBuilder::Build(command, index, address, data.empty() ? nullptr : data.data(),
                                        data.size(), frame));
    return std::vector<BYTE>(frame.bytes.begin(), frame.bytes.begin() + static_cast<std::ptrdiff_t>(frame.length));
}

TEST(HartFrameBuilder, CommandZeroUsesTheShortFormWhateverTheRecordHolds)
{
    const std::vector<BYTE> expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x85, 0x00, 0x00, 0x87};
    EXPECT_EQ(build(0, 5, {}, {}), expected);
    EXPECT_EQ(build(0, 5, {0xA6, 0x06, 1, 2, 3}, {}), expected);
}

TEST(HartFrameBuilder, OtherCommandsUseTheLongFormEvenWithAZeroAddress)
{
    EXPECT_EQ(build(1, 5, {}, {}),
              (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0, 0, 0, 0, 0, 0x01, 0x00, 0x83}));
    const std::vector<BYTE> frame = build(35, 0, {0xA6, 0x06, 0x11, 0x22, 0x33}, {0x07, 0x40});
    const std::vector<BYTE> expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6, 0x06, 0x11, 0x22, 0x33,
                                     35,   2,    0x07, 0x40,
                                     static_cast<BYTE>(0x82 ^ 0xA6 ^ 0x06 ^ 0x11 ^ 0x22 ^ 0x33 ^ 35 ^ 2 ^ 0x07 ^ 0x40)};
    EXPECT_EQ(frame, expected);
}

TEST(HartFrameBuilder, ExpandedCommandCarriesItsNumberAfterTheByteCount)
{
    const std::vector<BYTE> frame = build(523, 9, {0xA6, 0x06, 0x11, 0x22, 0x33}, {0x55, 0x66});
    const std::vector<BYTE> head{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6, 0x06, 0x11, 0x22, 0x33, 31, 4,
                                 0x02, 0x0B, 0x55, 0x66};
    ASSERT_EQ(frame.size(), head.size() + 1);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), frame.begin()));
    BYTE x = 0;
    for (std::size_t i = 6; i < head.size(); ++i)
        x ^= head[i];
    EXPECT_EQ(frame.back(), x);
}

struct LimitCase {
    WORD command;
    std::size_t fits; // the longest data that still fits the transmit buffer
};

class HartFrameLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HartFrameLimits, RefusesAFrameThatWouldOverrunTheTransmitBuffer)
{
    const std::vector<BYTE> data(300, 0x11);
    HartTxFrame frame;
    EXPECT_TRUE(HartFrameBuilder::Build(GetParam().command, 1, {}, data.data(), GetParam().fits, frame));
    EXPECT_EQ(frame.length, kHartMaxFrame);
    EXPECT_FALSE(HartFrameBuilder::Build(GetParam().command, 1, {}, data.data(), GetParam().fits + 1, frame));
    EXPECT_EQ(frame.length, 0u);
    // A byte count that would not fit its byte (expanded: length + 2) is refused all the same.
    EXPECT_FALSE(HartFrameBuilder::Build(GetParam().command, 1, {}, data.data(), 254, frame));
}

INSTANTIATE_TEST_SUITE_P(Forms, HartFrameLimits,
                         ::testing::Values(LimitCase{0, 52}, LimitCase{48, 48}, LimitCase{1000, 46}));

TEST(HartFrameBuilder, RefusesALengthWithoutData)
{
    HartTxFrame frame;
    EXPECT_FALSE(HartFrameBuilder::Build(1, 1, {}, nullptr, 3, frame));
    EXPECT_TRUE(HartFrameBuilder::Build(1, 1, {}, nullptr, 0, frame));
}

} // namespace
