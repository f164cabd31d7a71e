#pragma once

// Table-driven tests of a device family's commands over the pty: a device, the requests sent to
// it in turn with the answer each must get, and a check of the state the device keeps after the
// last one.

#include "HartWire.h"

#include "sim/Loop.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace simtest {

// A float as it travels in a data field: IEEE 754 single, big-endian.
inline Bytes be(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

inline Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct CommandStep {
    std::uint8_t command;
    Bytes request;
    std::uint8_t code;
    Bytes answer; // checked when the code is 0
    // The device id the step's long address carries, when a step before changed the device's own.
    std::optional<std::uint32_t> deviceId = std::nullopt;
};

struct CommandStepsCase {
    const char* name;
    std::function<void(hartsim::Device&)> before; // may be empty
    std::vector<CommandStep> steps;
    std::function<bool(const hartsim::Device&)> after;
};

// Runs the case's steps against the device (after `before`) on a loop of its own.
inline void RunCommandSteps(hartsim::Device d, const CommandStepsCase& c)
{
    hartsim::Loop loop;
    if (c.before)
        c.before(d);
    const int index = loop.addDevice(d);
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());
    const auto longAddress = d.longAddress();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const CommandStep& s = c.steps[i];
        Bytes address(longAddress.begin(), longAddress.end());
        if (s.deviceId) {
            address[2] = static_cast<std::uint8_t>(*s.deviceId >> 16);
            address[3] = static_cast<std::uint8_t>(*s.deviceId >> 8);
            address[4] = static_cast<std::uint8_t>(*s.deviceId);
        }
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

inline std::string CaseName(const ::testing::TestParamInfo<CommandStepsCase>& info)
{
    return info.param.name;
}

} // namespace simtest
