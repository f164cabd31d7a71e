/*
 * Runs a simulated loop with three devices on one pty and talks to it as a master would, comparing
 * the answers byte by byte and then the device state behind them. The fixture adds the devices,
 * starts the loop and only then opens the port on the loop's pty path. Most tests go through ask,
 * which pairs one request with one answer; tests that send directly must account for the answers
 * themselves. The loop counts a frame after dealing with it, so checks for silence first wait for
 * that count. Tests change a device through updateDevice while the loop is running.
 */
#include "HartWire.h"

#include "sim/HartConstants.h"
#include "sim/Loop.h"
#include "sim/LoopDescription.h"

#include <gtest/gtest.h>

using namespace simtest;
using hartsim::Device;

namespace {

// The HART 5 device of the public command 0 example: manufacturer 0x15, type 0x02, id 0D 91 43.
Device exampleHart5()
{
    Device d;
    d.hartRevision = 5;
    d.pollingAddress = 0;
    d.manufacturerId = 0x15;
    d.deviceType = 0x02;
    d.deviceId = 0x0D9143;
    d.requestPreambles = 5;
    d.deviceRevision = 3;
    d.softwareRevision = 15;
    // Shares one byte of the command 0 answer with the physical signalling: (2 << 3) | 0 is the
    // 0x10 expected there.
    d.hardwareRevision = 2;
    d.physicalSignalling = 0;
    d.flags = 0;
    d.tag = "PT-101";
    return d;
}

// The polling address also goes into the device id and both tags, so two of these devices differ
// in each of them: poll 1 gives id 0xA0B0C1 and tag "TT-1".
Device hart7(std::uint8_t poll)
{
    Device d;
    d.hartRevision = 7;
    d.pollingAddress = poll;
    d.manufacturerId = 0x6048;
    d.deviceType = 0xE0E1;
    d.deviceId = 0xA0B0C0 + poll;
    d.requestPreambles = 5;
    // Differs from requestPreambles so that a mix-up of the two bytes in the command 0 answer
    // would show.
    d.responsePreambles = 7;
    d.deviceRevision = 1;
    d.softwareRevision = 2;
    d.hardwareRevision = 3;
    d.physicalSignalling = 1;
    d.flags = 0x02;
    d.maxDeviceVariables = 4;
    // Two different bytes, so a wrong byte order would show.
    d.configChangeCounter = 0x0102;
    d.extendedStatus = 0x01;
    d.privateLabel = 0x6048;
    d.deviceProfile = 1;
    d.tag = "TT-" + std::to_string(poll);
    d.longTag = "Inlet temperature " + std::to_string(poll);
    return d;
}

// No test here is about the resync of abandoned frames; a test thread descheduled between the
// single-byte writes of one request must not make the loop drop that request.
hartsim::LoopOptions patientReceiver()
{
    hartsim::LoopOptions options;
    options.resyncGap = std::chrono::minutes(1);
    return options;
}

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h5 = loop.addDevice(exampleHart5());
        h7 = loop.addDevice(hart7(1));
        // Same manufacturer and type as h7; in the long address only the last id byte tells them
        // apart.
        h7b = loop.addDevice(hart7(2));
        loop.start();
        port = std::make_unique<PtyPort>(loop.ptyPath());
        ASSERT_TRUE(port->ok());
    }

    // Sends one request and waits for its answer. A missing answer fails the test but does not end
    // it, because the ASSERT macros cannot be used in a function that returns a value.
    Answer ask(const Bytes& request, int preambles = 5)
    {
        EXPECT_TRUE(port->send(preambled(request, preambles)));
        auto a = port->readAnswer();
        EXPECT_TRUE(a.has_value()) << "no answer";
        // A stand-alone answer with both status bytes 0xFF and no data, so the caller has
        // something to compare without touching an empty optional.
        return a.value_or(Answer{{0x06, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0x00}, 0, {}});
    }

    // The address without the master and burst bits; longRequest sets the master bit.
    Bytes longAddressOf(int index)
    {
        const auto a = loop.device(index).longAddress();
        return Bytes(a.begin(), a.end());
    }

    // Declared before port, so the port is destroyed first and the loop outlives it.
    hartsim::Loop loop{patientReceiver()};
    int h5 = 0, h7 = 0, h7b = 0;
    std::unique_ptr<PtyPort> port;
};

TEST_F(LoopTest, AnswersThePublicCommandZeroExampleByteForByte)
{
    const Bytes request{0x02, 0x80, 0x00, 0x00, 0x82};
    // Checks the helper against the literal bytes first, so the later tests can build their
    // requests with it.
    ASSERT_EQ(shortRequest(0, 0), request);
    const Answer a = ask(request);
    // Byte count 0x0E is 14: two status bytes and twelve data bytes. The last three data bytes are
    // the device id, and 0xA2 is the XOR of all bytes before it.
    EXPECT_EQ(a.bytes, (Bytes{0x06, 0x80, 0x00, 0x0E, 0x00, 0x00, 0xFE, 0x15, 0x02, 0x05, 0x05, 0x03, 0x0F, 0x10, 0x00,
                              0x0D, 0x91, 0x43, 0xA2}));
    EXPECT_EQ(a.preambles, 5);
}

TEST_F(LoopTest, PublicLongFrameReachesTheHart5Device)
{
    const Bytes request{0x82, 0x95, 0x02, 0x0D, 0x91, 0x43, 0x01, 0x00, 0xCB};
    ASSERT_EQ(longRequest({0x15, 0x02, 0x0D, 0x91, 0x43}, 1), request);
    const Answer a = ask(request);
    EXPECT_EQ(Bytes(a.bytes.begin(), a.bytes.begin() + 7), (Bytes{0x86, 0x95, 0x02, 0x0D, 0x91, 0x43, 0x01}));
    EXPECT_TRUE(a.checkOk());
    // Two status bytes, the unit and a four-byte float.
    ASSERT_EQ(a.byteCount(), 7);
    EXPECT_EQ(a.code(), 0);
    const Device d = loop.device(h5);
    EXPECT_EQ(a.data().at(0), d.pv.unit);
    EXPECT_FLOAT_EQ(f32(a.data(), 1), d.pv.value);
}

TEST_F(LoopTest, Hart7CommandZeroHasTheExpandedLayout)
{
    const Answer a = ask(shortRequest(1, 0));
    // Two status bytes and 22 data bytes.
    ASSERT_EQ(a.byteCount(), 24);
    const Bytes d = a.data();
    EXPECT_EQ(d, (Bytes{0xFE, 0xE0, 0xE1, 5, 7, 1, 2, (3 << 3) | 1, 0x02, 0xA0, 0xB0, 0xC1, 7, 4, 0x01, 0x02, 0x01,
                        0x60, 0x48, 0x60, 0x48, 1}));
    // The long address of a HART 7 device comes from its expanded type.
    EXPECT_EQ(longAddressOf(h7), (Bytes{0x20, 0xE1, 0xA0, 0xB0, 0xC1}));
}

TEST_F(LoopTest, Hart6CommandZeroAddsFiveBytesToTheHart5Form)
{
    // HART 6 uses one-byte manufacturer and type values, so the two-byte ones from hart7 are
    // replaced along with the revision.
    loop.updateDevice(h7b, [](Device& d) { d.hartRevision = 6; d.manufacturerId = 0x26; d.deviceType = 0x61; });
    const Answer a = ask(shortRequest(2, 0));
    // Two status bytes, the twelve data bytes of HART 5 and five more.
    ASSERT_EQ(a.byteCount(), 19);
    EXPECT_EQ(a.data().at(1), 0x26);
    EXPECT_EQ(a.data().at(2), 0x61);
    EXPECT_EQ(a.data().at(12), 7); // response preambles
    EXPECT_EQ(longAddressOf(h7b), (Bytes{0x26, 0x61, 0xA0, 0xB0, 0xC2}));
}

TEST_F(LoopTest, EachDeviceAnswersOnlyAtItsOwnAddresses)
{
    // Requests for absent addresses (short 5, a foreign long address) go unanswered: the first
    // answer seen is the one to the last request.
    ASSERT_TRUE(port->send(preambled(shortRequest(5, 0))));
    ASSERT_TRUE(port->send(preambled(longRequest({0x11, 0x22, 0x33, 0x44, 0x55}, 0))));
    ASSERT_TRUE(port->send(preambled(longRequest(longAddressOf(h7b), 0))));
    auto a = port->readAnswer();
    ASSERT_TRUE(a);
    EXPECT_EQ(Bytes(a->bytes.begin() + 1, a->bytes.begin() + 6), (Bytes{0xA0, 0xE1, 0xA0, 0xB0, 0xC2}));
    EXPECT_EQ(a->data().at(11), 0xC2);
    // The two unanswered requests count as processed too. Only after all three are done does an
    // empty pending buffer show that nothing else was sent.
    ASSERT_TRUE(loop.waitProcessedFrames(3, std::chrono::seconds(5)));
    EXPECT_TRUE(port->pending().empty());

    for (int poll : {0, 1, 2}) {
        const Answer b = ask(shortRequest(static_cast<std::uint8_t>(poll), 0));
        EXPECT_EQ(b.bytes.at(1), 0x80 | poll);
        // Data byte 11 is the last byte of the device id: 0x43 for the HART 5 device, 0xC1 and
        // 0xC2 for the others.
        EXPECT_EQ(b.data().at(11), poll == 0 ? 0x43 : 0xC0 + poll);
    }
}

TEST_F(LoopTest, IgnoresAnswersOfOtherSlavesAndBurstFrames)
{
    // An ACK and a BACK carrying our own device's address are not requests.
    ASSERT_TRUE(port->send(preambled(frame(0x06, {0x80}, 0, {0, 0}))));
    // 0xD5 is 0x15 with the master bit 0x80 and the burst bit 0x40.
    ASSERT_TRUE(port->send(preambled(frame(0x81, {0xD5, 0x02, 0x0D, 0x91, 0x43}, 1, {0, 0}))));
    const Answer a = ask(shortRequest(1, 1));
    EXPECT_EQ(a.bytes.at(1), 0x81);
    // The loop counts a frame only after its answer is on the line, so the answer can be read
    // before the count moves: wait for the count, then nothing else may have been sent.
    ASSERT_TRUE(loop.waitProcessedFrames(3, std::chrono::seconds(5)));
    EXPECT_EQ(loop.processedFrames(), 3u);
    EXPECT_TRUE(port->pending().empty());
}

TEST_F(LoopTest, ReceiverCopesWithGarbagePartialWritesAndAnyPreambleCount)
{
    for (int preambles : {2, 3, 20}) {
        Bytes wire{0x13, 0x00, 0xFF, 0x42}; // garbage, with a lone 0xFF
        const Bytes p = preambled(shortRequest(2, 0), preambles);
        wire.insert(wire.end(), p.begin(), p.end());
        for (std::uint8_t b : wire)
            ASSERT_TRUE(port->send({b}));
        auto a = port->readAnswer();
        ASSERT_TRUE(a) << preambles << " preambles";
        EXPECT_EQ(a->bytes.at(1), 0x82);
    }
}

TEST_F(LoopTest, SecondaryMasterGetsItsMasterBitEchoed)
{
    const Answer a = ask(shortRequest(0, 0, {}, false));
    // The last argument of shortRequest selects the secondary master, whose master bit is 0; with
    // polling address 0 the whole byte is 0.
    EXPECT_EQ(a.bytes.at(1), 0x00);
}

TEST_F(LoopTest, TagWrittenByCommand18IsReadBackByCommand13)
{
    // Packed "NEW-TAG7", descriptor "WRITTEN BY TEST", date 24.12.2023.
    auto pack = [](const std::string& s) {
        Bytes out;
        // Packs four characters into three bytes without using the simulator's own packer. The
        // length must be a multiple of 4, since the inner loop reads four characters each time.
        // "NEW-" gives 0x0E, 0x05, 0x17, 0x2D and so the bytes 38 55 ED.
        for (std::size_t i = 0; i < s.size(); i += 4) {
            std::uint32_t g = 0;
            for (std::size_t k = 0; k < 4; ++k)
                g = (g << 6) | (static_cast<std::uint8_t>(s[i + k]) & 0x3F);
            out.insert(out.end(), {std::uint8_t(g >> 16), std::uint8_t(g >> 8), std::uint8_t(g)});
        }
        return out;
    };
    Bytes payload = pack("NEW-TAG7");
    // The trailing space fills the text up to 16 characters, which pack into 12 bytes.
    const Bytes desc = pack("WRITTEN BY TEST ");
    payload.insert(payload.end(), desc.begin(), desc.end());
    // The year is sent as its distance from 1900, so 123 is 2023. The payload is now 6 + 12 + 3 =
    // 21 bytes.
    payload.insert(payload.end(), {24, 12, 123});
    const Bytes address = longAddressOf(h7);

    const Answer written = ask(longRequest(address, 18, payload));
    EXPECT_EQ(written.code(), 0);
    EXPECT_EQ(written.data(), payload);
    EXPECT_TRUE(written.status() & hartsim::status::kConfigChanged);

    const Answer read = ask(longRequest(address, 13));
    EXPECT_EQ(read.data(), payload);
    EXPECT_EQ(loop.device(h7).tag, "NEW-TAG7");
    EXPECT_EQ(loop.device(h7).date.year, 2023);
    // The other devices kept their tags.
    EXPECT_EQ(loop.device(h7b).tag, "TT-2");

    // Command 11 with the new tag on the broadcast address finds it.
    const Answer found = ask(longRequest({0, 0, 0, 0, 0}, 11, pack("NEW-TAG7")));
    // The request went to address zero, but the device answers with its own long address, 0x20 |
    // 0x80 in front.
    EXPECT_EQ(Bytes(found.bytes.begin() + 1, found.bytes.begin() + 6), (Bytes{0xA0, 0xE1, 0xA0, 0xB0, 0xC1}));
    EXPECT_EQ(found.data().at(11), 0xC1);
}

TEST_F(LoopTest, WritesAreRefusedWhenWriteProtected)
{
    loop.updateDevice(h5, [](Device& d) { d.writeProtected = true; });
    const Answer a = ask(shortRequest(0, 19, {1, 2, 3}));
    EXPECT_EQ(a.code(), hartsim::rc::kWriteProtected);
    // Still the default; an accepted write would have left 0x010203.
    EXPECT_EQ(loop.device(h5).finalAssemblyNumber, 0u);
}

// One write and the read that should return it. expectedCode holds for both commands: where it is
// not 0, the read must be refused with the same code.
struct WriteCase {
    const char* name;
    std::uint8_t poll;
    std::uint8_t writeCmd;
    Bytes payload;
    std::uint8_t readCmd;
    std::uint8_t expectedCode;
};

TEST_F(LoopTest, WrittenValuesAreReadBack)
{
    Bytes longTag(32, 0);
    // The literal is split after \xDF because the "e" that follows is a hex digit and would be
    // taken into the escape.
    const std::string text = "Kessel \xC4u\xDF" "ere Temperatur";
    std::copy(text.begin(), text.end(), longTag.begin());
    Bytes message(24, 0x82); // packed " " is 0x20: 0x82 0x08 0x20 repeated
    for (std::size_t i = 0; i < 24; i += 3)
        message[i] = 0x82, message[i + 1] = 0x08, message[i + 2] = 0x20;
    message[0] = 0x04; // "A" in the first 6 bits
    const WriteCase cases[] = {
        {"final assembly", 0, 19, {0x01, 0x86, 0xA0}, 16, 0},
        {"long tag", 1, 22, longTag, 20, 0},
        {"message", 2, 17, message, 12, 0},
        {"long tag on HART 5", 0, 22, longTag, 20, hartsim::rc::kNotImplemented},
    };
    for (const auto& c : cases) {
        const Answer w = ask(shortRequest(c.poll, c.writeCmd, c.payload));
        EXPECT_EQ(w.code(), c.expectedCode) << c.name;
        const Answer r = ask(shortRequest(c.poll, c.readCmd));
        if (c.expectedCode == 0)
            EXPECT_EQ(r.data(), c.payload) << c.name;
        else
            EXPECT_EQ(r.code(), c.expectedCode) << c.name;
    }
}

TEST_F(LoopTest, TooFewDataBytesAndUnknownCommands)
{
    // Command 18 needs its full 21 bytes of tag, descriptor and date.
    EXPECT_EQ(ask(shortRequest(1, 18, {1, 2, 3})).code(), hartsim::rc::kTooFewDataBytes);
    EXPECT_EQ(ask(shortRequest(1, 200)).code(), hartsim::rc::kNotImplemented);
    // One byte is only half of the 16-bit command number that command 31 carries.
    EXPECT_EQ(ask(shortRequest(1, 31, {0x01})).code(), hartsim::rc::kTooFewDataBytes);
}

// A device without command 31 (before HART 7) refuses it like any unknown command, with the two
// status bytes alone; the others answer it with the command number.
TEST_F(LoopTest, ADeviceWithoutCommandExpansionRefusesCommand31WithItsStatusAlone)
{
    loop.updateDevice(h5, [](Device& d) { d.commandExpansion = false; });
    const Answer refused = ask(shortRequest(0, 31, {0x02, 0x0B}));
    EXPECT_EQ(refused.command(), 31);
    EXPECT_EQ(refused.byteCount(), 2);
    EXPECT_EQ(refused.code(), hartsim::rc::kNotImplemented);
    EXPECT_TRUE(refused.checkOk());
    const Answer known = ask(shortRequest(1, 31, {0x02, 0x0B}));
    EXPECT_EQ(known.code(), hartsim::rc::kNotImplemented);
    EXPECT_EQ(known.data(), (Bytes{0x02, 0x0B}));
}

TEST_F(LoopTest, PollingAddressChangeMovesTheDevice)
{
    // The data is the new polling address 9 and loop current mode 0. The request still goes to the
    // old address 2, and the device must then be found at 9.
    const Answer a = ask(shortRequest(2, 6, {9, 0}));
    EXPECT_EQ(a.code(), 0);
    EXPECT_EQ(a.data(), (Bytes{9, 0}));
    EXPECT_EQ(ask(shortRequest(9, 0)).data().at(11), 0xC2);
    // Loop current mode disabled: the current is parked at 4 mA.
    EXPECT_FLOAT_EQ(f32(ask(shortRequest(9, 2)).data(), 0), 4.0f);
    // HART 5 allows 0..15 only.
    EXPECT_EQ(ask(shortRequest(0, 6, {16})).code(), hartsim::rc::kInvalidSelection);
    // 15 is the highest address HART 5 takes. The device sends back the one byte it was given,
    // without a mode byte.
    EXPECT_EQ(ask(shortRequest(0, 6, {15})).data(), (Bytes{15}));
}

TEST_F(LoopTest, ProcessValuesFollowTheDeviceState)
{
    loop.updateDevice(h7, [](Device& d) {
        d.pv = {32, 50.0f};
        d.lowerRange = 0.0f;
        d.upperRange = 200.0f;
    });
    const Answer two = ask(shortRequest(1, 2));
    // 50 in a range of 0 to 200 is 25 percent, and 4 + 16 * 0.25 is 8 mA.
    EXPECT_FLOAT_EQ(f32(two.data(), 0), 8.0f);
    EXPECT_FLOAT_EQ(f32(two.data(), 4), 25.0f);
    const Answer three = ask(shortRequest(1, 3));
    EXPECT_FLOAT_EQ(f32(three.data(), 0), 8.0f);
    EXPECT_EQ(three.data().at(4), 32);
    EXPECT_FLOAT_EQ(f32(three.data(), 5), 50.0f);

    loop.updateDevice(h7, [](Device& d) { d.fixedCurrent = 12.0f; });
    const Answer fixed = ask(shortRequest(1, 2));
    // The fixed current replaces the 8 mA that the process value would give, and a status bit
    // tells the master so.
    EXPECT_FLOAT_EQ(f32(fixed.data(), 0), 12.0f);
    EXPECT_TRUE(fixed.status() & hartsim::status::kLoopCurrentFixed);
}

TEST_F(LoopTest, ConfigChangedFlagIsResetByCommand38)
{
    ask(shortRequest(1, 19, {0, 0, 7}));
    // Taken after the write, so the reset below sends the counter as it stands now, however far
    // the write moved it.
    const Device d = loop.device(h7);
    EXPECT_TRUE(d.statusByte() & hartsim::status::kConfigChanged);
    // The counter started at 0x0102, so zero does not match and the flag stays set.
    const Answer mismatch = ask(shortRequest(1, 38, {0x00, 0x00}));
    EXPECT_EQ(mismatch.code(), hartsim::rc::kConfigChangeCounterMismatch);
    const Answer reset = ask(shortRequest(1, 38, {static_cast<std::uint8_t>(d.configChangeCounter >> 8),
                                                  static_cast<std::uint8_t>(d.configChangeCounter)}));
    EXPECT_EQ(reset.code(), 0);
    EXPECT_FALSE(reset.status() & hartsim::status::kConfigChanged);
}

TEST_F(LoopTest, HandlerAddedAtRunTimeAnswersPlainAndExpandedCommands)
{
    // The profile is defined before handlers are added to it, and a device uses them once its
    // profile carries this name.
    loop.registry().defineProfile("test-family");
    loop.registry().add("test-family", 130, [](Device& d, const hartsim::Request& q) {
        // Keeps the request data in the device, where the handler of command 1000 finds it.
        d.extra["130"] = Bytes(q.data.begin(), q.data.end());
        return hartsim::Reply::ok({0xAB});
    });
    loop.registry().add("test-family", 1000, [](Device& d, const hartsim::Request&) {
        return hartsim::Reply::ok(d.extra["130"]);
    });
    loop.updateDevice(h7b, [](Device& d) { d.profile = "test-family"; });

    EXPECT_EQ(ask(shortRequest(2, 130, {5, 6})).data(), (Bytes{0xAB}));
    // 0x03E8 is 1000, a number too large for the one-byte command field, so it travels as the data
    // of command 31.
    const Answer expanded = ask(shortRequest(2, 31, {0x03, 0xE8}));
    EXPECT_EQ(expanded.command(), 31);
    // The command number comes back first, then the bytes 5 and 6 stored by command 130.
    EXPECT_EQ(expanded.data(), (Bytes{0x03, 0xE8, 5, 6}));
    // Universal commands still answer; other profiles do not know 130.
    EXPECT_EQ(ask(shortRequest(2, 0)).code(), 0);
    EXPECT_EQ(ask(shortRequest(1, 130)).code(), hartsim::rc::kNotImplemented);
}

TEST_F(LoopTest, BurstModeSendsBackFramesAtItsPeriod)
{
    loop.setBurst(h7, true, 1, 5);
    auto a = port->readAnswer();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->delimiter(), 0x81);
    // 0xE0 is 0x20 with both the master bit and the burst bit set.
    EXPECT_EQ(Bytes(a->bytes.begin() + 1, a->bytes.begin() + 6), (Bytes{0xE0, 0xE1, 0xA0, 0xB0, 0xC1}));
    EXPECT_EQ(a->command(), 1);
    EXPECT_TRUE(a->checkOk());
    auto b = port->readAnswer();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->delimiter(), 0x81);
    loop.setBurst(h7, false);

    // Answers of a bursting device carry the burst bit; after switching off it is gone.
    loop.updateDevice(h7b, [](Device& d) { d.burst = true; d.burstPeriodMs = 3600000; });
    ASSERT_TRUE(port->send(preambled(shortRequest(2, 0))));
    std::optional<Answer> bursting;
    do // a burst frame of the first device may still have been on its way
        bursting = port->readAnswer();
    while (bursting && bursting->delimiter() == 0x81);
    ASSERT_TRUE(bursting);
    // Polling address 2 with the master bit 0x80 and the burst bit 0x40.
    EXPECT_EQ(bursting->bytes.at(1), 0xC2);
}

TEST_F(LoopTest, FrameLogShowsBothDirections)
{
    loop.log().clear();
    // Read before the request is sent; taken later, it might already include the frame waited for
    // below.
    const auto before = loop.processedFrames();
    ask(shortRequest(0, 0));
    // The answer is logged after it is written: the log is complete once the frame is counted.
    ASSERT_TRUE(loop.waitProcessedFrames(before + 1, std::chrono::seconds(5)));
    const auto entries = loop.log().entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].direction, hartsim::LogDirection::Received);
    // The log holds the frame without its preambles.
    EXPECT_EQ(entries[0].bytes, shortRequest(0, 0));
    EXPECT_EQ(entries[1].direction, hartsim::LogDirection::Sent);
    // The first ten characters of the line are skipped, so the comparison starts at the direction.
    EXPECT_EQ(hartsim::FrameLog::format(entries[0]).substr(10), "RX 02 80 00 00 82");
}

TEST(LoopDemo, DemoLoopHasHart5AndHart7DevicesOfDifferentTypes)
{
    const auto devices = hartsim::demoDevices();
    // Stops here if there are fewer than two, because the first two are compared by index below.
    ASSERT_GE(devices.size(), 2u);
    bool h5 = false, h7 = false;
    for (const auto& d : devices) {
        h5 = h5 || d.hartRevision == 5;
        h7 = h7 || d.hartRevision == 7;
    }
    EXPECT_TRUE(h5 && h7);
    EXPECT_NE(devices[0].deviceType, devices[1].deviceType);
    EXPECT_NE(devices[0].pollingAddress, devices[1].pollingAddress);
}

} // namespace
