// The pressure transmitters' attached sensor information (128, 138 to 141) and sensor range (193)
// commands, sent over the pty as a master sends them: answers, refusals, and the state a write
// leaves for the next read.

#include "HartWire.h"

#include "sim/HartConstants.h"
#include "sim/Loop.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/profiles/SensorRangeCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace simtest;
using hartsim::Device;

namespace {

// Lays out each float as its four bytes, most significant first, the order that commands 138 and
// 140 use. 20.5f has the bits 0x41A40000 and becomes 41 A4 00 00. Four values make the 16 bytes of
// a full request for 140; three make the 12 that are refused as too few.
Bytes be(std::initializer_list<float> values)
{
    Bytes out;
    for (float f : values) {
        std::uint32_t v;
        __builtin_memcpy(&v, &f, 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    return out;
}

// Builds the five data bytes of command 193: the float with its least significant byte first, then
// the type. 38.0f (0x42180000) with type 2 becomes 00 00 18 42 02, so the number runs the opposite
// way to be() and the two helpers cannot be swapped.
Bytes le(float f, std::uint8_t type)
{
    std::uint32_t v;
    __builtin_memcpy(&v, &f, 4);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24), type};
}

Bytes text16(const std::string& s)
{
    Bytes out(s.begin(), s.end());
    // Fills a short text with zero bytes and would cut a long one: NEW-SERIAL has 10 characters
    // and gets 6 zeros.
    out.resize(16, 0);
    return out;
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One request to a fresh device, with the response code, the data and the device state that must
// follow from it.
struct Case {
    const char* name;
    const char* profile;
    std::uint8_t revision;
    std::function<void(Device&)> before; // may be empty
    std::uint8_t command;
    Bytes request;
    std::uint8_t code;
    Bytes answer; // checked when the code is 0
    // Called in every case without a test for emptiness, unlike before, so a case has to supply
    // it; calling an empty std::function throws.
    std::function<bool(const Device&)> after;
};

class SensorCommandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SensorCommandsTest, AnswersAndKeepsState)
{
    const Case& c = GetParam();
    hartsim::Loop loop;
    Device d;
    d.profile = c.profile;
    d.hartRevision = 5;
    d.manufacturerId = 0xE0;
    d.deviceType = 0xB3;
    // cmd128_read expects the serial SN00ABCD, which carries the digits of this id, so the two
    // change together.
    d.deviceId = 0x00ABCD;
    d.deviceRevision = c.revision;
    // Runs ahead of addDevice, so the loop starts with a device already in the wanted state, such
    // as write protected.
    if (c.before)
        c.before(d);
    const int index = loop.addDevice(d);
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());
    const auto longAddress = d.longAddress();
    const Bytes address(longAddress.begin(), longAddress.end());
    ASSERT_TRUE(port.send(preambled(longRequest(address, c.command, c.request))));
    const auto a = port.readAnswer();
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(a->checkOk());
    EXPECT_EQ(a->command(), c.command);
    EXPECT_EQ(a->code(), c.code);
    // A refusal is judged by its code and by the state check below; its data is not compared.
    if (c.code == 0) {
        EXPECT_EQ(a->data(), c.answer);
    }
    EXPECT_TRUE(c.after(loop.device(index)));
}

const char* const pt = hartsim::kPressureTransmitterProfile;
const char* const ranged = hartsim::kSensorRangeProfile;
// For reads and refusals: neither may raise the configuration changed bit. The cases for accepted
// writes look at the stored value instead.
const auto unchanged = [](const Device& d) { return !(d.status & hartsim::status::kConfigChanged); };
// Eleven bytes, the same length that the accepted request for 141 has; 139 returns them as long as
// nothing has been written.
const Bytes factoryCodes{2, 2, 10, 2, 0, 0, 0, 0, 1, 2, 2};

// The refusals expected here are 5 for too few bytes, 7 for write protection, 2 for a subcode or
// type outside the choice, 4 for a range of zero or less, and 64 for a command the profile or
// revision does not have. Command 128 gives 64 at revision 2, while 138 still answers at revision
// 2 through the ranged profile.
INSTANTIATE_TEST_SUITE_P(
    Sim, SensorCommandsTest,
    ::testing::Values(
        Case{"cmd138_factory_currents", pt, 3, nullptr, 138, {}, 0, be({20.5f, 3.9f, 21.75f, 3.6f}), unchanged},
        Case{"cmd140_currents_kept", pt, 3, nullptr, 140, be({20.8f, 3.75f, 21.0f, 3.7f}), 0,
             be({20.8f, 3.75f, 21.0f, 3.7f}),
             [](const Device& d) { return d.extra.at("attachedCurrents") == be({20.8f, 3.75f, 21.0f, 3.7f}); }},
        Case{"cmd140_too_few", pt, 3, nullptr, 140, be({20.8f, 3.75f, 21.0f}), 5, {}, unchanged},
        Case{"cmd140_write_protected", pt, 3, [](Device& d) { d.writeProtected = true; }, 140,
             be({20.8f, 3.75f, 21.0f, 3.7f}), 7, {}, unchanged},
        Case{"cmd139_factory_codes", pt, 3, nullptr, 139, {}, 0, factoryCodes, unchanged},
        Case{"cmd141_unknown_code_kept", pt, 3, nullptr, 141, {1, 2, 9, 3, 99, 1, 1, 2, 1, 5, 3}, 0,
             {1, 2, 9, 3, 99, 1, 1, 2, 1, 5, 3},
             [](const Device& d) { return d.extra.at("attachedCodes") == Bytes{1, 2, 9, 3, 99, 1, 1, 2, 1, 5, 3}; }},
        Case{"cmd141_too_few", pt, 3, nullptr, 141, {1, 2, 3}, 5, {}, unchanged},
        Case{"cmd128_read", pt, 3, nullptr, 128, {1}, 0, join({{1}, text16("SN00ABCD")}), unchanged},
        Case{"cmd128_write", pt, 3, nullptr, 128, join({{2}, text16("NEW-SERIAL")}), 0,
             join({{2}, text16("NEW-SERIAL")}),
             [](const Device& d) { return d.extra.at("attachedSerial") == text16("NEW-SERIAL"); }},
        Case{"cmd128_write_too_few", pt, 3, nullptr, 128, {2, 'A', 'B'}, 5, {}, unchanged},
        Case{"cmd128_bad_subcode", pt, 3, nullptr, 128, {3}, 2, {}, unchanged},
        Case{"cmd128_before_revision_3", pt, 2, nullptr, 128, {1}, 64, {}, unchanged},
        Case{"cmd193_range_and_type", ranged, 2, nullptr, 193, le(38.0f, 2), 0, le(38.0f, 2),
             [](const Device& d) {
                 // An accepted range lands in three places: the five request bytes as they came,
                 // the upper limit as a number, and the unit, which becomes 12.
                 return d.extra.at("sensorRange") == le(38.0f, 2) && d.upperTransducerLimit == 38.0f
                     && d.transducerUnit == 12;
             }},
        Case{"cmd193_bad_type", ranged, 2, nullptr, 193, le(38.0f, 5), 2, {}, unchanged},
        Case{"cmd193_zero_range", ranged, 2, nullptr, 193, le(0.0f, 1), 4, {}, unchanged},
        Case{"cmd193_negative_range", ranged, 2, nullptr, 193, le(-5.0f, 1), 4, {}, unchanged},
        Case{"cmd193_too_few", ranged, 2, nullptr, 193, {0, 0, 0x18}, 5, {}, unchanged},
        Case{"cmd193_not_on_other_pressure_transmitters", pt, 3, nullptr, 193, le(38.0f, 2), 64, {}, unchanged},
        Case{"cmd138_through_the_ranged_profile", ranged, 2, nullptr, 138, {}, 0, be({20.5f, 3.9f, 21.75f, 3.6f}),
             unchanged}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
