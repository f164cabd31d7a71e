/*
 * Runs a table of single commands, each against a loop of its own with one device behind a pty. A
 * case may first alter the device, then its request goes out in a long frame, and the answer's
 * code and data are compared with the table. Last, the device is fetched from the loop and given
 * to the case's own check, so that a command which answers well but stores nothing is noticed. As
 * nothing is carried over between cases, their order does not matter.
 */
#include "HartWire.h"

#include "sim/HartConstants.h"
#include "sim/Loop.h"

#include <gtest/gtest.h>

#include <functional>

using namespace simtest;
using hartsim::Device;

namespace {

// Gives a float as command data, most significant byte first: 2.5f is 0x40200000 and becomes 40 20
// 00 00.
Bytes be(float f)
{
    std::uint32_t v;
    // The copy below moves exactly four bytes, so both types must have the same size.
    static_assert(sizeof v == sizeof f);
    __builtin_memcpy(&v, &f, 4);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}
// Strings byte groups together in order: {33}, be(200.0f) and be(10.0f) make the nine data bytes
// of a command 35 request.
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The starting point of the cases, which lean on its numbers: with a process value of 40.0,
// commands 36 and 37 must set a range end to 40.0, and 43 must bring the value to 0. The device
// type is a two-byte number from revision 7 on and a one-byte number below it.
Device device(std::uint8_t revision)
{
    Device d;
    d.hartRevision = revision;
    d.pollingAddress = 0;
    d.manufacturerId = 0x26;
    d.deviceType = revision >= 7 ? 0xE0E1 : 0x06;
    d.deviceId = 0x010203;
    d.pv = {32, 40.0f};
    return d;
}

// One row of the table: how to prepare the device, what to send, and what must come back and be
// kept.
struct Case {
    const char* name;
    std::uint8_t revision;
    std::function<void(Device&)> before; // may be empty
    std::uint8_t command;
    // The data bytes only; address, command, byte count and check are added when the frame is
    // built.
    Bytes request;
    std::uint8_t code;
    Bytes answer;                         // checked when the code is 0
    // Must hold something callable: the test calls it without looking, and an empty std::function
    // throws when called.
    std::function<bool(const Device&)> after;
};

class CommonPracticeTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommonPracticeTest, AnswersAndKeepsState)
{
    const Case& c = GetParam();
    hartsim::Loop loop;
    Device d = device(c.revision);
    // The change is made before the device joins the loop, so the loop starts with it already in
    // place.
    if (c.before)
        c.before(d);
    const int index = loop.addDevice(d);
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());
    // Taken after the case's change, so the request is addressed to the device as it was given to
    // the loop.
    const auto longAddress = d.longAddress();
    const Bytes address(longAddress.begin(), longAddress.end());
    ASSERT_TRUE(port.send(preambled(longRequest(address, c.command, c.request))));
    const auto a = port.readAnswer();
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(a->checkOk());
    EXPECT_EQ(a->command(), c.command);
    EXPECT_EQ(a->code(), c.code);
    // For a refusal the data is not compared, so the empty answer in those rows is only a filler.
    if (c.code == 0)
        EXPECT_EQ(a->data(), c.answer);
    // Checked for refusals too: a write refused with code 7 must leave the damping at 0.0.
    EXPECT_TRUE(c.after(loop.device(index)));
}

// Accepts whatever state it is given, so the rows using it rest on the answer alone.
const auto unchanged = [](const Device&) { return true; };

// Some expected values are derived. Leaving a fixed current of 8.0 gives the current that follows
// the process value: 4 + 0.16 * 40 = 10.4. Command 51 with {3, 2} replaces the first two of four
// assignments and the defaults 2, 3 stay behind them. With assignments {1, 4, 3, 0}, variable 3
// stands third, so command 53 changes the unit of tv and leaves pv and the range at 32. Commands
// 108 and 109 take shorter requests at revision 5. The last argument names the tests, so row names
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sim, CommonPracticeTest,
    ::testing::Values(
        Case{"cmd7_loop_configuration", 7, nullptr, 7, {}, 0, {0, 1}, unchanged},
        Case{"cmd8_classifications", 7, [](Device& d) { d.extra["classifications"] = {64, 65, 0, 0}; }, 8, {}, 0,
             {64, 65, 0, 0}, unchanged},
        Case{"cmd34_damping", 7, nullptr, 34, be(2.5f), 0, be(2.5f),
             [](const Device& d) { return d.damping == 2.5f; }},
        Case{"cmd34_write_protected", 7, [](Device& d) { d.writeProtected = true; }, 34, be(2.5f), 7, {},
             [](const Device& d) { return d.damping == 0.0f; }},
        Case{"cmd34_too_few", 7, nullptr, 34, {1, 2}, 5, {}, unchanged},
        Case{"cmd35_range", 7, nullptr, 35, join({{33}, be(200.0f), be(10.0f)}), 0,
             join({{33}, be(200.0f), be(10.0f)}),
             [](const Device& d) { return d.rangeUnit == 33 && d.upperRange == 200.0f && d.lowerRange == 10.0f; }},
        Case{"cmd36_upper_from_pv", 7, nullptr, 36, {}, 0, {}, [](const Device& d) { return d.upperRange == 40.0f; }},
        Case{"cmd37_lower_from_pv", 7, nullptr, 37, {}, 0, {}, [](const Device& d) { return d.lowerRange == 40.0f; }},
        Case{"cmd39_bad_selection", 7, nullptr, 39, {5}, 2, {}, unchanged},
        Case{"cmd40_fix_current", 7, nullptr, 40, be(12.0f), 0, be(12.0f),
             [](const Device& d) { return d.fixedCurrent == 12.0f; }},
        Case{"cmd40_leave_fixed_current", 7, [](Device& d) { d.fixedCurrent = 8.0f; }, 40, be(0.0f), 0,
             be(4.0f + 0.16f * 40.0f), [](const Device& d) { return !d.fixedCurrent; }},
        Case{"cmd40_multidrop", 7, [](Device& d) { d.loopCurrentEnabled = false; }, 40, be(12.0f), 11, {},
             [](const Device& d) { return !d.fixedCurrent; }},
        Case{"cmd41_self_test", 7, nullptr, 41, {}, 0, {}, unchanged},
        Case{"cmd42_reset", 7, nullptr, 42, {}, 0, {}, unchanged},
        Case{"cmd43_zero", 7, nullptr, 43, {}, 0, {}, [](const Device& d) { return d.pv.value == 0.0f; }},
        Case{"cmd44_units", 7, nullptr, 44, {33}, 0, {33},
             [](const Device& d) { return d.pv.unit == 33 && d.rangeUnit == 33; }},
        Case{"cmd45_needs_fixed_current", 7, nullptr, 45, be(4.0f), 9, {}, unchanged},
        Case{"cmd45_trim_zero", 7, [](Device& d) { d.fixedCurrent = 4.0f; }, 45, be(4.01f), 0, be(4.01f),
             [](const Device& d) { return d.fixedCurrent == 4.01f; }},
        Case{"cmd46_trim_gain", 7, [](Device& d) { d.fixedCurrent = 20.0f; }, 46, be(19.98f), 0, be(19.98f),
             [](const Device& d) { return d.fixedCurrent == 19.98f; }},
        Case{"cmd47_transfer_function", 7, nullptr, 47, {1}, 0, {1},
             [](const Device& d) { return d.transferFunction == 1; }},
        Case{"cmd49_serial", 7, nullptr, 49, {0x0A, 0x0B, 0x0C}, 0, {0x0A, 0x0B, 0x0C},
             [](const Device& d) { return d.transducerSerial == 0x0A0B0C; }},
        Case{"cmd50_default_assignments", 7, nullptr, 50, {}, 0, {0, 1, 2, 3}, unchanged},
        Case{"cmd51_assign_some", 7, nullptr, 51, {3, 2}, 0, {3, 2, 2, 3},
             [](const Device& d) { return d.extra.at("assignments") == Bytes{3, 2, 2, 3}; }},
        Case{"cmd53_variable_of_the_tv", 7, [](Device& d) { d.extra["assignments"] = {1, 4, 3, 0}; }, 53, {3, 33}, 0,
             {3, 33}, [](const Device& d) { return d.tv.unit == 33 && d.pv.unit == 32 && d.rangeUnit == 32; }},
        Case{"cmd53_variable_of_the_pv_sets_the_range_unit", 7, nullptr, 53, {0, 33}, 0, {0, 33},
             [](const Device& d) { return d.pv.unit == 33 && d.rangeUnit == 33 && d.sv.unit != 33; }},
        Case{"cmd53_variable_the_device_lacks", 7, nullptr, 53, {9, 33}, 2, {},
             [](const Device& d) { return !(d.status & hartsim::status::kConfigChanged); }},
        Case{"cmd53_too_few", 7, nullptr, 53, {3}, 5, {}, unchanged},
        Case{"cmd53_write_protected", 7, [](Device& d) { d.writeProtected = true; }, 53, {0, 33}, 7, {},
             [](const Device& d) { return d.pv.unit == 32; }},
        Case{"cmd108_hart7", 7, nullptr, 108, {0x00, 0x03, 0}, 0, {0x00, 0x03, 0},
             [](const Device& d) { return d.burstCommand == 3; }},
        Case{"cmd108_hart5", 5, nullptr, 108, {2}, 0, {2}, [](const Device& d) { return d.burstCommand == 2; }},
        Case{"cmd109_hart7_off", 7, [](Device& d) { d.burstPeriodMs = 60000; }, 109, {0, 0}, 0, {0, 0},
             [](const Device& d) { return !d.burst; }},
        Case{"cmd109_bad_selection", 5, nullptr, 109, {7}, 2, {}, [](const Device& d) { return !d.burst; }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
