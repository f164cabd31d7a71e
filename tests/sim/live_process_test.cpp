// A live process value: the primary variable swings around its value as the loop's clock runs,
// as read over the pty; the swing as a loop description gives it; and the temperature
// transmitters' 132 answer carrying the cold-junction temperature.

#include "HartWire.h"

#include "sim/Loop.h"
#include "sim/LoopDescription.h"
#include "sim/profiles/ColdJunctionCommand.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace simtest;
using hartsim::Device;

namespace {

// A clock the test sets; the loop never sleeps on it here (no pacing, no slow answers).
class SetClock : public hartsim::Clock {
public:
    TimePoint now() override
    {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void sleepUntil(TimePoint) override {}
    void advance(std::chrono::milliseconds by)
    {
        std::lock_guard lock(mutex_);
        now_ += by;
    }

private:
    std::mutex mutex_;
    TimePoint now_{std::chrono::seconds(500)};
};

Bytes AnswerData(PtyPort& port, std::uint8_t command, const Bytes& request = {})
{
    EXPECT_TRUE(port.send(preambled(shortRequest(0, command, request))));
    const auto a = port.readAnswer();
    EXPECT_TRUE(a.has_value());
    if (!a)
        return {};
    EXPECT_EQ(a->code(), 0);
    return a->data();
}

TEST(LiveProcess, PrimaryVariableSwingsWithTheClock)
{
    auto clock = std::make_shared<SetClock>();
    hartsim::Loop loop(hartsim::LoopOptions{.clock = clock});
    Device d;
    d.hartRevision = 5;
    d.pv = {32, 60.0f};
    d.pvSwingAmplitude = 20.0f;
    d.pvSwingPeriodMs = 60000;
    loop.addDevice(d);
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());
    struct Step {
        int afterMs;
        float pv;
    };
    // A quarter period up, back to the centre, down, and a period and a half later up again.
    const Step steps[] = {{0, 60.0f}, {15000, 80.0f}, {15000, 60.0f}, {15000, 40.0f}, {90000, 80.0f}};
    for (const Step& s : steps) {
        clock->advance(std::chrono::milliseconds(s.afterMs));
        const Bytes data = AnswerData(port, 1);
        ASSERT_EQ(data.size(), 5u);
        EXPECT_NEAR(f32(data, 1), s.pv, 0.001f) << s.afterMs;
    }
    // The loop current follows the swinging value.
    const Bytes current = AnswerData(port, 2);
    ASSERT_EQ(current.size(), 8u);
    EXPECT_NEAR(f32(current, 0), 4.0f + 16.0f * 0.8f, 0.001f);
}

TEST(LiveProcess, SwingFromTheLoopDescription)
{
    std::string error;
    const auto d = hartsim::parseDeviceSpec("pv=50,pvswing=12.5:30", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->pvSwingAmplitude, 12.5f);
    EXPECT_EQ(d->pvSwingPeriodMs, 30000u);
    for (const char* bad : {"pvswing=12", "pvswing=x:30", "pvswing=1:-3", "pvswing=1:y"})
        EXPECT_FALSE(hartsim::parseDeviceSpec(bad, error)) << bad;
}

TEST(LiveProcess, ColdJunctionTemperatureInTheSensorAnswer)
{
    hartsim::Loop loop;
    Device d;
    d.hartRevision = 5;
    d.profile = hartsim::kTemperatureTransmitterProfile;
    d.sv = {32, 23.75f};
    loop.addDevice(d);
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());
    const Bytes sensor0 = AnswerData(port, 132, {0});
    ASSERT_EQ(sensor0.size(), 30u);
    EXPECT_EQ(sensor0[0], 0);
    EXPECT_EQ(f32(sensor0, 9), 23.75f);
    const Bytes sensor1 = AnswerData(port, 132, {1});
    ASSERT_EQ(sensor1.size(), 30u);
    EXPECT_EQ(f32(sensor1, 9), 0.0f) << "sensor 1 has no cold junction of its own";
}

} // namespace
