// The pressure transmitters' sensor module commands over the pty: 223's three blocks, 222's write
// seen by the next read, 183's present value and 182's range correction.

#include "CommandSteps.h"

#include "sim/PressureTransmitterCommands.h"

#include <functional>

using namespace simtest;
using hartsim::Device;

namespace {

// Adds no padding and no terminator, so a serial must be written out at its full nine characters;
// that is why AB123 is followed by four spaces.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The numbers here come back in block 0 of command 223: unit 12, limits 1000 and -100, then the
// present values 62.4 and 21.5. Changing one means changing the expected answers, including that
// of 183.
Device transmitter()
{
    Device d;
    d.profile = hartsim::kPressureTransmitterProfile;
    d.hartRevision = 5;
    d.manufacturerId = 0xE0;
    d.deviceType = 0xB3;
    d.deviceId = 0x0D9143;
    d.transducerUnit = 12;
    d.upperTransducerLimit = 1000.0f;
    d.lowerTransducerLimit = -100.0f;
    d.pv = {12, 62.4f};
    d.sv = {32, 21.5f};
    return d;
}

using Case = CommandStepsCase;

class SensorModuleCommandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SensorModuleCommandsTest, AnswersAndKeepsState)
{
    // The steps of a case share one device and run in order, so a read can show what an earlier
    // write left.
    RunCommandSteps(transmitter(), GetParam());
}

const auto any = [](const Device&) { return true; };
// The answer to block 2: the block number, then five floats, 21 bytes together.
const Bytes kFactoryCalibration =
    join({{2}, be(0.125f), be(1.0015f), be(-0.0032f), be(999.87f), be(-99.95f)});

// A step holds command, request, expected code and expected answer. Command 222 takes a code, nine
// characters and a last byte; 223 returns them behind its block number, so {3, SN0000042, 1} reads
// back as {1, 3, SN0000042, 1}. After a short write the factory values must still be there.
INSTANTIATE_TEST_SUITE_P(
    Sim, SensorModuleCommandsTest,
    ::testing::Values(
        Case{"reads_three_blocks", nullptr,
             {{223, {0}, 0, join({{0, 12}, be(1000.0f), be(-100.0f), be(62.4f), be(21.5f)})},
              {223, {1}, 0, join({{1, 2}, text("AB123    "), {0}})},
              {223, {2}, 0, kFactoryCalibration}},
             any},
        Case{"block_refusals", nullptr, {{223, {3}, 2, {}}, {223, {}, 5, {}}}, any},
        Case{"write_seen_by_the_next_read", nullptr,
             {{222, join({{3}, text("SN0000042"), {1}}), 0, join({{3}, text("SN0000042"), {1}})},
              {223, {1}, 0, join({{1, 3}, text("SN0000042"), {1}})}},
             [](const Device& d) { return d.extra.at("sensorSerial") == text("SN0000042"); }},
        Case{"short_write_refused", nullptr,
             {{222, join({{0}, text("SHORT")}), 5, {}}, {223, {1}, 0, join({{1, 2}, text("AB123    "), {0}})}}, any},
        Case{"any_code_kept", nullptr,
             {{222, join({{7}, text("SN0000042"), {9}}), 0, join({{7}, text("SN0000042"), {9}})},
              {223, {1}, 0, join({{1, 7}, text("SN0000042"), {9}})}},
             any},
        Case{"write_protected", [](Device& d) { d.writeProtected = true; },
             {{222, join({{1}, text("SN0000042"), {0}}), 7, {}}, {182, join({{0}, be(-99.5f)}), 7, {}}},
             [](const Device& d) { return !d.extra.count("sensorSerial") && !d.extra.count("rangeCorrectLow"); }},
        Case{"present_value", nullptr, {{183, {}, 0, be(62.4f)}}, any},
        Case{"range_correction_kept", nullptr,
             {{182, join({{0}, be(-99.5f)}), 0, join({{0}, be(-99.5f)})},
              {182, join({{1}, be(1001.0f)}), 0, join({{1}, be(1001.0f)})}, {182, join({{2}, be(0.0f)}), 2, {}},
              {182, {0, 1}, 5, {}}},
             [](const Device& d) {
                 // The first request byte of 182 picks the end: 0 is stored as the low one, 1 as
                 // the upper one, and 2 is refused.
                 return d.extra.at("rangeCorrectLow") == be(-99.5f) && d.extra.at("rangeCorrectUp") == be(1001.0f);
             }}),
    CaseName);

} // namespace
