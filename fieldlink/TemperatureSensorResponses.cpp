/*
 * Stores the answers about the two sensors of a temperature transmitter in the device record. The
 * tables list which data position goes to which offset, and for sensor values that offset is
 * relative to the block chosen by sensorBlock. The sensor number comes either from data 0 or, for
 * commands 242 to 245, from the parser that was called. AcceptedRecord runs before any store and
 * its index must pass Found, so a refused answer leaves the record unchanged. The parsers return 0
 * in all cases.
 */
#include "fieldlink/TemperatureSensorResponses.h"

#include "fieldlink/InstrumentRsp.h"
#include "fieldlink/TemperatureOffsets.h"

using namespace instrsp;
namespace so = TempSensorOffset;

namespace {

using Moves = std::span<const FieldMove>;

// The record offset of a sensor's block; the sensor number comes from the device, so anything
// but 0 and 1 has no block.
bool sensorBlock(BYTE sensor, std::size_t& base)
{
    if (sensor > 1)
        return false;
    // The base is written only when the result is true, so callers must test the result before
    // using it.
    base = sensor == 0 ? DevTableOffset::SensorConfig1 : DevTableOffset::SensorConfig2;
    return true;
}

// The answers that carry the sensor number in data byte 0.
BYTE moveIntoSensor(HartRspContext& ctx, const BYTE* data, BYTE count, int expected, Moves moves)
{
    const BYTE i = AcceptedRecord(ctx, data, count, expected);
    std::size_t base = 0;
    // The sensor number is read only after a record is found and at least one byte is present. A
    // number above 1 drops the whole answer.
    if (Found(i) && count >= 1 && sensorBlock(data[0], base))
        Move(ctx.Record(i), base, data, count, moves);
    return 0;
}

// The answers of a fixed sensor (commands 242 to 245).
void moveIntoFixedSensor(HartRspContext& ctx, BYTE index, BYTE sensor, const BYTE* data, BYTE count, Moves moves)
{
    std::size_t base = 0;
    // Found is tested here so that callers can pass the result of AcceptedRecord straight in.
    if (Found(index) && sensorBlock(sensor, base))
        Move(ctx.Record(index), base, data, count, moves);
}

// This offset counts from the start of the record, as does the one in k138. The tables that use
// the so names are relative to a sensor block and must be moved with its base.
constexpr FieldMove k130[] = {{0, TempRecordOffset::Value130, Wire::U32}};
constexpr FieldMove k131[] = {{1, so::Value24, Wire::U32}};
// Data 5 to 8 are left out because RspTemp132 converts them itself. Data 29 is listed twice so
// that Setting1 and its copy stay equal.
constexpr FieldMove k132[] = {{1, so::Setting0, Wire::Byte},      {2, so::Setting2, Wire::Byte},
                              {3, so::Setting4, Wire::Byte},      {4, so::Setting5, Wire::Byte},
                              {9, so::Value24, Wire::U32},        {13, so::Value12, Wire::U32},
                              {17, so::Value28, Wire::U32},       {21, so::Value32, Wire::U32},
                              {25, so::Value36, Wire::U32},       {29, so::Setting1, Wire::Byte},
                              {29, so::Setting1Copy, Wire::Byte}};
constexpr FieldMove k133[] = {{1, so::Setting0, Wire::Byte}, {2, so::Setting2, Wire::Byte}};
constexpr FieldMove k134[] = {{1, so::Setting4, Wire::Byte}};
constexpr FieldMove k135[] = {{1, so::Value12, Wire::U32}};
constexpr FieldMove k136[] = {{1, so::Setting3, Wire::Byte}};
constexpr FieldMove k138[] = {{0, TempRecordOffset::Value138, Wire::U16}};
// All four values are taken from the one answer, after the sensor number: 1 + 4 * 4 = 17 bytes.
constexpr FieldMove kCoefficients[] = {{1, so::CoefficientValue, Wire::U32},
                                       {5, SensorConfigOffset::CvdA, Wire::U32},
                                       {9, SensorConfigOffset::CvdB, Wire::U32},
                                       {13, SensorConfigOffset::CvdC, Wire::U32}};

// The value order is not the record order and differs between the tables. The first value goes to
// 44 here but to 48 in the longer answers, where 44 receives the fourth, so the offsets cannot be
// computed from the position.
constexpr FieldMove kThreeValues[] = {{1, so::Value44, Wire::U32}, {5, so::Value48, Wire::U32},
                                      {9, so::Value56, Wire::U32}};
constexpr FieldMove kFourValues[] = {{1, so::Value48, Wire::U32}, {5, so::Value52, Wire::U32},
                                     {9, so::Value56, Wire::U32}, {13, so::Value44, Wire::U32}};
constexpr FieldMove kFiveValues[] = {{1, so::Value48, Wire::U32}, {5, so::Value52, Wire::U32},
                                     {9, so::Value56, Wire::U32}, {13, so::Value44, Wire::U32},
                                     {17, so::Value60, Wire::U32}};
// The fifth value goes to 64 and the sixth to 60, whereas in the five-value answer the fifth goes
// to 60.
constexpr FieldMove kSixValues[] = {{1, so::Value48, Wire::U32},  {5, so::Value52, Wire::U32},
                                    {9, so::Value56, Wire::U32},  {13, so::Value44, Wire::U32},
                                    {17, so::Value64, Wire::U32}, {21, so::Value60, Wire::U32}};

// Commands 242 to 245, first form. The full answer carries the pair at 72 and 68; the short
// read answer carries one of them, chosen by its selector.
constexpr BYTE kPairCount = 16;
constexpr BYTE kShortReadCount = 5;
// Data 0 to 3 and 8 to 11 of the full answer are not stored.
constexpr FieldMove kPair[] = {{4, so::Value72, Wire::U32}, {12, so::Value68, Wire::U32}};
constexpr FieldMove kShort72[] = {{1, so::Value72, Wire::U32}};
constexpr FieldMove kShort68[] = {{1, so::Value68, Wire::U32}};

BYTE readFirstForm(HartRspContext& ctx, BYTE sensor, const BYTE* data, BYTE count)
{
    // Two lengths are valid, so the acceptance check takes any count and the branches below sort
    // them. A 16-byte answer is stored without looking at a selector; a 5-byte one needs 0 or 1 in
    // data 0, and other combinations store nothing.
    const BYTE i = AcceptedRecord(ctx, data, count, kAnyCount);
    if (count == kPairCount)
        moveIntoFixedSensor(ctx, i, sensor, data, count, kPair);
    else if (count == kShortReadCount && data && data[0] == 0)
        moveIntoFixedSensor(ctx, i, sensor, data, count, kShort72);
    else if (count == kShortReadCount && data && data[0] == 1)
        moveIntoFixedSensor(ctx, i, sensor, data, count, kShort68);
    return 0;
}

BYTE writeFirstForm(HartRspContext& ctx, BYTE sensor, const BYTE* data, BYTE count)
{
    // A write has no short form, so the count of 16 is demanded at once.
    moveIntoFixedSensor(ctx, AcceptedRecord(ctx, data, count, kPairCount), sensor, data, count, kPair);
    return 0;
}

// Second form (0xE71F): the full answers carry four values; the short read answer (selector 0 or
// 1 in data 0, a byte not stored in data 1) carries one pair.
constexpr BYTE kFullReadSelector = 2;
constexpr BYTE kFullReadCount = 17;
constexpr BYTE kPairReadCount = 10;
// The full read and the full write carry the same four values in the same order. The read starts
// them at data 1, behind its selector, and the write at data 0, which accounts for the counts 17
// and 16.
constexpr FieldMove kFullRead[] = {{1, so::Value80, Wire::U32}, {5, so::Value72, Wire::U32},
                                   {9, so::Value76, Wire::U32}, {13, so::Value68, Wire::U32}};
constexpr FieldMove kPairRead0[] = {{2, so::Value72, Wire::U32}, {6, so::Value80, Wire::U32}};
constexpr FieldMove kPairRead1[] = {{2, so::Value68, Wire::U32}, {6, so::Value76, Wire::U32}};
constexpr FieldMove kFullWrite[] = {{0, so::Value80, Wire::U32}, {4, so::Value72, Wire::U32},
                                    {8, so::Value76, Wire::U32}, {12, so::Value68, Wire::U32}};

BYTE readSecondForm(HartRspContext& ctx, BYTE sensor, const BYTE* data, BYTE count)
{
    // The selector decides which count to expect, so it is read before AcceptedRecord has checked
    // anything; that is why data and count are tested here. An answer without data falls through
    // to the check below, so AcceptedRecord runs once on either path.
    if (data && count >= 1 && data[0] == kFullReadSelector) {
        moveIntoFixedSensor(ctx, AcceptedRecord(ctx, data, count, kFullReadCount), sensor, data, count, kFullRead);
        return 0;
    }
    const BYTE i = AcceptedRecord(ctx, data, count, kPairReadCount);
    if (!Found(i))
        return 0;
    // Selector 0 fills 72 and 80, selector 1 fills 68 and 76. The pair that was not sent keeps its
    // old values, and other selectors store nothing.
    if (data[0] == 0)
        moveIntoFixedSensor(ctx, i, sensor, data, count, kPairRead0);
    else if (data[0] == 1)
        moveIntoFixedSensor(ctx, i, sensor, data, count, kPairRead1);
    return 0;
}

BYTE writeSecondForm(HartRspContext& ctx, BYTE sensor, const BYTE* data, BYTE count)
{
    moveIntoFixedSensor(ctx, AcceptedRecord(ctx, data, count, kPairCount), sensor, data, count, kFullWrite);
    return 0;
}

} // namespace

BYTE RspTemp130(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 4, k130);
    return 0;
}

BYTE RspTemp131(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 5, k131);
}

BYTE RspTemp132(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    constexpr BYTE kCount = 30;
    const BYTE i = AcceptedRecord(ctx, data, count, kCount);
    std::size_t base = 0;
    // Found comes first so that data 0 is read only for an accepted answer of 30 bytes.
    if (!Found(i) || !sensorBlock(data[0], base))
        return 0;
    HartDevTable& r = ctx.Record(i);
    // A float holds whole numbers exactly only up to 16777216, so the conversion after this move
    // can round: 16777217 is kept as 16777216.
    Move(r, base, data, count, k132);
    // The device sends a whole number; the pages read a float, the nearest to it.
    r.setF32(base + so::WholeNumberFloat, static_cast<float>(WireU32(data + 5)));
    return 0;
}

BYTE RspTemp133(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 3, k133);
}

BYTE RspTemp134(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 2, k134);
}

BYTE RspTemp135(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 5, k135);
}

BYTE RspTemp136(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 2, k136);
}

BYTE RspTemp137(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The index is not used: the answer goes through the acceptance check, but none of its two
    // bytes are kept.
    AcceptedRecord(ctx, data, count, 2);
    return 0;
}

BYTE RspTemp138(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 2, k138);
    return 0;
}

BYTE RspTempCoefficients(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 17, kCoefficients);
}

BYTE RspTempSensorThreeValues(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The count is the sensor number plus four bytes for each value: 1 + 3 * 4 = 13. The next
    // three parsers follow the same sum with 17, 21 and 25, so a table and its count must change
    // together.
    return moveIntoSensor(ctx, data, count, 13, kThreeValues);
}

BYTE RspTempSensorFourValues(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 17, kFourValues);
}

BYTE RspTempSensorFiveValues(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 21, kFiveValues);
}

BYTE RspTempSensorSixValues(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return moveIntoSensor(ctx, data, count, 25, kSixValues);
}

BYTE RspTemp242(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The command fixes the sensor: 242 and 243 belong to the first block, 244 and 245 to the
    // second. Data 0 is therefore free to act as a selector in the short read answer.
    return readFirstForm(ctx, 0, data, count);
}

BYTE RspTemp243(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return writeFirstForm(ctx, 0, data, count);
}

BYTE RspTemp244(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return readFirstForm(ctx, 1, data, count);
}

BYTE RspTemp245(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return writeFirstForm(ctx, 1, data, count);
}

BYTE RspTemp242Second(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The second form keeps the same split of commands between sensors but uses the longer
    // layouts, which also fill 76 and 80.
    return readSecondForm(ctx, 0, data, count);
}

BYTE RspTemp243Second(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return writeSecondForm(ctx, 0, data, count);
}

BYTE RspTemp244Second(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return readSecondForm(ctx, 1, data, count);
}

BYTE RspTemp245Second(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return writeSecondForm(ctx, 1, data, count);
}
