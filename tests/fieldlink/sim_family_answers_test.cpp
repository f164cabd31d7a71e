// The temperature and level transmitter families of the simulated loop, talked to over a pty
// through the send path and the link core with each type's parser set entered: what a write
// leaves in the device comes back with the read, and lands where the type's parsers keep it.

#include "SimLinkFixture.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "fieldlink/TemperatureOffsets.h"
#include "sim/WireValues.h"
#include "sim/profiles/DisplacerLevelCommands.h"
#include "sim/profiles/EarliestTemperatureCommands.h"
#include "sim/profiles/LinearisationCommands.h"
#include "sim/profiles/Zv718TemperatureCommands.h"

namespace {

using simlink::Bytes;
using simlink::hostFloat;
namespace off = DevTableOffset;
namespace rec = MakerRecordOffset;
namespace temp = TempRecordOffset;

// Each polling address is also the number of the record that the device's answers fill.
constexpr BYTE kDisplacerPoll = 1;
constexpr BYTE kEarliestPoll = 2;
constexpr BYTE kZv718Poll = 10;
constexpr BYTE kDualPoll = 12;
constexpr std::size_t S0 = off::SensorConfig1;
constexpr std::size_t S1 = off::SensorConfig2;

// Gives a float in the byte order of the wire, for request data and raw answers. Values read back
// from a record are mostly compared through hostFloat instead.
Bytes be(float f)
{
    Bytes out;
    hartsim::wire::putFloat(out, f);
    return out;
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Lays a number out low byte first, as the record keeps it: 30 becomes 1E 00 00 00.
Bytes hostU32(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Builds a device of one family. From revision 7 on the type is a full 16-bit number beside a
// separate manufacturer. Below that the same number is split into one byte each: 0xE185 gives
// manufacturer 0xE1 and type 0x85.
hartsim::Device device(const char* profile, BYTE hart, BYTE poll, WORD type, DWORD id)
{
    hartsim::Device d;
    d.profile = profile;
    d.hartRevision = hart;
    d.pollingAddress = poll;
    if (hart >= 7) {
        d.manufacturerId = 0x601E;
        d.deviceType = type;
    } else {
        d.manufacturerId = static_cast<std::uint16_t>(type >> 8);
        d.deviceType = static_cast<std::uint16_t>(type & 0xFF);
    }
    d.deviceId = id;
    d.deviceRevision = 2;
    // Later checks look for these readings: 48.5 turns up as the first sensor's value and 21.25 as
    // the second's.
    d.pv = {32, 48.5f};
    d.sv = {32, 21.25f};
    return d;
}

class SimFamilyAnswersTest : public simlink::SimLinkTest {
protected:
    // The order matters: the tests refer to devices by their place here, counted from zero, so 0
    // is the displacer and 2 is the Zv718.
    void SetUp() override
    {
        loop.addDevice(device(hartsim::kDisplacerLevelProfile, 7, kDisplacerPoll, 0xE0E1, 0xA0B0C0));
        loop.addDevice(device(hartsim::kEarliestTemperatureProfile, 6, kEarliestPoll, 0xE0D0, 0x001234));
        loop.addDevice(device(hartsim::kZv718TemperatureProfile, 5, kZv718Poll, 0xE3D0, 0x0AE3D0));
        loop.addDevice(device(hartsim::kDualSensorLinearisedProfile, 5, kDualPoll, 0xE185, 0x0CE185));
        StartLoop();
    }

    // Identifies the device (command 0), marks its record in use with its type and enters the
    // parser set of the type, as the device manager does when the device is found and selected.
    void Select(BYTE poll, WORD type)
    {
        // A failed assertion leaves only this helper, not the test that called it, so later checks
        // in the test may fail as a consequence.
        ASSERT_EQ(Send(0, poll), HART_SEND_ANSWERED);
        core.WithRecords([&](HartDevTables& records) {
            records[poll].setU8(off::InUse, 1);
            records[poll].setU16(off::TypeCode, type);
            return 0;
        });
        // Has to come before the family's own commands, since the parsers entered here decide
        // where their answers are stored.
        core.SpecialRcv(type, 2, 1);
    }
    // Sends and expects the device to accept.
    void Accepted(WORD command, BYTE poll, const Bytes& data = {})
    {
        // Being answered is not enough: a device that refuses a command also answers, with a
        // response code other than 0. Both are checked, so a refused write is reported here and
        // not as a wrong field later.
        const HartReply reply = Exchange(command, poll, data);
        ASSERT_EQ(reply.result, HART_SEND_ANSWERED) << "command " << command;
        ASSERT_EQ(reply.responseCode, 0) << "command " << command;
    }
};

TEST_F(SimFamilyAnswersTest, DualSensorReadsLandInTheSensorBlocksAndSettings)
{
    Select(kDualPoll, 0xE185);
    // The writes come first and 132 then reads the whole sensor block in one answer. The leading 0
    // in the sensor commands selects the first sensor.
    Accepted(133, kDualPoll, {0, 8, 4});
    Accepted(134, kDualPoll, {0, 2});
    Accepted(131, kDualPoll, join({{0}, be(25.0f)}));
    Accepted(135, kDualPoll, join({{0}, be(1.05f)}));
    Accepted(44, kDualPoll, {33});
    Accepted(132, kDualPoll, {0});
    // Record returns a copy, so it has to be fetched again after further commands before their
    // effect can be seen.
    Bytes r = Record(kDualPoll);
    // The block gathers several writes: 8 and 4 from command 133, the unit 33 from command 44 and
    // the 2 from command 134.
    EXPECT_EQ(Field(r, S0, 6), (Bytes{8, 33, 4, 0, 2, 0}));
    // The count is 2 to the power 23 plus 1000 times the reading of 48.5. The sum, 8437108, is
    // below 2 to the power 24, so a float holds it exactly.
    EXPECT_EQ(Field(r, S0 + 8, 4), hostFloat(8388608.0f + 48500.0f)) << "the raw count, as a float";
    EXPECT_EQ(Field(r, S0 + 12, 4), hostFloat(1.05f));
    EXPECT_EQ(Field(r, S0 + 24, 4), hostFloat(25.0f));
    // The test wrote none of these three numbers; they come from the simulated device.
    EXPECT_EQ(Field(r, S0 + 28, 12), join({hostFloat(850.0f), hostFloat(-200.0f), hostFloat(10.0f)}));
    EXPECT_EQ(r[S0 + 40], 33);

    // The request carries 420, 1700, 3500 and then 16, but the record keeps the 16 first, so the
    // check below lists them in another order.
    Accepted(224, kDualPoll, join({{1}, be(420.0f), be(1700.0f), be(3500.0f), be(16.0f)}));
    Accepted(136, kDualPoll, {1, 1});
    Accepted(138, kDualPoll, {1});
    Accepted(244, kDualPoll, join({{1}, be(2.5f)}));
    Accepted(245, kDualPoll);
    Accepted(141, kDualPoll);
    // From here to command 229 each write is followed by the read numbered one lower, so a value
    // has to go into the device and come back before it is checked.
    Accepted(154, kDualPoll, {1, 0});
    Accepted(153, kDualPoll);
    Accepted(186, kDualPoll, {1});
    Accepted(185, kDualPoll);
    Accepted(218, kDualPoll, {1});
    Accepted(217, kDualPoll);
    Accepted(220, kDualPoll, join({be(3.5f), be(22.0f)}));
    Accepted(219, kDualPoll);
    // The request carries 30 as four bytes, high byte first, and the record holds it the other way
    // round.
    Accepted(228, kDualPoll, {0, 0, 0, 30});
    Accepted(227, kDualPoll, {0, 0, 0, 0});
    // The 3 selects the entry, which is why the read repeats it. The 7 and the 1 travel as single
    // bytes and are stored as 32-bit numbers.
    Accepted(230, kDualPoll, {3, 7, 1});
    Accepted(229, kDualPoll, {3});
    Accepted(223, kDualPoll, {1});
    r = Record(kDualPoll);
    EXPECT_EQ(Field(r, S1 + 44, 16), join({hostFloat(16.0f), hostFloat(420.0f), hostFloat(1700.0f), hostFloat(3500.0f)}));
    EXPECT_EQ(r[temp::Value138 + 1], 1) << "the calibration code answered";
    EXPECT_EQ(r[temp::Value138], 0) << "done";
    EXPECT_EQ(Field(r, S1 + 68, 8), join({hostFloat(2.5f), hostFloat(0.0f)})) << "point 1 at +68, point 0 at +72";
    // These two values were not written either: command 141 reads them from the simulated device.
    EXPECT_EQ(Field(r, temp::Value141First, 4), hostFloat(-40.0f));
    EXPECT_EQ(Field(r, temp::Value141Second, 4), hostFloat(85.0f));
    EXPECT_EQ(Field(r, temp::Setting153First, 2), (Bytes{1, 0}));
    EXPECT_EQ(r[temp::Setting185], 1);
    EXPECT_EQ(r[rec::Byte185], 1) << "the answer to 186";
    EXPECT_EQ(r[off::PvAlarmSelectionCopy], 1);
    EXPECT_EQ(Field(r, 1848, 8), join({hostFloat(3.5f), hostFloat(22.0f)}));
    EXPECT_EQ(Field(r, temp::Value227, 4), hostU32(30));
    EXPECT_EQ(Field(r, temp::Number229First, 8), join({hostU32(7), hostU32(1)}));

    // The two-sensor linearisation page's count of sensor 2.
    Accepted(234, kDualPoll, {0, 1, 0});
    r = Record(kDualPoll);
    EXPECT_EQ(r[temp::Setting1862], 1);
    EXPECT_EQ(r[temp::Setting1538], 16);
}

TEST_F(SimFamilyAnswersTest, Zv718AnswersKeepAwayFromTheDualSensorFields)
{
    Select(kZv718Poll, 0xE3D0);
    // Taken after Select, so that the comparison below covers only the family's commands and not
    // the identification.
    const Bytes before = Record(kZv718Poll);
    Accepted(133, kZv718Poll, {0, 21, 2});
    Accepted(132, kZv718Poll, {0});
    Accepted(136, kZv718Poll, {0, 1});
    Accepted(138, kZv718Poll, {1}); // not started: {1, 1}
    Bytes r = Record(kZv718Poll);
    // Commands 133, 132 and 136 are all accepted, yet the sensor area has to stay byte for byte as
    // it was. With the dual-sensor parser in effect, 132 would have filled it.
    EXPECT_EQ(Field(r, S0, 116), Field(before, S0, 116)) << "this type's set keeps no 30-byte 132";
    EXPECT_EQ(Field(r, temp::Value138, 2), (Bytes{0, 0})) << "nor a two-byte 138 at 1860";
    EXPECT_EQ(r[rec::Setting138], 1) << "the status byte of the answer";

    Accepted(186, kZv718Poll, {1});
    EXPECT_EQ(Record(kZv718Poll)[rec::Byte185], 1) << "the answer to 186";
    // Changes the device behind the link's back. The record already holds 1 from the answer to
    // 186, so only a 185 that really reads the device can bring the 0 checked next.
    loop.updateDevice(2, [](hartsim::Device& d) { d.extra["hotBackup"] = {0}; });
    Accepted(185, kZv718Poll);
    EXPECT_EQ(Record(kZv718Poll)[rec::Byte185], 0);
    Accepted(188, kZv718Poll, {8});
    EXPECT_EQ(Record(kZv718Poll)[rec::Byte188], 8);

    // The linearisation page's 138 on the same device: two bytes each way.
    Accepted(138, kZv718Poll, {1, 9});
    // The same field now holds the second byte, 9, where the one-byte form of 138 left the status
    // 1.
    EXPECT_EQ(Record(kZv718Poll)[rec::Setting138], 9);
}

TEST_F(SimFamilyAnswersTest, EarliestReadsFillBothSensorBlocksAndThePvType)
{
    Select(kEarliestPoll, 0xE0D0);
    Accepted(131, kEarliestPoll, {4});
    Accepted(130, kEarliestPoll);
    // The leading 1 selects the second sensor, so only the S1 block shows the 16 and the 4. The S0
    // block keeps what the device started with.
    Accepted(133, kEarliestPoll, {1, 16, 4, 0});
    // Carries no sensor number: one answer fills both blocks, unlike the dual-sensor type, where
    // 132 names a sensor.
    Accepted(132, kEarliestPoll);
    Accepted(135, kEarliestPoll, join({{1}, be(0.95f)}));
    Accepted(134, kEarliestPoll);
    const Bytes r = Record(kEarliestPoll);
    EXPECT_EQ(r[off::SubIndex130], 4);
    EXPECT_EQ(Field(r, S0, 6), (Bytes{5, 32, 3, 0, 1, 0}));
    EXPECT_EQ(Field(r, S0 + 8, 4), hostFloat(48.5f));
    EXPECT_EQ(Field(r, S1, 6), (Bytes{16, 32, 4, 0, 0, 0}));
    EXPECT_EQ(Field(r, S1 + 8, 4), hostFloat(21.25f));
    // The first sensor's factor stays at 1.0, which shows that the write of 0.95 reached the
    // second sensor alone.
    EXPECT_EQ(Field(r, S0 + 12, 4), hostFloat(1.0f));
    EXPECT_EQ(Field(r, S1 + 12, 4), hostFloat(0.95f));

    // The calibration station reads these answers' data itself.
    Accepted(143, kEarliestPoll, join({{3, 2}, be(100.0f), be(20.125f)}));
    const HartReply point = Exchange(142, kEarliestPoll, {2});
    // Two single bytes and two floats make 10. The length is asserted before the bytes are copied
    // and compared.
    ASSERT_EQ(point.dataCount, 10);
    // The second byte comes back as 0 where the write had the point number 2; the 3 and the two
    // floats return unchanged.
    EXPECT_EQ(Bytes(point.data.begin(), point.data.begin() + 10), join({{3, 0}, be(100.0f), be(20.125f)}));
    const HartReply measured = Exchange(183, kEarliestPoll);
    ASSERT_EQ(measured.dataCount, 4);
    // The answer's data are looked at directly, so the float is still in wire order.
    EXPECT_EQ(Bytes(measured.data.begin(), measured.data.begin() + 4), be(48.5f));
    Accepted(188, kEarliestPoll, {40});
    EXPECT_EQ(Record(kEarliestPoll)[rec::Byte188], 40);
}

TEST_F(SimFamilyAnswersTest, DisplacerReadsLandInTheFamilysTables)
{
    Select(kDisplacerPoll, 0xE0E1);
    // The first byte is an index into the family's tables. Index 3 puts the byte at offset 3 of
    // the byte table and the float at 3 times 4, which is 12, in the float table.
    Accepted(129, kDisplacerPoll, join({{3, 47}, be(8.0f)}));
    Accepted(128, kDisplacerPoll, {3});
    Accepted(131, kDisplacerPoll, join({{11}, be(0.25f)}));
    Accepted(130, kDisplacerPoll, {11});
    // Index 19 is read without being written first, so the 2.5 found at offset 76 is the device's
    // own value.
    Accepted(130, kDisplacerPoll, {19});
    Accepted(133, kDisplacerPoll, {12, 247});
    Accepted(132, kDisplacerPoll, {12});
    // Each selector names a group of values and goes out as four bytes, high byte first. The
    // answers fill a separate area of the record for each group.
    for (DWORD group : {0x03100030u, 0x03100040u, 0x03100050u, 0x03080060u}) {
        Bytes selector;
        hartsim::wire::putU32(selector, group);
        Accepted(134, kDisplacerPoll, selector);
    }
    // The two bytes are a row and a point. A row takes 80 bytes and a point 8, two floats, so row
    // 1, point 2 lies at 80 + 16.
    Accepted(143, kDisplacerPoll, join({{1, 2}, be(25.0f), be(0.998f)}));
    Accepted(142, kDisplacerPoll, {1, 2});
    // Index 2 leads to byte 2 of one table and to offset 32 of the other, which holds four floats
    // per index. The write changes only the second of the four, to 1.3.
    Accepted(147, kDisplacerPoll, join({{2, 91}, be(1.3f)}));
    Accepted(145, kDisplacerPoll, {2});
    Accepted(150, kDisplacerPoll);
    Accepted(171, kDisplacerPoll, join({{3}, be(-0.5f)}));
    Accepted(170, kDisplacerPoll, {3});
    const Bytes r = Record(kDisplacerPoll);
    EXPECT_EQ(r[rec::ByteTable128 + 3], 47);
    EXPECT_EQ(Field(r, rec::FloatTable128 + 12, 4), hostFloat(8.0f));
    EXPECT_EQ(Field(r, rec::FloatTable130 + 44, 4), hostFloat(0.25f));
    EXPECT_EQ(Field(r, rec::FloatTable130 + 76, 4), hostFloat(2.5f));
    EXPECT_EQ(r[rec::ByteTable132 + 12], 247);
    EXPECT_EQ(Field(r, rec::Memory03100030, 4), hostFloat(2.5f)) << "the present angle";
    EXPECT_EQ(Field(r, rec::Memory03100040 + 12, 4), hostFloat(1.25f));
    EXPECT_EQ(Field(r, rec::Memory03100050 + 8, 4), hostFloat(0.0361f));
    EXPECT_EQ(Field(r, rec::Memory03080060 + 4, 4), hostFloat(1.0f));
    EXPECT_EQ(Field(r, rec::PairTable142 + 80 + 16, 8), join({hostFloat(25.0f), hostFloat(0.998f)}));
    EXPECT_EQ(r[rec::ByteTable145 + 2], 91);
    EXPECT_EQ(Field(r, rec::FloatTable145 + 32, 16),
              join({hostFloat(1.1f), hostFloat(1.3f), hostFloat(0.7f), hostFloat(0.6f)}));
    // These bytes stay in the order of the wire and are not turned round as the floats are.
    EXPECT_EQ(Field(r, rec::Words150, 6), (Bytes{1, 2, 3, 4, 5, 6})) << "as the answer carried them";
    EXPECT_EQ(Field(r, rec::FloatTable170 + 12, 4), hostFloat(-0.5f));
}

TEST_F(SimFamilyAnswersTest, DisplacerTakesANewIdentifierAndAnswersAtIt)
{
    Select(kDisplacerPoll, 0xE0E1);
    // The identifier has three bytes, so the four-byte field starts with a zero.
    Accepted(173, kDisplacerPoll, {0, 0x12, 0x34, 0x56});
    // Until the record learns the new identifier it still holds the old long address, which the
    // device no longer answers. That is why the next exchange has to be command 0.
    EXPECT_EQ(Field(Record(kDisplacerPoll), off::DeviceId, 3), (Bytes{0xA0, 0xB0, 0xC0}))
        << "the write has no parser: the record keeps the old identifier";
    // Command 0 goes to the polling address and brings the new long address into the record.
    Accepted(0, kDisplacerPoll);
    EXPECT_EQ(Field(Record(kDisplacerPoll), off::DeviceId, 3), (Bytes{0x12, 0x34, 0x56}));
    // Command 172 goes to the new long address, so its being accepted proves that the device
    // answers there.
    Accepted(172, kDisplacerPoll);
    EXPECT_EQ(Field(Record(kDisplacerPoll), off::DeviceId, 3), (Bytes{0x12, 0x34, 0x56}));
    // Device 0 is the displacer, the first one added in SetUp, so this checks the simulated device
    // itself and not just the record.
    EXPECT_EQ(loop.device(0).deviceId, 0x123456u);
}

} // namespace
