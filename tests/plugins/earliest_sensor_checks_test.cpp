// The sensor page of the earliest temperature transmitters, its decisions without the device: the
// R0 calculation's plan, the R0 factor typed, which sensor changed and what its 133 carries, the
// apply job's progress and the channel-state texts.

#include "EarliestSensorChecks.h"

#include <gtest/gtest.h>

using namespace tempcmd;

namespace {

// Pins the numeric and validation rules behind the sensor page by calling free functions with
// literal inputs, so no device, window or event loop takes part. Optional results stand for
// refusal: an empty one means that nothing may be calculated, accepted or sent. The tests share no
// state and can run in any order. Request bytes are compared through one small helper that builds
// the expected array from integers.
QByteArray Of(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

TEST(EarliestSensorChecks, R0PlanForThermometerTypesOnly)
{
    struct Case {
        int type;
        BYTE resistance;
        float nominal;
    };
    // Type 6 differs from the other three in both values: resistance code 2 and 1000 ohm nominal.
    for (const Case& c : {Case{3, 1, 50.0f}, Case{4, 1, 100.0f}, Case{5, 1, 100.0f}, Case{6, 2, 1000.0f}}) {
        const std::optional<R0Plan> plan = R0PlanFor(c.type);
        ASSERT_TRUE(plan) << c.type;
        EXPECT_EQ(plan->resistanceType, c.resistance) << c.type;
        EXPECT_EQ(plan->nominalOhm, c.nominal) << c.type;
    }
    for (int type : {0, 1, 2, 7, 11, 15, 16, 255})
        EXPECT_FALSE(R0PlanFor(type)) << type;
    // The factor is measured over nominal: 50.5 / 50 = 1.01 here, and 990 / 1000 = 0.99 below.
    EXPECT_FLOAT_EQ(R0FactorOf(50.5f, *R0PlanFor(3)), 1.01f);
    EXPECT_FLOAT_EQ(R0FactorOf(990.0f, *R0PlanFor(6)), 0.99f);
}

TEST(EarliestSensorChecks, NearZeroUpToSixDegrees)
{
    for (float raw : {0.0f, 6.0f, -6.0f, 5.999f})
        EXPECT_TRUE(NearZero(raw)) << raw;
    // NaN must be refused as well, so a bad reading never counts as near zero.
    for (float raw : {6.5f, -6.5f, 6.0001f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(NearZero(raw)) << raw;
}

TEST(EarliestSensorChecks, R0FactorTypedWithinTheLimits)
{
    for (const char* text : {"1.1", "0.9", "1", " 1.000000 "})
        EXPECT_TRUE(ReadR0Factor(QString::fromLatin1(text))) << text;
    // Both limits are inclusive, and the whole text must be a number: a decimal comma or a
    // trailing letter refuses it, while outer blanks are accepted.
    for (const char* text : {"1.1001", "0.8999", "", "abc", "1,0", "nan", "inf", "1.0x"})
        EXPECT_FALSE(ReadR0Factor(QString::fromLatin1(text))) << text;
}

TEST(EarliestSensorChecks, BoxWithoutSelectionCountsAsUnchanged)
{
    const SensorChoice shown{5, 3, 1};
    EXPECT_FALSE(SensorChanged(shown, shown));
    EXPECT_FALSE(SensorChanged(shown, {kNoCode, kNoCode, kNoCode}));
    EXPECT_FALSE(SensorChanged(shown, {5, kNoCode, 1}));
    EXPECT_TRUE(SensorChanged(shown, {6, 3, 1}));
    EXPECT_TRUE(SensorChanged(shown, {5, 4, 1}));
    EXPECT_TRUE(SensorChanged(shown, {5, 3, 0}));
    EXPECT_TRUE(SensorChanged({kNoCode, 3, 1}, {4, kNoCode, 1})) << "a device type outside the list, one chosen";
}

TEST(EarliestSensorChecks, ChangeRequestTakesTheDevicesCodeForAnUnselectedBox)
{
    EXPECT_EQ(SensorChangeRequest(Sensor::Two, {6, 4, 0}, {5, 3, 1}), Of({1, 6, 4, 0}));
    // Only the type was chosen; 3 and 1 come from the device's codes.
    EXPECT_EQ(SensorChangeRequest(Sensor::One, {6, kNoCode, kNoCode}, {5, 3, 1}), Of({0, 6, 3, 1}));
    // A cold-junction code of the device outside 0 and 1 left its box empty: nothing valid to send.
    EXPECT_FALSE(SensorChangeRequest(Sensor::One, {6, 3, kNoCode}, {5, 3, 7}));
    EXPECT_FALSE(SensorChangeRequest(Sensor::One, {kNoCode, 3, 1}, {0, 3, 1}));
}

TEST(EarliestSensorChecks, ApplyProgressInElevenths)
{
    std::vector<int> steps;
    for (int k = 1; k <= 11; ++k)
        steps.push_back(SensorApplyProgress(k));
    // Whole-number division of 100 * k by 11: step 10 gives 1000 / 11 = 90, and step 11 reaches
    // exactly 100.
    EXPECT_EQ(steps, (std::vector<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}));
}

TEST(EarliestSensorChecks, ChannelStateTexts)
{
    EXPECT_EQ(ChannelStateText(0), "Enable");
    EXPECT_EQ(ChannelStateText(9), "Open");
    EXPECT_EQ(ChannelStateText(15), "Over Range");
    EXPECT_EQ(ChannelStateText(3), "");
}

} // namespace
