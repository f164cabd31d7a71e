#include "global/DataFusion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

TEST(DataFusion, MeanOfFloatReadings)
{
    struct Case { std::vector<float> values; float expected; };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, 2.5f},
        {{5}, 5.0f},
        {{-1.5f, 1.5f}, 0.0f},
        // Summed in double: single-precision accumulation would lose the small readings.
        {{16777216.0f, 1.0f, 1.0f, 1.0f, 1.0f}, static_cast<float>((16777216.0 + 4.0) / 5.0)},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DataFusion(c.values.data(), static_cast<BYTE>(c.values.size())), c.expected);
    EXPECT_TRUE(std::isnan(DataFusion(nullptr, 0)));
}

TEST(DataFusion, LongDropsSmallestAndLargest)
{
    struct Case { std::vector<LONG> values; LONG expected; std::vector<LONG> sorted; };
    const std::vector<Case> cases = {
        {{7, 1, 5, 3}, 4, {1, 3, 5, 7}},
        {{-3, -1, 0, 10}, 0, {-3, -1, 0, 10}},  // -1 / 2 truncates toward zero
        {{10, 20, 30}, 20, {10, 20, 30}},
        {{5, 5, 5, 5, 5}, 5, {5, 5, 5, 5, 5}},
        {{-7, -8, -2, -100, 50}, -5, {-100, -8, -7, -2, 50}},  // -17 / 3
        // Middle sum beyond 32 bits: the mean still fits.
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, INT_MAX, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, INT_MIN, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
    };
    for (Case c : cases) {
        EXPECT_EQ(LongDataFusion(c.values.data(), static_cast<int>(c.values.size())), c.expected);
        EXPECT_EQ(c.values, c.sorted);
    }
}

TEST(DataFusion, LongWithTooFewReadingsToDropAny)
{
    std::vector<LONG> two{9, 4};
    EXPECT_EQ(LongDataFusion(two.data(), 2), 6);  // 13 / 2, no division by zero
    EXPECT_EQ(two, (std::vector<LONG>{4, 9}));
    std::vector<LONG> one{-42};
    EXPECT_EQ(LongDataFusion(one.data(), 1), -42);
    EXPECT_EQ(LongDataFusion(one.data(), 0), 0);
    EXPECT_EQ(LongDataFusion(one.data(), -3), 0);
    EXPECT_EQ(LongDataFusion(nullptr, 4), 0);
}

TEST(DataFusion, Usign16WeightsEvenAndOddGroups)
{
    struct Case { std::vector<WORD> values; double expected; };
    const std::vector<Case> cases = {
        {{10, 12, 10, 12}, 11.0},                  // both deviations zero: plain mean of means
        {{10, 11, 20, 11, 10, 11, 20, 11}, 11.0},  // the odd group has no spread: all weight
        // Even {10, 14} (variance 8, mean 12), odd {20, 22} (variance 2, mean 21):
        // (8 * 21 + 2 * 12) / 10.
        {{10, 20, 14, 22}, 19.2},
        // An odd count: the last reading counts for the overall mean only.
        {{10, 12, 10, 12, 11}, 11.0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DataFusionUSIGN16(c.values.data(), static_cast<BYTE>(c.values.size())),
                        static_cast<float>(c.expected));
}

TEST(DataFusion, Usign16RejectsOutliers)
{
    // Twenty calm readings and one spike at position 10 (even group): the spike lies beyond
    // 2.5 deviations and is dropped, so both groups are flat at 100 and 102.
    std::vector<WORD> values;
    for (int i = 0; i < 22; ++i)
        values.push_back(i % 2 == 0 ? 100 : 102);
    values[10] = 1000;
    EXPECT_FLOAT_EQ(DataFusionUSIGN16(values.data(), static_cast<BYTE>(values.size())), 101.0f);
}

TEST(DataFusion, Usign16DropsMoreThanFiveOutliers)
{
    // 200 calm readings and seven spikes at even positions: every spike is dropped.
    std::vector<WORD> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(i % 2 == 0 ? 500 : 502);
    for (int k = 0; k < 7; ++k)
        values[20 * k + 4] = 5000;
    EXPECT_FLOAT_EQ(DataFusionUSIGN16(values.data(), static_cast<BYTE>(values.size())), 501.0f);
}

TEST(DataFusion, Usign16WithTooFewReadingsIsNotANumber)
{
    const WORD values[] = {10, 12, 14};
    EXPECT_TRUE(std::isnan(DataFusionUSIGN16(values, 0)));
    EXPECT_TRUE(std::isnan(DataFusionUSIGN16(values, 1)));
    EXPECT_TRUE(std::isnan(DataFusionUSIGN16(values, 2)));  // one reading per group
    EXPECT_TRUE(std::isnan(DataFusionUSIGN16(values, 3)));
}

} // namespace
