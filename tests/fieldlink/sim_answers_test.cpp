// The universal answers of simulated field devices, sent and received over a pty through the
// send path and the link core, fill the device records with the devices' configured values.

#include "SimLinkFixture.h"

#include "sim/PackedAscii.h"

#include <cstring>

namespace {

namespace off = DevTableOffset;
using simlink::Bytes;
using simlink::hostFloat;

// The polling address also picks the record: the tests read a device's results from the record
// with the same number.
constexpr BYTE kHart7Poll = 3;
constexpr BYTE kHart5Poll = 1;

// Configures the revision-7 device with values that mostly differ from one another, so that a
// field stored at the wrong offset is likely to show.
hartsim::Device hart7Device()
{
    hartsim::Device d;
    d.hartRevision = 7;
    d.pollingAddress = kHart7Poll;
    d.manufacturerId = 0x6048;
    d.deviceType = 0xE0E1;
    d.deviceId = 0xA0B0C3;
    d.requestPreambles = 5;
    d.deviceRevision = 4;
    d.softwareRevision = 9;
    d.hardwareRevision = 3;
    d.flags = 0x02;
    d.maxDeviceVariables = 4;
    d.tag = "TT-3";
    d.descriptor = "INLET TEMP";
    d.message = "CALIBRATED 2024";
    d.date = {17, 5, 2023};
    d.longTag = "Inlet temperature of line 3";
    d.finalAssemblyNumber = 0x0A0B0C;
    d.pv = {32, 61.5f};
    d.sv = {33, 142.7f};
    d.tv = {32, 22.0f};
    d.qv = {250, 0.0f};
    d.rangeUnit = 32;
    d.upperRange = 150.0f;
    d.lowerRange = -50.0f;
    d.damping = 0.4f;
    d.alarmSelection = 1;
    d.transferFunction = 0;
    d.transducerSerial = 0x123456;
    d.transducerUnit = 32;
    d.upperTransducerLimit = 600.0f;
    d.lowerTransducerLimit = -200.0f;
    d.minimumSpan = 10.0f;
    // The 25 status bytes run from 0x40 to 0x58, all different and none zero, so a shifted or
    // missing byte cannot pass for an untouched record.
    d.additionalStatus.assign(25, 0);
    for (std::size_t i = 0; i < d.additionalStatus.size(); ++i)
        d.additionalStatus[i] = static_cast<std::uint8_t>(0x40 + i);
    return d;
}

// Manufacturer and type each fit one byte here, as the short identity of a revision-5 device
// requires.
hartsim::Device hart5Device()
{
    hartsim::Device d;
    d.hartRevision = 5;
    d.pollingAddress = kHart5Poll;
    d.manufacturerId = 0x15;
    d.deviceType = 0x02;
    d.deviceId = 0x0D9143;
    d.privateLabel = 0x15;
    d.pv = {12, 3.25f};
    d.rangeUnit = 12;
    return d;
}

class SimAnswersTest : public simlink::SimLinkTest {
protected:
    // Both devices are on the loop before it starts. The numbers addDevice returns are handles for
    // asking the loop about a device, not polling addresses.
    void SetUp() override
    {
        hart7 = loop.addDevice(hart7Device());
        hart5 = loop.addDevice(hart5Device());
        StartLoop();
    }

    int hart7 = 0;
    int hart5 = 0;
};

TEST_F(SimAnswersTest, UniversalReadsFillTheRecordOfAHart7Device)
{
    // Command 0 has to come first, because the others are sent to the long address its answer
    // brings.
    for (WORD command : {0, 1, 2, 3, 12, 13, 14, 15, 16, 20, 48})
        ASSERT_EQ(Send(command, kHart7Poll), HART_SEND_ANSWERED) << "command " << command;

    // The expected values come from the device as configured, so the loop current and percent of
    // range are compared with the simulator's own calculation.
    const hartsim::Device d = loop.device(hart7);
    const Bytes r = Record(kHart7Poll);
    // Command 0.
    const auto address = d.longAddress();
    // The top two bits of the first address byte are the master and burst bits, not part of the
    // identity, so they are masked off before the comparison.
    EXPECT_EQ(r[1] & 0x3F, address[0]);
    EXPECT_EQ(Field(r, 2, 4), Bytes(address.begin() + 1, address.end()));
    // In order: universal, device, software and hardware revision.
    EXPECT_EQ(Field(r, 9, 4), (Bytes{7, 4, 9, 3}));
    EXPECT_EQ(r[off::MinPreambles], 5);
    EXPECT_EQ(r[off::Flags], 0x02);
    // The record keeps these two numbers low byte first, so 0x6048 becomes 48 60 and 0xE0E1
    // becomes E1 E0.
    EXPECT_EQ(Field(r, off::ManufacturerId16, 4), (Bytes{0x48, 0x60, 0xE1, 0xE0}));
    // Commands 1, 2 and 3.
    EXPECT_EQ(Field(r, off::PvBlock + off::VarValue, 4), hostFloat(61.5f));
    EXPECT_EQ(Field(r, off::PvBlock + off::VarLoopCurrent, 4), hostFloat(d.loopCurrent()));
    EXPECT_EQ(Field(r, off::PvBlock + off::VarPercentOfRange, 4), hostFloat(d.percentOfRange()));
    EXPECT_EQ(r[off::PvBlock + off::VarUnit], 32);
    EXPECT_EQ(r[off::SvBlock + off::VarUnit], 33);
    EXPECT_EQ(Field(r, off::SvBlock + off::VarValue, 4), hostFloat(142.7f));
    EXPECT_EQ(Field(r, off::TvBlock + off::VarValue, 4), hostFloat(22.0f));
    // Four variables are configured but three are counted; the fourth was given unit 250.
    EXPECT_EQ(r[off::DynamicVariableCount], 3);
    // Commands 12, 13 and 16.
    EXPECT_EQ(Field(r, off::Message, 24), hartsim::packAscii(d.message, 32));
    // Packed ASCII puts four characters into three bytes, so 8 characters take 6 bytes, 16 take 12
    // and 32 take 24.
    EXPECT_EQ(Field(r, off::Tag, 6), hartsim::packAscii(d.tag, 8));
    EXPECT_EQ(Field(r, off::Descriptor, 12), hartsim::packAscii(d.descriptor, 16));
    // The year is stored as its distance from 1900: 2023 becomes 123.
    EXPECT_EQ(Field(r, off::Date, 3), (Bytes{17, 5, 123}));
    EXPECT_EQ(Field(r, off::FinalAssembly, 3), (Bytes{0x0A, 0x0B, 0x0C}));
    // Command 14.
    EXPECT_EQ(Field(r, off::TransducerSerial, 4), (Bytes{0x12, 0x34, 0x56, 32}));
    // Floats are compared in host byte order, while the serial number above keeps the order of the
    // wire.
    EXPECT_EQ(Field(r, off::TransducerUpper, 4), hostFloat(600.0f));
    EXPECT_EQ(Field(r, off::TransducerLower, 4), hostFloat(-200.0f));
    EXPECT_EQ(Field(r, off::MinimumSpan, 4), hostFloat(10.0f));
    // Command 15, in the form of a revision-7 device.
    EXPECT_EQ(Field(r, off::PvAlarmSelection, 3), (Bytes{1, 0, 32}));
    EXPECT_EQ(Field(r, off::PvUpperRange, 4), hostFloat(150.0f));
    EXPECT_EQ(Field(r, off::PvLowerRange, 4), hostFloat(-50.0f));
    EXPECT_EQ(Field(r, off::PvDamping, 4), hostFloat(0.4f));
    // The answer also fills second copies of the manufacturer id and the upper range, which have
    // to agree with the first ones.
    EXPECT_EQ(Field(r, off::ManufacturerId16Copy, 2), (Bytes{0x48, 0x60}));
    EXPECT_EQ(Field(r, off::PvUpperRangeCopy, 4), hostFloat(150.0f));
    // Commands 20 and 48.
    Bytes longTag(32, 0);
    // The 27 characters are followed by zeros up to the full 32, and the extra byte pushed
    // afterwards is the terminator the record keeps behind the tag.
    std::memcpy(longTag.data(), d.longTag.data(), d.longTag.size());
    longTag.push_back(0);
    EXPECT_EQ(Field(r, off::LongTag, 33), longTag);
    EXPECT_EQ(Field(r, off::AdditionalStatus, 25), d.additionalStatus);
}

TEST_F(SimAnswersTest, Hart5DeviceIsReachedAtTheLongAddressOfItsShortIdentity)
{
    ASSERT_EQ(Send(0, kHart5Poll), HART_SEND_ANSWERED);
    const Bytes identity = Record(kHart5Poll);
    // The first byte is the manufacturer 0x15 with the master bit 0x80 set, which gives 0x95. The
    // type and the three id bytes follow.
    EXPECT_EQ(Field(identity, 1, 5), (Bytes{0x95, 0x02, 0x0D, 0x91, 0x43}));
    // One-byte ids are widened to two bytes, low byte first, so the high bytes are zero.
    EXPECT_EQ(Field(identity, off::ManufacturerId16, 4), (Bytes{0x15, 0x00, 0x02, 0x00}));

    ASSERT_EQ(Send(1, kHart5Poll), HART_SEND_ANSWERED);
    // The long-form commands 1 and 15 are answered only if the address built from the short
    // identity is the one the device listens to.
    ASSERT_EQ(Send(15, kHart5Poll), HART_SEND_ANSWERED);
    const Bytes r = Record(kHart5Poll);
    EXPECT_EQ(r[off::PvBlock + off::VarUnit], 12);
    EXPECT_EQ(Field(r, off::PvBlock + off::VarValue, 4), hostFloat(3.25f));
    // A revision-5 device still names its distributor in command 15.
    EXPECT_EQ(r[off::PrivateLabel], 0x15);
    // Nothing reached the other device's record.
    EXPECT_EQ(Record(kHart7Poll), Bytes(kHartDevTableSize, 0));
}

} // namespace
