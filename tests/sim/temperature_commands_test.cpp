// The temperature transmitter families over the pty: the dual-sensor transmitters, the ZV718
// family and the earliest transmitters. Each case writes, reads back and looks at what the device
// keeps.

#include "CommandSteps.h"

#include "sim/DualSensorTemperatureCommands.h"
#include "sim/HartConstants.h"
#include "sim/profiles/EarliestTemperatureCommands.h"
#include "sim/profiles/LinearisationCommands.h"
#include "sim/profiles/Zv718TemperatureCommands.h"

#include <cmath>

using namespace simtest;
using hartsim::Device;

namespace {

using Case = CommandStepsCase;

// For cases in which the answers already show everything of interest, so the device's final state
// is not examined.
const auto any = [](const Device&) { return true; };
// A NaN compares false with both ends of a range, so limit checks alone would let it through. The
// cases expect code 2 for it, not the 3 or 4 of a value beyond a limit.
const float kNan = std::nanf("");

// Most significant byte first: 30 becomes 00 00 00 1E. Commands 227 and 228 carry their value this
// way, and so do the raw counts and the level points.
Bytes u32(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// The raw count a reading gives: thousandths above 2^23.
Bytes count(double reading)
{
    // 25.0 gives 8388608 + 25000 = 8413608, sent as 00 80 61 A8. The offset keeps readings below
    // zero positive, down to about -8388, which the cast to an unsigned type needs; the cast drops
    // a fraction of a count.
    return u32(static_cast<std::uint32_t>(8388608.0 + reading * 1000.0));
}

// What a case expects from command 132, with defaults for an untouched sensor 0 of the dual-sensor
// device. A case names only the fields that differ, and sensorAnswer({0}) means the plain
// defaults. Designated initialisers must follow the order of declaration, so moving a field can
// stop the cases from compiling.
struct SensorAnswer {
    // Counted from 0 as in the requests, whereas the remarks beside the steps in the tables speak
    // of sensor 1 and sensor 2.
    std::uint8_t sensor;
    // Written by 133 together with the wires. 5 is the dual-sensor default; the ZV718 cases have
    // to give 8 for an untouched sensor.
    std::uint8_t type = 5;
    std::uint8_t wires = 3;
    // Written by 134 and stored as the third byte behind type and wires: type 8, three wires and
    // mode 2 are kept as {8, 3, 2}.
    std::uint8_t mode = 1;
    // Follows the device's variables: sensor 0 shows pv and sensor 1 shows sv, so cases for sensor
    // 1 give 24.5.
    double reading = 25.0;
    // The value last written by 131. It shows up even while the mode is still 1, as the 95.0 of a
    // ZV718 case does.
    float coldJunction = 0.0f;
    float r0 = 1.0f;
    // Command 44 changes this for sensor 0 alone; sensor 1 stays at 32.
    std::uint8_t unit = 32;
};

// The 30-byte answer of 132 for a device with the default transducer limits.
Bytes sensorAnswer(const SensorAnswer& a)
{
    // Five single bytes, a four-byte count, five floats and the unit: 5 + 4 + 20 + 1 = 30. The
    // three fixed floats are the same for both sensors and are not touched by the writes in these
    // cases.
    return join({{a.sensor, a.type, a.wires, a.mode, 0}, count(a.reading), be(a.coldJunction), be(a.r0), be(850.0f),
                 be(-200.0f), be(10.0f), {a.unit}});
}

// The 16 bytes that 243 and 245 answer, a zero word and a float for each of two points. Command
// 242 answers in this form too when its first byte is 2, which puts its own pair back to 0 and 1
// and leaves the pair of 244 alone; otherwise it echoes the request.
Bytes levelPoints(float point0, float point1)
{
    return join({u32(0), be(point0), u32(0), be(point1)});
}

// pv and sv differ so that an answer taken from the wrong sensor is noticed. Their values are also
// the defaults and overrides used in SensorAnswer, so they have to change together.
Device dualSensor()
{
    Device d;
    d.profile = hartsim::kDualSensorTemperatureProfile;
    d.hartRevision = 5;
    d.pollingAddress = 12;
    d.manufacturerId = 0xE1;
    d.deviceType = 0x85;
    d.deviceId = 0x00E185;
    d.pv = {32, 25.0f};
    d.sv = {32, 24.5f};
    return d;
}

// Commands 136 and 137 start a calibration and 138 asks about one, with 0 in the answer for the
// one last started. Only one is remembered: after 136 {0, 1} question 0 answers 0, and after 137
// {1, 2} question 5 does, while question 0 is back at 1. The last start, 137 {0, 3}, leaves 2 in
// the device.
class DualSensorCommandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DualSensorCommandsTest, AnswersAndKeepsState)
{
    // Each case begins with a newly built device, so a write in one case cannot be seen in
    // another; within a case the order of the steps matters.
    RunCommandSteps(dualSensor(), GetParam());
}

// Three answers are not simple echoes. 224 takes 420, 1700, 3500, 16 and answers 16, 420, 3500,
// while 223 reads back all four in the order written. 227 ignores the value sent with it: asked
// with 10, it answers the 30 kept by 228. 188 saves the settings with 40, restores them with 24
// and returns to the defaults with 8; the saved copy outlives that return, since a second 24
// brings back type 8 with four wires. Refusals use 3 for too large and 4 for too small, such as
// 90.5 and -41 for 131.
INSTANTIATE_TEST_SUITE_P(
    Sim, DualSensorCommandsTest,
    ::testing::Values(
        Case{"reads_defaults", nullptr,
             {{132, {0}, 0, sensorAnswer({0})},
              {132, {1}, 0, sensorAnswer({.sensor = 1, .reading = 24.5})},
              {223, {1}, 0, join({{1}, be(400.0f), be(1600.0f), be(3200.0f), be(15.0f)})},
              {141, {}, 0, join({be(-40.0f), be(85.0f)})},
              {153, {}, 0, {0, 0}},
              {185, {}, 0, {0}},
              {217, {}, 0, {0}},
              {219, {}, 0, join({be(3.6f), be(21.0f)})},
              {227, {0, 0, 0, 0}, 0, u32(10)},
              {229, {2}, 0, {2, 4, 2}},
              {243, {}, 0, levelPoints(0.0f, 1.0f)},
              {245, {}, 0, levelPoints(0.0f, 1.0f)},
              {132, {2}, 2, {}}},
             any},
        Case{"sensor_setting_kept", nullptr,
             {{133, {1, 8, 3}, 0, {1, 8, 3}},
              {134, {1, 2}, 0, {1, 2}},
              {131, join({{1}, be(25.0f)}), 0, join({{1}, be(25.0f)})},
              {132, {1}, 0, sensorAnswer({.sensor = 1, .type = 8, .mode = 2, .reading = 24.5, .coldJunction = 25.0f})},
              {132, {0}, 0, sensorAnswer({0})}},
             [](const Device& d) { return d.extra.at("sensor1") == Bytes{8, 3, 2} && !d.extra.count("sensor0"); }},
        Case{"sensor_refusals", nullptr,
             {{133, {0, 18, 2}, 2, {}},  // no type 18
              {133, {0, 0, 2}, 2, {}},   // sensor 1 cannot be left out
              {133, {1, 0, 2}, 0, {1, 0, 2}},
              {133, {1, 5, 4}, 2, {}},   // four wires on sensor 1 only
              {133, {0, 13, 3}, 2, {}},  // a thermocouple has two wires
              {133, {0, 9, 2}, 0, {0, 9, 2}},
              {133, {2, 5, 3}, 2, {}},
              {133, {0, 5}, 5, {}},
              {134, {1, 3}, 2, {}},      // sensor 2 takes no value from itself
              {134, {0, 4}, 2, {}},
              {131, join({{0}, be(90.0f)}), 0, join({{0}, be(90.0f)})},
              {131, join({{0}, be(90.5f)}), 3, {}},
              {131, join({{0}, be(-41.0f)}), 4, {}},
              {131, join({{0}, be(kNan)}), 2, {}},
              {135, join({{0}, be(1.2f)}), 3, {}},
              {135, join({{0}, be(0.8f)}), 4, {}}},
             [](const Device& d) { return d.extra.at("sensor0") == Bytes{9, 2, 1} && d.extra.at("sensor1") == Bytes{0, 2, 1}; }},
        Case{"r0_kept", nullptr,
             {{135, join({{0}, be(1.05f)}), 0, join({{0}, be(1.05f)})},
              {132, {0}, 0, sensorAnswer({.sensor = 0, .r0 = 1.05f})}},
             any},
        Case{"calibration_results", nullptr,
             {{138, {0}, 0, {0, 1}},
              {136, {0, 1}, 0, {0, 1}},
              {138, {0}, 0, {0, 0}},
              {138, {1}, 0, {1, 1}},
              {137, {1, 2}, 0, {1, 2}},
              {138, {5}, 0, {5, 0}},
              {138, {0}, 0, {0, 1}},
              {137, {0, 3}, 0, {0, 3}},
              {138, {2}, 0, {2, 0}},
              {137, {1, 4}, 2, {}},
              {136, {0, 2}, 2, {}},
              {138, {6}, 2, {}}},
             [](const Device& d) { return d.extra.at("calibration") == Bytes{2}; }},
        Case{"real_values_kept", nullptr,
             {{224, join({{0}, be(420.0f), be(1700.0f), be(3500.0f), be(16.0f)}), 0,
               join({{0}, be(16.0f), be(420.0f), be(3500.0f)})},
              {223, {0}, 0, join({{0}, be(420.0f), be(1700.0f), be(3500.0f), be(16.0f)})},
              {223, {1}, 0, join({{1}, be(400.0f), be(1600.0f), be(3200.0f), be(15.0f)})},
              {224, join({{1}, be(420.0f), be(kNan), be(3500.0f), be(16.0f)}), 2, {}},
              {224, join({{1}, be(420.0f)}), 5, {}}},
             any},
        Case{"settings_kept", nullptr,
             {{154, {1, 0}, 0, {1, 0}},
              {153, {}, 0, {1, 0}},
              {154, {2, 0}, 2, {}},
              {186, {1}, 0, {1}},
              {185, {}, 0, {1}},
              {186, {2}, 2, {}},
              {218, {1}, 0, {1}},
              {217, {}, 0, {1}},
              {218, {2}, 2, {}},
              {220, join({be(3.5f), be(22.0f)}), 0, join({be(3.5f), be(22.0f)})},
              {219, {}, 0, join({be(3.5f), be(22.0f)})},
              {220, join({be(kNan), be(22.0f)}), 2, {}},
              {228, u32(30), 0, u32(30)},
              {227, u32(10), 0, u32(30)},
              {228, u32(3), 4, {}},
              {228, u32(61), 3, {}},
              {230, {3, 7, 0}, 0, {3, 7, 0}},
              {229, {3}, 0, {3, 7, 0}},
              {229, {0}, 0, {0, 0, 2}},
              {230, {4, 0, 0}, 2, {}},
              {230, {0, 8, 0}, 2, {}},
              {230, {0, 0, 4}, 2, {}},
              {229, {4}, 2, {}}},
             [](const Device& d) { return d.alarmSelection == 1; }},
        Case{"level_points_kept", nullptr,
             {{242, join({{1}, be(2.5f)}), 0, join({{1}, be(2.5f)})},
              {243, {}, 0, levelPoints(0.0f, 2.5f)},
              {244, join({{0}, be(-1.0f)}), 0, join({{0}, be(-1.0f)})},
              {245, {}, 0, levelPoints(-1.0f, 1.0f)},
              {242, {2, 0, 0, 0, 0}, 0, levelPoints(0.0f, 1.0f)},
              {243, {}, 0, levelPoints(0.0f, 1.0f)},
              {245, {}, 0, levelPoints(-1.0f, 1.0f)},
              {242, join({{3}, be(1.0f)}), 2, {}},
              {244, join({{0}, be(kNan)}), 2, {}}},
             any},
        Case{"sensor_unit_follows_its_variable",
             nullptr,
             {{44, {45}, 0, {45}},
              {132, {0}, 0, sensorAnswer({.sensor = 0, .unit = 45})},
              {132, {1}, 0, sensorAnswer({.sensor = 1, .reading = 24.5})}},
             any},
        Case{"factory_setting_saved_and_restored", nullptr,
             {{133, {0, 8, 4}, 0, {0, 8, 4}},
              {188, {40}, 0, {40}},
              {133, {0, 3, 2}, 0, {0, 3, 2}},
              {135, join({{0}, be(0.95f)}), 0, join({{0}, be(0.95f)})},
              {188, {24}, 0, {24}},
              {132, {0}, 0, sensorAnswer({.sensor = 0, .type = 8, .wires = 4})},
              {188, {8}, 0, {8}},
              {132, {0}, 0, sensorAnswer({0})},
              {188, {24}, 0, {24}},
              {132, {0}, 0, sensorAnswer({.sensor = 0, .type = 8, .wires = 4})},
              {188, {39}, 0, {39}},
              {188, {0xF9}, 0, {0xF9, 0, 0}},
              {188, {7}, 2, {}},
              {188, {}, 5, {}}},
             [](const Device& d) { return d.extra.at("factory.sensor0") == Bytes{8, 4, 1}; }},
        Case{"writes_refused_while_protected", [](Device& d) { d.writeProtected = true; },
             {{133, {0, 8, 3}, 7, {}},
              {131, join({{0}, be(20.0f)}), 7, {}},
              {135, join({{0}, be(1.0f)}), 7, {}},
              {136, {0, 1}, 7, {}},
              {224, join({{0}, be(420.0f), be(1700.0f), be(3500.0f), be(16.0f)}), 7, {}},
              {186, {1}, 7, {}},
              {188, {40}, 7, {}},
              {242, join({{0}, be(1.0f)}), 7, {}},
              {132, {0}, 0, sensorAnswer({0})}},
             [](const Device& d) {
                 // An entry in extra appears once something has been written, so an empty map
                 // shows that no refused write left a part behind and that reading with 132 stores
                 // nothing.
                 return d.extra.empty() && !(d.status & hartsim::status::kConfigChanged);
             }},
        Case{"write_protection_on_and_off", [](Device&) {},
             {{189, {0, 1}, 0, {0, 1}},
              {154, {1, 0}, 7, {}},
              {189, {0, 0}, 0, {0, 0}},
              {154, {1, 0}, 0, {1, 0}},
              {189, {1, 1}, 2, {}},
              {189, {0, 2}, 2, {}},
              {189, {0}, 5, {}}},
             [](const Device& d) { return !d.writeProtected; }}),
    CaseName);

// Has the same readings as dualSensor(), so the SensorAnswer defaults still fit except for the
// sensor type.
Device zv718()
{
    Device d;
    d.profile = hartsim::kZv718TemperatureProfile;
    d.hartRevision = 5;
    d.pollingAddress = 10;
    d.manufacturerId = 0xE3;
    d.deviceType = 0xD0;
    d.deviceId = 0x0AE3D0;
    d.pv = {32, 25.0f};
    d.sv = {32, 24.5f};
    return d;
}

// The numbers are shared with the dual-sensor family but not the limits: type 22 is accepted here
// and 23 refused, where the other family already refuses 18, and 131 takes 95.0 where the other
// stops at 90.0.
class Zv718CommandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(Zv718CommandsTest, AnswersAndKeepsState)
{
    RunCommandSteps(zv718(), GetParam());
}

// In 138_by_length one command number does two jobs. With one byte, 138 asks about a calibration
// as in the dual-sensor family. With two bytes it concerns the linearisation table: {0, 0} reads
// the count, 16 at first, and {1, 5} sets it to 5, which the next {0, 0} returns and the final
// check finds in the table. A change to either use must keep telling them apart by length.
INSTANTIATE_TEST_SUITE_P(
    Sim, Zv718CommandsTest,
    ::testing::Values(
        Case{"twenty_two_types", nullptr,
             {{132, {0}, 0, sensorAnswer({.sensor = 0, .type = 8})},
              {133, {0, 22, 2}, 0, {0, 22, 2}},
              {133, {0, 23, 2}, 2, {}},
              {133, {0, 12, 4}, 0, {0, 12, 4}},
              {133, {0, 13, 3}, 2, {}}, // the millivolt input has two wires
              {133, {1, 14, 2}, 0, {1, 14, 2}},
              {131, join({{0}, be(95.0f)}), 0, join({{0}, be(95.0f)})},
              {131, join({{0}, be(95.5f)}), 3, {}},
              {131, join({{0}, be(-45.5f)}), 4, {}},
              {132, {0}, 0, sensorAnswer({.sensor = 0, .type = 12, .wires = 4, .coldJunction = 95.0f})}},
             [](const Device& d) { return d.extra.at("sensor1") == Bytes{14, 2, 1}; }},
        Case{"138_by_length", nullptr,
             {{136, {1, 1}, 0, {1, 1}},
              {138, {1}, 0, {1, 0}},
              {138, {0, 0}, 0, {0, 16}},
              {138, {1, 5}, 0, {1, 5}},
              {138, {0, 0}, 0, {0, 5}},
              {138, {3}, 0, {3, 1}},
              {139, {0, 1}, 0, join({{0, 1}, be(-200.0f), be(-200.0f)})}},
             [](const Device& d) { return hartsim::linearisationTable(d, 0).count == 5; }},
        Case{"hot_backup_and_factory_setting", nullptr,
             {{186, {1}, 0, {1}},
              {185, {}, 0, {1}},
              {133, {0, 3, 2}, 0, {0, 3, 2}},
              {188, {40}, 0, {40}},
              {133, {0, 17, 2}, 0, {0, 17, 2}},
              {188, {24}, 0, {24}},
              {132, {0}, 0, sensorAnswer({.sensor = 0, .type = 3, .wires = 2})},
              {188, {8}, 0, {8}},
              {132, {0}, 0, sensorAnswer({.sensor = 0, .type = 8})}},
             any},
        Case{"real_values", nullptr,
             {{224, join({{1}, be(420.0f), be(1700.0f), be(3500.0f), be(16.0f)}), 0,
               join({{1}, be(16.0f), be(420.0f), be(3500.0f)})},
              {223, {1}, 0, join({{1}, be(420.0f), be(1700.0f), be(3500.0f), be(16.0f)})}},
             any}),
    CaseName);

// These transmitters give several of the same command numbers another meaning: 131 here selects a
// single byte that 130 reads, and 138 is not used in the cases.
Device earliest()
{
    Device d;
    d.profile = hartsim::kEarliestTemperatureProfile;
    d.hartRevision = 6;
    d.pollingAddress = 2;
    d.manufacturerId = 0xE0;
    d.deviceType = 0xD0;
    d.deviceId = 0x001234;
    // Expected again as fixed numbers in bothSensors() and, for pv, in the answer to 183.
    d.pv = {32, 48.5f};
    d.sv = {32, 21.25f};
    return d;
}

// Command 132 takes no sensor number in this family and answers for both at once: six bytes and a
// float for each, 20 bytes in total. A write to one sensor must therefore leave the other half of
// the answer as it was.
Bytes bothSensors(Bytes head0, Bytes head1)
{
    // In each head, byte 0 is the type, byte 2 the wires and byte 4 the last setting of 133.
    // Writing {1, 16, 4, 0} turns the second head from {5, 32, 3, 0, 1, 0} into {16, 32, 4, 0, 0,
    // 0}.
    return join({head0, be(48.5f), head1, be(21.25f)});
}

// Command 133 needs four bytes here, so the three-byte form of the other families is refused with
// code 5.
class EarliestCommandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(EarliestCommandsTest, AnswersAndKeepsState)
{
    RunCommandSteps(earliest(), GetParam());
}

// Command 143 sends the table's count, then the index of the point, then its two floats. {3, 2}
// with 100 and 20.125 makes the table three points long and fills the last, which 142 {2} reads
// back. The index must be below the count, so {3, 3} is refused, and so are counts of 1 and 11.
// 182 keeps each range end in its own entry, and a refused NaN must not create one.
INSTANTIATE_TEST_SUITE_P(
    Sim, EarliestCommandsTest,
    ::testing::Values(
        Case{"reads_defaults", nullptr,
             {{130, {}, 0, {0}},
              {132, {}, 0, bothSensors({5, 32, 3, 0, 1, 0}, {5, 32, 3, 0, 1, 0})},
              {134, {}, 0, join({be(1.0f), be(1.0f)})},
              {142, {0}, 0, join({{2, 0}, be(0.0f), be(0.0f)})},
              {142, {1}, 0, join({{2, 0}, be(100.0f), be(100.0f)})},
              {183, {}, 0, be(48.5f)}},
             any},
        Case{"settings_kept", nullptr,
             {{131, {6}, 0, {6}},
              {130, {}, 0, {6}},
              {131, {7}, 2, {}},
              {133, {1, 16, 4, 0}, 0, {1, 16, 4, 0}},
              {132, {}, 0, bothSensors({5, 32, 3, 0, 1, 0}, {16, 32, 4, 0, 0, 0})},
              {133, {0, 17, 2, 1}, 2, {}},
              {133, {0, 5, 2, 2}, 2, {}},
              {133, {0, 5, 1, 1}, 2, {}},
              {133, {2, 5, 2, 1}, 2, {}},
              {133, {0, 5, 2}, 5, {}},
              {135, join({{1}, be(0.95f)}), 0, join({{1}, be(0.95f)})},
              {134, {}, 0, join({be(1.0f), be(0.95f)})},
              {135, join({{1}, be(1.15f)}), 3, {}}},
             [](const Device& d) { return d.extra.at("sensor1") == Bytes{16, 4, 0} && d.extra.at("pvType") == Bytes{6}; }},
        Case{"calibrations_started", nullptr,
             {{136, {0, 1}, 0, {0, 1}},
              {137, {1}, 0, {1}},
              {137, {2}, 2, {}},
              {137, {}, 5, {}}},
             [](const Device& d) { return d.extra.at("calibration") == Bytes{3}; }},
        Case{"calibration_table_kept", nullptr,
             {{143, join({{3, 2}, be(100.0f), be(20.125f)}), 0, join({{3, 2}, be(100.0f), be(20.125f)})},
              {142, {2}, 0, join({{3, 0}, be(100.0f), be(20.125f)})},
              {142, {0}, 0, join({{3, 0}, be(0.0f), be(0.0f)})},
              {143, join({{3, 3}, be(1.0f), be(1.0f)}), 2, {}},
              {143, join({{11, 0}, be(1.0f), be(1.0f)}), 2, {}},
              {143, join({{1, 0}, be(1.0f), be(1.0f)}), 2, {}},
              {143, join({{3, 0}, be(kNan), be(1.0f)}), 2, {}},
              {142, {10}, 2, {}},
              {188, {40}, 0, {40}}},
             [](const Device& d) { return d.extra.count("factory.calibrationTable") == 1; }},
        Case{"range_end_corrected", nullptr,
             {{182, join({{1}, be(99.5f)}), 0, join({{1}, be(99.5f)})},
              {182, join({{2}, be(99.5f)}), 2, {}},
              {182, join({{0}, be(kNan)}), 2, {}}},
             [](const Device& d) { return d.extra.at("rangeCorrection1") == be(99.5f) && !d.extra.count("rangeCorrection0"); }},
        Case{"writes_refused_while_protected", [](Device& d) { d.writeProtected = true; },
             {{131, {6}, 7, {}},
              {133, {1, 16, 4, 0}, 7, {}},
              {143, join({{3, 2}, be(100.0f), be(20.125f)}), 7, {}},
              {182, join({{1}, be(99.5f)}), 7, {}},
              {130, {}, 0, {0}}},
             [](const Device& d) { return d.extra.empty(); }}),
    CaseName);

} // namespace
