// The displacer level transmitters (types 0x1304, 0xE0E1) over the pty: their tables read and
// written, the refusals, and the new device identifier that every later frame must carry.

#include "CommandSteps.h"

#include "sim/profiles/DisplacerLevelCommands.h"

#include <chrono>
#include <cmath>

using namespace simtest;
using hartsim::Device;

namespace {

using Case = CommandStepsCase;

// Accepts whatever state is left. The cases using it prove their writes by reading back over the
// wire: after 133 {1, 63}, command 128 for parameter 0 answers unit 63 where the default was 61,
// with the value 2.27 unchanged.
const auto any = [](const Device&) { return true; };
// Sent as a value to 129 and 146, which must refuse it with code 2. For 146 the selection 0 and
// unit 45 are accepted elsewhere with 1.8, so there it is the value that is turned down.
const float kNan = std::nanf("");
// The four selection bytes of a 134 request that the device has an entry for. The answer repeats
// them before its four floats, so the constant serves in both the request and the expected data.
const Bytes kDeflection{0x03, 0x10, 0x00, 0x30};

// The device the cases start from. Its identifier A0B0C0 shows up again in the answer to 172 and
// in the checks that a refused 173 has changed nothing.
Device displacer()
{
    Device d;
    d.profile = hartsim::kDisplacerLevelProfile;
    d.hartRevision = 7;
    d.pollingAddress = 1;
    d.deviceType = 0xE0E1;
    d.deviceId = 0xA0B0C0;
    return d;
}

// Holds no state of its own; what a case needs beyond displacer() is set by that case's preparing
// function, such as the write protection.
class DisplacerCommandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DisplacerCommandsTest, AnswersAndKeepsState)
{
    // A new displacer() is handed over for each case, so a value written in one is not there in
    // the next, while the steps inside a case build on one another.
    RunCommandSteps(displacer(), GetParam());
}

// A step gives command, request data, expected code and expected data; after 173 a further field
// gives the new identifier for the following frames. Alarm writes 146, 147, 148 and 149 set the
// first to fourth float in the answer to 145: 146 with 1.8 and 149 with 0.05 turn selection 0 into
// 1.8, 2.0, 0.1, 0.05. These four writes make the counter 4, since reads do not raise it. Command
// 151 copies parameter 19 to parameter 0, and 134 then shows the same 3.25. Refused writes must
// leave extra empty, and protection does not stop the reads.
INSTANTIATE_TEST_SUITE_P(
    Sim, DisplacerCommandsTest,
    ::testing::Values(
        Case{"reads_defaults", nullptr,
             {{128, {0}, 0, join({{0, 61}, be(2.27f)})},
              {128, {8}, 0, join({{8, 248}, be(1.2f)})},
              {130, {19}, 0, join({{19}, be(2.5f)})},
              {130, {9}, 0, join({{9}, be(0.5f)})},
              {132, {0}, 0, {0, 2}},
              {132, {1}, 0, {1, 61}},
              {132, {12}, 0, {12, 248}},
              {134, kDeflection, 0, join({kDeflection, be(2.5f), be(1.8f), be(13.4f), be(0.57f)})},
              {134, {0x03, 0x08, 0x00, 0x60}, 0, join({{0x03, 0x08, 0x00, 0x60}, be(0.0f), be(1.0f), be(0.0f), be(0.0f)})},
              {142, {2, 9}, 0, join({{2, 9}, be(90.0f), be(1.0f)})},
              {145, {3}, 0, join({{3, 32}, be(120.0f), be(150.0f), be(-20.0f), be(-40.0f)})},
              {150, {}, 0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
              {170, {1}, 0, join({{1}, be(0.06f)})},
              {172, {}, 0, {0, 0xA0, 0xB0, 0xC0, 0}}},
             any},
        Case{"selections_out_of_range", nullptr,
             {{128, {9}, 2, {}},
              {130, {20}, 2, {}},
              {132, {15}, 2, {}},
              {134, {0x03, 0x10, 0x00, 0x60}, 2, {}},
              {134, {0x03, 0x10}, 5, {}},
              {142, {3, 0}, 2, {}},
              {142, {0, 10}, 2, {}},
              {145, {5}, 2, {}},
              {170, {4}, 2, {}},
              {129, join({{9, 45}, be(1.0f)}), 2, {}},
              {129, join({{4, 45}, be(kNan)}), 2, {}},
              {131, join({{20}, be(1.0f)}), 2, {}},
              {133, {15, 1}, 2, {}},
              {143, join({{0, 10}, be(1.0f), be(1.0f)}), 2, {}},
              {146, join({{5, 45}, be(1.0f)}), 2, {}},
              {146, join({{0, 45}, be(kNan)}), 2, {}},
              {171, join({{4}, be(1.0f)}), 2, {}},
              {173, {1, 0x12, 0x34, 0x56}, 2, {}}},
             [](const Device& d) { return d.extra.empty() && d.deviceId == 0xA0B0C0; }},
        Case{"parameters_settings_and_codes_kept", nullptr,
             {{129, join({{3, 47}, be(8.0f)}), 0, join({{3, 47}, be(8.0f)})},
              {128, {3}, 0, join({{3, 47}, be(8.0f)})},
              {131, join({{11}, be(0.0f)}), 0, join({{11}, be(0.0f)})},
              {130, {11}, 0, join({{11}, be(0.0f)})},
              {133, {8, 0x05}, 0, {8, 0x05}},
              {132, {8}, 0, {8, 0x05}},
              {133, {11, 0}, 0, {11, 0}},
              {132, {11}, 0, {11, 0}}},
             any},
        Case{"unit_codes_are_the_parameters_units", nullptr,
             {{133, {1, 63}, 0, {1, 63}},
              {128, {0}, 0, join({{0, 63}, be(2.27f)})},
              {129, join({{8, 247}, be(10.0f)}), 0, join({{8, 247}, be(10.0f)})},
              {132, {12}, 0, {12, 247}},
              {133, {3, 49}, 0, {3, 49}},
              {128, {2}, 0, join({{2, 49}, be(0.356f)})},
              {128, {3}, 0, join({{3, 45}, be(0.2032f)})}},
             any},
        Case{"alarm_limits_kept", nullptr,
             {{146, join({{0, 45}, be(1.8f)}), 0, join({{0, 45}, be(1.8f)})},
              {149, join({{0, 45}, be(0.05f)}), 0, join({{0, 45}, be(0.05f)})},
              {145, {0}, 0, join({{0, 45}, be(1.8f), be(2.0f), be(0.1f), be(0.05f)})},
              {147, join({{2, 91}, be(1.3f)}), 0, join({{2, 91}, be(1.3f)})},
              {148, join({{2, 91}, be(0.75f)}), 0, join({{2, 91}, be(0.75f)})},
              {145, {2}, 0, join({{2, 91}, be(1.1f), be(1.3f), be(0.75f), be(0.6f)})},
              {145, {1}, 0, join({{1, 45}, be(1.9f), be(2.0f), be(0.1f), be(0.0f)})}},
             [](const Device& d) { return d.configChangeCounter == 4; }},
        Case{"compensation_and_factory_values_kept", nullptr,
             {{143, join({{1, 1}, be(25.0f), be(0.998f)}), 0, join({{1, 1}, be(25.0f), be(0.998f)})},
              {142, {1, 1}, 0, join({{1, 1}, be(25.0f), be(0.998f)})},
              {142, {0, 1}, 0, join({{0, 1}, be(10.0f), be(0.8f)})},
              {171, join({{2}, be(-2.0f)}), 0, join({{2}, be(-2.0f)})},
              {170, {2}, 0, join({{2}, be(-2.0f)})}},
             any},
        Case{"dry_coupling_point_takes_the_angle", nullptr,
             {{131, join({{19}, be(3.25f)}), 0, join({{19}, be(3.25f)})},
              {151, {}, 0, {}},
              {130, {0}, 0, join({{0}, be(3.25f)})},
              {134, kDeflection, 0, join({kDeflection, be(3.25f), be(1.8f), be(13.4f), be(0.57f)})}},
             any},
        Case{"new_device_identifier", nullptr,
             {{173, {0, 0x12, 0x34, 0x56}, 0, {0, 0x12, 0x34, 0x56}},
              {172, {}, 0, {0, 0x12, 0x34, 0x56, 0}, 0x123456},
              {128, {8}, 0, join({{8, 248}, be(1.2f)}), 0x123456}},
             [](const Device& d) { return d.deviceId == 0x123456; }},
        Case{"writes_refused_while_protected", [](Device& d) { d.writeProtected = true; },
             {{129, join({{3, 47}, be(8.0f)}), 7, {}},
              {131, join({{11}, be(0.0f)}), 7, {}},
              {133, {8, 0x05}, 7, {}},
              {143, join({{1, 1}, be(25.0f), be(0.998f)}), 7, {}},
              {147, join({{2, 91}, be(1.3f)}), 7, {}},
              {151, {}, 7, {}},
              {171, join({{2}, be(-2.0f)}), 7, {}},
              {173, {0, 0x12, 0x34, 0x56}, 7, {}},
              {128, {3}, 0, join({{3, 45}, be(0.2032f)})}},
             [](const Device& d) { return d.extra.empty() && d.deviceId == 0xA0B0C0; }}),
    CaseName);

// After 173 the device no longer hears its old long address.
TEST(DisplacerIdentifier, OldAddressIsNoLongerAnswered)
{
    hartsim::Loop loop;
    // Kept for its address: this object still has the old identifier after the loop's device has
    // taken the new one.
    const Device d = displacer();
    loop.addDevice(d);
    loop.start();
    PtyPort port(loop.ptyPath());
    ASSERT_TRUE(port.ok());
    const auto own = d.longAddress();
    const Bytes oldAddress(own.begin(), own.end());
    // Changes the identifier from A0B0C0 to 123456, using the address the device still has at this
    // moment.
    ASSERT_TRUE(port.send(preambled(longRequest(oldAddress, 173, {0, 0x12, 0x34, 0x56}))));
    const auto answer = port.readAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->code(), 0);
    // Skips the delimiter and takes the five address bytes. Their last three must still be A0 B0
    // C0, or the master could not match the answer to its request. The top bit of the first byte
    // marks the primary master in HART and is no part of the identifier, so it is set in the
    // expected value.
    EXPECT_EQ(Bytes(answer->bytes.begin() + 1, answer->bytes.begin() + 6),
              (Bytes{static_cast<std::uint8_t>(0x80 | oldAddress[0]), oldAddress[1], 0xA0, 0xB0, 0xC0}))
        << "the answer goes out at the address it was asked at";

    // Silence gives nothing to wait for, so the loop's count of processed frames is noted first
    // and used to tell when the next request has been dealt with.
    const std::uint64_t before = loop.processedFrames();
    // Command 172 only reads and needs no data, so the old address is the one reason for it to go
    // unanswered.
    ASSERT_TRUE(port.send(preambled(longRequest(oldAddress, 172))));
    // The five seconds are an upper limit for a slow machine; the wait ends as soon as the count
    // is reached.
    ASSERT_TRUE(loop.waitProcessedFrames(before + 1, std::chrono::seconds(5)));
    // Looked at only after the frame was counted; an earlier look would also find nothing if the
    // device were merely late.
    EXPECT_TRUE(port.pending().empty());
}

} // namespace
