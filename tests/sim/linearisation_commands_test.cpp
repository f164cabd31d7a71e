// The linearisation table commands over the pty: the two-sensor family's 234 and 235 with a
// sensor byte (each sensor its own table, writes refused while the access state is locked), the
// one-sensor family's 138 and 139 (and the same again as 225 and 226), and the refusals.

#include "CommandSteps.h"

#include "sim/profiles/LinearisationCommands.h"

using namespace simtest;
using hartsim::Device;

namespace {

// A HART 7 device, so its manufacturer and type are two-byte values. The access entries that can
// lock writes are left unset here; lockedAt adds them.
Device twoSensors()
{
    Device d;
    d.profile = hartsim::kLinearisationDualProfile;
    d.hartRevision = 7;
    d.manufacturerId = 0x601E;
    d.deviceType = 0xE635;
    d.deviceId = 0x09E635;
    return d;
}

// A HART 5 device with one-byte manufacturer and type. Its commands carry no sensor byte, and its
// table is the one looked up as sensor 0.
Device oneSensor()
{
    Device d;
    d.profile = hartsim::kLinearisationSingleProfile;
    d.hartRevision = 5;
    d.manufacturerId = 0xE3;
    d.deviceType = 0xD0;
    d.deviceId = 0x0AE3D0;
    return d;
}

using Case = CommandStepsCase;

class LinearisationCommandsTest : public ::testing::TestWithParam<Case> {};

// The two-sensor device unless the case's `before` makes it the one-sensor device.
TEST_P(LinearisationCommandsTest, AnswersAndKeepsTheTable)
{
    RunCommandSteps(twoSensors(), GetParam());
}

const auto any = [](const Device&) { return true; };
// True while sensor 0 still has its starting table. A count write that slipped through would
// change the 16, and a write to point 1 would change the target of -200.
const auto untouched = [](const Device& d) {
    return hartsim::linearisationTable(d, 0).count == 16 && hartsim::linearisationTable(d, 0).points[0].target == -200.0f;
};

// Returns a `before` step for the given access level. The level is captured by value because the
// step runs after this function has returned. With level 2 writes get code 16, with level 3 they
// pass.
std::function<void(Device&)> lockedAt(std::uint8_t level)
{
    return [level](Device& d) {
        d.extra["access1"] = {1};
        d.extra["access2"] = {level};
    };
}

// Replaces the whole device, since the test body hands every case the two-sensor one.
const auto asOneSensor = [](Device& d) { d = oneSensor(); };

// The first request byte is 0 to read and 1 to write; the sensor byte follows where the family has
// one, then the count or the point number. Points count from 1, so numbers 0 and 17 get code 2,
// while a count of 17 gets code 3. After sensor 1 is cut to 2 points, its point 3 is refused, yet
// sensor 0 still answers 16.
INSTANTIATE_TEST_SUITE_P(
    Sim, LinearisationCommandsTest,
    ::testing::Values(
        Case{"starts_with_the_identity_table", nullptr,
             {{234, {0, 1, 0}, 0, {0, 1, 16}},
              {235, {0, 1, 1}, 0, join({{0, 1, 1}, be(-200.0f), be(-200.0f)})},
              {235, {0, 0, 16}, 0, join({{0, 0, 16}, be(850.0f), be(850.0f)})}},
             any},
        Case{"each_sensor_its_own_table", nullptr,
             {{234, {1, 1, 2}, 0, {1, 1, 2}},
              {235, join({{1, 1, 2}, be(12.5f), be(-3.0f)}), 0, join({{1, 1, 2}, be(12.5f), be(-3.0f)})},
              {234, {0, 1, 0}, 0, {0, 1, 2}},
              {235, {0, 1, 2}, 0, join({{0, 1, 2}, be(12.5f), be(-3.0f)})},
              {235, {0, 1, 3}, 2, {}},  // beyond the count
              {234, {0, 0, 0}, 0, {0, 0, 16}}},
             [](const Device& d) {
                 const auto t = hartsim::linearisationTable(d, 1);
                 // Point 2 on the wire is points[1] here. Both values are exact in binary, so
                 // comparing with == is sound.
                 return t.count == 2 && t.points[1] == hartsim::LinearisationPoint{12.5f, -3.0f}
                     && hartsim::linearisationTable(d, 0).count == 16;
             }},
        Case{"refusals", nullptr,
             {{234, {1, 0, 17}, 3, {}}, {234, {1, 2, 3}, 2, {}}, {234, {0, 0}, 5, {}}, {235, {1, 0, 0}, 2, {}},
              {235, {1, 0, 17}, 2, {}}, {235, {1, 0, 1, 0, 0}, 5, {}}, {235, {2, 0, 1}, 2, {}}},
             untouched},
        Case{"locked_device_refuses_writes", lockedAt(2),
             {{234, {1, 0, 2}, 16, {}}, {235, join({{1, 0, 1}, be(1.0f), be(1.0f)}), 16, {}},
              {234, {0, 0, 0}, 0, {0, 0, 16}}},
             untouched},
        Case{"access_level_three_may_write", lockedAt(3),
             {{234, {1, 0, 2}, 0, {1, 0, 2}}},
             [](const Device& d) { return hartsim::linearisationTable(d, 0).count == 2; }},
        Case{"one_sensor_without_sensor_byte", asOneSensor,
             {{138, {1, 3}, 0, {1, 3}},
              {139, join({{1, 3}, be(100.0f), be(99.0f)}), 0, join({{1, 3}, be(100.0f), be(99.0f)})},
              {138, {0, 0}, 0, {0, 3}},
              {139, {0, 3}, 0, join({{0, 3}, be(100.0f), be(99.0f)})},
              {226, {0, 3}, 0, join({{0, 3}, be(100.0f), be(99.0f)})},
              {225, {0, 0}, 0, {0, 3}}},
             [](const Device& d) { return hartsim::linearisationTable(d, 0).points[2].measured == 99.0f; }},
        Case{"one_sensor_write_protected",
             [](Device& d) {
                 // The device must be replaced before the flag is set, or the assignment would
                 // wipe the flag out.
                 d = oneSensor();
                 d.writeProtected = true;
             },
             {{138, {1, 3}, 7, {}}, {139, join({{1, 1}, be(1.0f), be(1.0f)}), 7, {}}},
             untouched}),
    CaseName);

} // namespace
