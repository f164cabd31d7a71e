// The level meter E0D3 over the pty: each special command's answer, and what a write leaves for
// the next read.

#include "CommandSteps.h"

#include "sim/profiles/LevelMeterCommands.h"

using namespace simtest;
using hartsim::Device;

namespace {

// A float as the level meter's calibration points carry it: IEEE 754 single, little-endian.
Bytes le(float f)
{
    // be gives the most significant byte first, so the four bytes are taken back to front: 1.0f is
    // 3F 80 00 00 there and 00 00 80 3F here.
    Bytes b = be(f);
    return {b[3], b[2], b[1], b[0]};
}

// The calibration points as the device answers 201 sub-code 1.
Bytes points(float level1, float level2, float raw1, float raw2)
{
    // The leading 1 repeats the sub-code of the request. Both levels come before both raw values,
    // not point by point, which makes 17 bytes in all.
    return join({{1}, le(level1), le(level2), le(raw1), le(raw2)});
}

// The profile brings in the special commands under test. Each call builds a new device, so a case
// starts from the defaults and sees nothing that another case wrote.
Device levelMeter()
{
    Device d;
    d.profile = hartsim::kLevelMeterProfile;
    d.hartRevision = 5;
    d.pollingAddress = 4;
    d.manufacturerId = 0xE0;
    d.deviceType = 0xD3;
    d.deviceId = 0x004401;
    return d;
}

using Case = CommandStepsCase;

class LevelMeterCommandsTest : public ::testing::TestWithParam<Case> {};

// One body serves every case: the differences lie in the parameter, which holds a name, an
// optional change to the device, the steps, and a check of the device afterwards.
TEST_P(LevelMeterCommandsTest, AnswersAndKeepsState)
{
    RunCommandSteps(levelMeter(), GetParam());
}

// For cases where the answers alone decide and the device needs no further look.
const auto any = [](const Device&) { return true; };
// Levels 0 and 1 with raw values 100 and 900. A case that writes one point expects the other one
// to keep its values from here.
const Bytes kDefaultPoints = points(0.0f, 1.0f, 100.0f, 900.0f);

// A step reads as command, request data, expected code and expected answer data; the steps of a
// case run on the same device, so their order matters. Command 184 sends point, mode, a 16-bit
// level in thousandths and a raw value: {1, 1, 0, 123} sets point 2 to level 0.123 by hand, while
// mode 0 takes the raw value from levelSensorRaw. Level 0x03E8 (1000) is accepted and 0x03E9
// (1001) gets code 3. Period 9 gets code 4 and 0x1771 (6001) code 3. Command 188 with 40 saves the
// settings and with 24 brings them back.
INSTANTIATE_TEST_SUITE_P(
    Sim, LevelMeterCommandsTest,
    ::testing::Values(
        Case{"reads_defaults", nullptr,
             {{201, {1}, 0, kDefaultPoints}, {201, {2}, 0, {2, 0}}, {202, {}, 0, join({be(80.0f), be(20.0f)})},
              {206, {}, 0, {0, 10}}},
             any},
        Case{"201_unknown_sub_code", nullptr, {{201, {3}, 2, {}}, {201, {}, 5, {}}}, any},
        Case{"display_code_kept", nullptr, {{191, {3}, 0, {3}}, {201, {2}, 0, {2, 3}}}, any},
        Case{"display_code_out_of_range", nullptr, {{191, {5}, 2, {}}, {201, {2}, 0, {2, 0}}}, any},
        Case{"low_value_kept", nullptr,
             {{203, join({{0}, be(12.5f)}), 0, join({{0}, be(12.5f)})}, {202, {}, 0, join({be(80.0f), be(12.5f)})}},
             any},
        Case{"high_value_kept", nullptr,
             {{203, join({{1}, be(95.0f)}), 0, join({{1}, be(95.0f)})}, {202, {}, 0, join({be(95.0f), be(20.0f)})}},
             any},
        Case{"limit_bad_selector", nullptr, {{203, join({{2}, be(1.0f)}), 2, {}}, {203, {1, 0}, 5, {}}}, any},
        Case{"period_kept_and_bounded", nullptr,
             {{207, {0, 125}, 0, {0, 125}}, {206, {}, 0, {0, 125}}, {207, {0, 9}, 4, {}}, {207, {0x17, 0x71}, 3, {}},
              {206, {}, 0, {0, 125}}},
             any},
        Case{"manual_point_2", nullptr,
             {{184, join({{1, 1, 0, 123}, be(456.5f)}), 0, join({{1, 1, 0, 123}, be(456.5f)})},
              {201, {1}, 0, points(0.0f, 0.123f, 100.0f, 456.5f)}},
             any},
        Case{"automatic_point_1_takes_the_sensor_value",
             [](Device& d) { d.extra["levelSensorRaw"] = be(321.0f); },
             {{184, join({{0, 0, 0x03, 0xE8}, be(0.0f)}), 0, join({{0, 0, 0x03, 0xE8}, be(0.0f)})},
              {201, {1}, 0, points(1.0f, 1.0f, 321.0f, 900.0f)}},
             any},
        Case{"calibration_refusals", nullptr,
             {{184, join({{2, 0, 0, 1}, be(0.0f)}), 2, {}},
              {184, join({{1, 0, 0x03, 0xE9}, be(0.0f)}), 3, {}},
              {184, {1, 0, 0, 1}, 5, {}},
              {201, {1}, 0, kDefaultPoints}},
             any},
        Case{"factory_store_and_restore", nullptr,
             {{191, {4}, 0, {4}}, {188, {40}, 0, {40}}, {191, {1}, 0, {1}}, {207, {0, 50}, 0, {0, 50}},
              {188, {24}, 0, {24}}, {201, {2}, 0, {2, 4}}, {206, {}, 0, {0, 10}}},
             any},
        Case{"restore_without_save_gives_defaults", nullptr,
             {{191, {2}, 0, {2}}, {188, {24}, 0, {24}}, {201, {2}, 0, {2, 0}}}, any},
        Case{"system_default", nullptr,
             {{203, join({{1}, be(70.0f)}), 0, join({{1}, be(70.0f)})}, {188, {40}, 0, {40}}, {188, {8}, 0, {8}},
              {202, {}, 0, join({be(80.0f), be(20.0f)})}, {188, {24}, 0, {24}},
              {202, {}, 0, join({be(70.0f), be(20.0f)})}},
             any},
        Case{"pv_zero_restore_counted", nullptr, {{188, {23}, 0, {23}}, {188, {23}, 0, {23}}},
             [](const Device& d) { return d.extra.at("levelZeroRestores") == Bytes{2}; }},
        Case{"product_type_and_unknown_188", [](Device& d) { d.extra["productType"] = {0x00, 0x42}; },
             {{188, {0xF9}, 0, {0xF9, 0x00, 0x42}}, {188, {99}, 2, {}}, {188, {}, 5, {}}}, any},
        Case{"card_calibration", nullptr, {{208, {1}, 0, {1}}, {208, {0}, 2, {}}},
             [](const Device& d) { return d.extra.at("levelCardCalibrations") == Bytes{1}; }},
        Case{"write_protected", [](Device& d) { d.writeProtected = true; },
             {{191, {1}, 7, {}}, {188, {24}, 7, {}}, {208, {1}, 7, {}}, {188, {0xF9}, 0, {0xF9, 0, 0}},
              {201, {2}, 0, {2, 0}}},
             [](const Device& d) { return !d.extra.count("levelCardCalibrations"); }}),
    CaseName);

} // namespace
