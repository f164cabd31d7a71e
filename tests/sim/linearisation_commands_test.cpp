// The linearisation table commands over the pty: the two-sensor family's 234 and 235 with a
// sensor byte (each sensor its own table, writes refused while the access state is locked), the
// one-sensor family's 138 and 139 (and the same again as 225 and 226), and the refusals.

#include "HartWire.h"

#include "sim/Loop.h"
#include "sim/profiles/LinearisationCommands.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

using namespace simtest;
using hartsim::Device;

namespace {

Bytes be(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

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

struct Step {
    std::uint8_t command;
    Bytes request;
    std::uint8_t code;
    Bytes answer; // checked when the code is 0
};

struct Case {
    const char* name;
    std::function<Device()> device;
    std::vector<Step> steps;
    std::function<bool(const Device&)> after;
};

class LinearisationCommandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(LinearisationCommandsTest, AnswersAndKeepsTheTable)
{
    const Case& c = GetParam();
    hartsim::Loop loop;
    const Device d = c.device();
    const int index = loop.addDevice(d);
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());
    const auto longAddress = d.longAddress();
    const Bytes address(longAddress.begin(), longAddress.end());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        ASSERT_TRUE(port.send(preambled(longRequest(address, s.command, s.request))));
        const auto a = port.readAnswer();
        ASSERT_TRUE(a.has_value()) << "step " << i;
        ASSERT_TRUE(a->checkOk());
        EXPECT_EQ(a->command(), s.command) << "step " << i;
        EXPECT_EQ(a->code(), s.code) << "step " << i;
        if (s.code == 0) {
            EXPECT_EQ(a->data(), s.answer) << "step " << i;
        }
    }
    EXPECT_TRUE(c.after(loop.device(index)));
}

const auto any = [](const Device&) { return true; };
const auto untouched = [](const Device& d) {
    return hartsim::linearisationTable(d, 0).count == 16 && hartsim::linearisationTable(d, 0).points[0].target == -200.0f;
};

Device locked(Device d, std::uint8_t level)
{
    d.extra["access1"] = {1};
    d.extra["access2"] = {level};
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Sim, LinearisationCommandsTest,
    ::testing::Values(
        Case{"starts_with_the_identity_table", twoSensors,
             {{234, {0, 1, 0}, 0, {0, 1, 16}},
              {235, {0, 1, 1}, 0, join({{0, 1, 1}, be(-200.0f), be(-200.0f)})},
              {235, {0, 0, 16}, 0, join({{0, 0, 16}, be(850.0f), be(850.0f)})}},
             any},
        Case{"each_sensor_its_own_table", twoSensors,
             {{234, {1, 1, 2}, 0, {1, 1, 2}},
              {235, join({{1, 1, 2}, be(12.5f), be(-3.0f)}), 0, join({{1, 1, 2}, be(12.5f), be(-3.0f)})},
              {234, {0, 1, 0}, 0, {0, 1, 2}},
              {235, {0, 1, 2}, 0, join({{0, 1, 2}, be(12.5f), be(-3.0f)})},
              {235, {0, 1, 3}, 2, {}},  // beyond the count
              {234, {0, 0, 0}, 0, {0, 0, 16}}},
             [](const Device& d) {
                 const auto t = hartsim::linearisationTable(d, 1);
                 return t.count == 2 && t.points[1] == hartsim::LinearisationPoint{12.5f, -3.0f}
                     && hartsim::linearisationTable(d, 0).count == 16;
             }},
        Case{"refusals", twoSensors,
             {{234, {1, 0, 17}, 3, {}}, {234, {1, 2, 3}, 2, {}}, {234, {0, 0}, 5, {}}, {235, {1, 0, 0}, 2, {}},
              {235, {1, 0, 17}, 2, {}}, {235, {1, 0, 1, 0, 0}, 5, {}}, {235, {2, 0, 1}, 2, {}}},
             untouched},
        Case{"locked_device_refuses_writes", [] { return locked(twoSensors(), 2); },
             {{234, {1, 0, 2}, 16, {}}, {235, join({{1, 0, 1}, be(1.0f), be(1.0f)}), 16, {}},
              {234, {0, 0, 0}, 0, {0, 0, 16}}},
             untouched},
        Case{"access_level_three_may_write", [] { return locked(twoSensors(), 3); },
             {{234, {1, 0, 2}, 0, {1, 0, 2}}},
             [](const Device& d) { return hartsim::linearisationTable(d, 0).count == 2; }},
        Case{"one_sensor_without_sensor_byte", oneSensor,
             {{138, {1, 3}, 0, {1, 3}},
              {139, join({{1, 3}, be(100.0f), be(99.0f)}), 0, join({{1, 3}, be(100.0f), be(99.0f)})},
              {138, {0, 0}, 0, {0, 3}},
              {139, {0, 3}, 0, join({{0, 3}, be(100.0f), be(99.0f)})},
              {226, {0, 3}, 0, join({{0, 3}, be(100.0f), be(99.0f)})},
              {225, {0, 0}, 0, {0, 3}}},
             [](const Device& d) { return hartsim::linearisationTable(d, 0).points[2].measured == 99.0f; }},
        Case{"one_sensor_write_protected", [] {
                 Device d = oneSensor();
                 d.writeProtected = true;
                 return d;
             },
             {{138, {1, 3}, 7, {}}, {139, join({{1, 1}, be(1.0f), be(1.0f)}), 7, {}}},
             untouched}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
