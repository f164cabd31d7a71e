// The pressure transmitters' calibration tables (184 entries, 188 {40} save) sent over the pty as a
// master sends them: refusals, a side held only once closed, a side started anew by entry 0, and
// the save keeping what was received.

#include "HartWire.h"

#include "sim/HartConstants.h"
#include "sim/Loop.h"
#include "sim/profiles/CalibrationTableCommand.h"
#include "sim/profiles/SensorRangeCommand.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace simtest;

namespace {

// Builds the ten data bytes of a 184 request: side, index, then both floats least significant byte
// first. 29.5f is 0x41EC0000 and goes out as 00 00 EC 41.
Bytes Entry(std::uint8_t side, std::uint8_t index, float pressure, float reading)
{
    Bytes out{side, index};
    for (float f : {pressure, reading}) {
        std::uint32_t v;
        // Copying the bit pattern into an integer lets the shifts below fix the byte order,
        // whatever the host's own order is.
        std::memcpy(&v, &f, 4);
        for (int shift = 0; shift <= 24; shift += 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    return out;
}

class CalibrationTableCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hartsim::Device d;
        d.profile = hartsim::kSensorRangeProfile;
        d.hartRevision = 5;
        d.manufacturerId = 0xE2;
        d.deviceType = 0xE1;
        d.deviceId = 0x00C106;
        index = loop.addDevice(d);
        loop.start();
        port = std::make_unique<PtyPort>(loop.ptyPath());
        ASSERT_TRUE(port->ok());
        const auto longAddress = d.longAddress();
        address.assign(longAddress.begin(), longAddress.end());
    }
    // The response code of the answer; the answer's data must echo the request when accepted.
    int Send(std::uint8_t command, const Bytes& request)
    {
        // Failures of the exchange come back as -1 and a wrong echo as -2, so neither can pass for
        // a response code in the tests' comparisons.
        if (!port->send(preambled(longRequest(address, command, request))))
            return -1;
        const auto a = port->readAnswer();
        if (!a || !a->checkOk() || a->command() != command)
            return -1;
        // Only 184 is held to the echo; for 188 the code alone decides.
        if (a->code() == 0 && command == 184 && a->data() != request)
            return -2;
        return a->code();
    }
    // Sends one whole side: entries 0 to 9 carry values, and index 10 closes it. With offset 0.5,
    // entry 3 is 30 - 0.5 = 29.5 and 30 + 0.5 = 30.5. An ASSERT that fails in here leaves only
    // this helper, though the test is still marked as failed.
    void SendSide(std::uint8_t side, float offset)
    {
        for (std::uint8_t k = 0; k < 10; ++k)
            ASSERT_EQ(Send(184, Entry(side, k, 10.0f * k - offset, 10.0f * k + offset)), 0) << int(k);
        ASSERT_EQ(Send(184, Entry(side, 10, 0, 0)), 0);
    }

    hartsim::Loop loop;
    int index = 0;
    std::unique_ptr<PtyPort> port;
    Bytes address;
};

TEST_F(CalibrationTableCommandTest, RefusesMalformedEntries)
{
    // Five bytes instead of ten, then a side and an index each one past the last used elsewhere in
    // these tests.
    EXPECT_EQ(Send(184, {0, 0, 1, 2, 3}), hartsim::rc::kTooFewDataBytes);
    EXPECT_EQ(Send(184, Entry(2, 0, 1, 1)), hartsim::rc::kInvalidSelection) << "no third side";
    EXPECT_EQ(Send(184, Entry(0, 11, 1, 1)), hartsim::rc::kInvalidSelection) << "no index past the closing one";
    EXPECT_FALSE(hartsim::receivedCalibrationTable(loop.device(index), 0).has_value());
}

TEST_F(CalibrationTableCommandTest, HoldsAClosedSideAndSavesIt)
{
    SendSide(0, 0.5f);
    ASSERT_EQ(Send(184, Entry(1, 0, -1, -1)), 0);
    // This snapshot is taken before the save, so the checks on d below all see the state in which
    // side 0 is closed and side 1 has only its entry 0.
    const hartsim::Device d = loop.device(index);
    const auto positive = hartsim::receivedCalibrationTable(d, 0);
    ASSERT_TRUE(positive.has_value());
    // The closing entry is not part of the table: eleven were sent, ten are held.
    ASSERT_EQ(positive->size(), 10u);
    EXPECT_EQ((*positive)[3], std::make_pair(29.5f, 30.5f)) << "floats read least significant byte first";
    EXPECT_FALSE(hartsim::receivedCalibrationTable(d, 1).has_value()) << "not closed yet";
    EXPECT_TRUE(d.status & hartsim::status::kConfigChanged);
    EXPECT_FALSE(hartsim::savedCalibrationTable(d, 0).has_value());

    ASSERT_EQ(Send(188, {40}), 0);
    EXPECT_EQ(hartsim::savedCalibrationTable(loop.device(index), 0), positive);
    // Side 1 was still open at the save, so nothing was stored for it.
    EXPECT_FALSE(hartsim::savedCalibrationTable(loop.device(index), 1).has_value());

    // Entry 0 starts the side anew: it is no longer held until closed again, the saved one stays.
    ASSERT_EQ(Send(184, Entry(0, 0, 7, 7)), 0);
    EXPECT_FALSE(hartsim::receivedCalibrationTable(loop.device(index), 0).has_value());
    EXPECT_EQ(hartsim::savedCalibrationTable(loop.device(index), 0), positive);
    SendSide(0, 1.0f);
    // The offset of 1.0 tells the new table from the first: entry 3 is now 29 and 31, and no trace
    // of the lone 7, 7 entry is left in it.
    EXPECT_EQ((*hartsim::receivedCalibrationTable(loop.device(index), 0))[3], std::make_pair(29.0f, 31.0f));
}

} // namespace
