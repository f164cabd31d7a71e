// The keying of the modem, seen through a recording fake of the line controls.

#include "fieldlink/HartModemKeying.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the line controls. A call appends a short text to one list and returns a preset
// result, so a test can compare the exact order of calls as well as how a refusal is handled.
class RecordingLines : public HartLineControl {
public:
    bool EnableRtsOnSend(int) override { return note("rs485 on", rs485); }
    bool DisableRtsOnSend(int) override { return note("rs485 off", true); }
    bool SetRts(int, bool on) override { return note(on ? "rts up" : "rts down", modemLines); }
    bool SetDtr(int, bool on) override { return note(on ? "dtr up" : "dtr down", modemLines); }
    bool Drain(int) override { return note("drain", true); }
    bool Purge(int) override { return note("purge", true); }
    void HoldCarrier(DWORD ms) override { note("hold " + std::to_string(ms), true); }

    // Public so that a test's write callback can log into the same list, which places the write
    // among the line calls.
    bool note(const std::string& what, bool result)
    {
        calls.push_back(what);
        return result;
    }
    bool rs485 = false;
    bool modemLines = true;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

struct KeyingCase {
    const char* name;
    bool usb;
    bool rs485;
    bool modemLines; // false: a pseudo-terminal refuses every modem line
    Calls prepare;
    Calls send;
};

class ModemKeyingTest : public ::testing::TestWithParam<KeyingCase> {};

TEST_P(ModemKeyingTest, KeysTheCarrierAroundTheFrame)
{
    const KeyingCase& c = GetParam();
    RecordingLines lines;
    lines.rs485 = c.rs485;
    lines.modemLines = c.modemLines;
    HartModemKeying keying(lines);
    keying.Prepare(3, c.usb);
    EXPECT_EQ(lines.calls, c.prepare);
    // Drops what Prepare recorded, so that the next comparison sees the calls of Send alone.
    lines.calls.clear();
    EXPECT_TRUE(keying.Send(3, 11, [&] { return lines.note("write", true); }));
    EXPECT_EQ(lines.calls, c.send);
}

// Once the RS-485 mode is accepted, Send just writes. When it is refused, RTS goes up before the
// write and comes down after the drain, since dropping it sooner would cut off the tail of the
// frame. A pseudo-terminal gets the same calls, and their refusal must not fail the send. For USB
// a timed hold takes the place of the drain: 110 ms for the 11 passed to Send, ten for each.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModemKeyingTest,
    ::testing::Values(
        KeyingCase{"Rs485", false, true, true, {"dtr up", "rs485 on"}, {"write"}},
        KeyingCase{"RtsAroundADrainedWrite", false, false, true, {"dtr up", "rs485 on", "rts down"},
                   {"rts up", "write", "drain", "rts down"}},
        KeyingCase{"PseudoTerminal", false, false, false, {"dtr up", "rs485 on", "rts down"},
                   {"rts up", "write", "drain", "rts down"}},
        KeyingCase{"Usb", true, true, true, {}, {"purge", "rts up", "write", "hold 110", "rts down"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModemKeying, AFailedWriteDropsRtsWithoutHoldingAndReportsTheFailure)
{
    for (bool usb : {false, true}) {
        RecordingLines lines;
        HartModemKeying keying(lines);
        keying.Prepare(3, usb);
        lines.calls.clear();
        EXPECT_FALSE(keying.Send(3, 11, [] { return false; }));
        ASSERT_FALSE(lines.calls.empty());
        // The carrier must not stay on after a failure, so lowering RTS has to be the last call in
        // both modes.
        EXPECT_EQ(lines.calls.back(), "rts down");
        // rfind with position 0 tests for a prefix: it returns 0 exactly when the text begins with
        // "hold".
        for (const std::string& call : lines.calls)
            EXPECT_NE(call.rfind("hold", 0), 0u);
    }
}

// What EnableRtsOnSend returned during Prepare decides it: true makes Release switch the mode off,
// false makes it touch no line.
TEST(ModemKeying, ReleaseLeavesTheRs485ModeOnlyWhenItWasTaken)
{
    for (bool rs485 : {false, true}) {
        RecordingLines lines;
        lines.rs485 = rs485;
        HartModemKeying keying(lines);
        keying.Prepare(3, false);
        lines.calls.clear();
        keying.Release(3);
        EXPECT_EQ(lines.calls, rs485 ? Calls{"rs485 off"} : Calls{});
    }
}

} // namespace
