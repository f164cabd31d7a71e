/*
 * Stores the answers to the extended temperature commands in the device record, mostly through
 * small FieldMove tables that pair a data position with a record offset. AcceptedRecord yields the
 * index of the record to fill, and Found must confirm it before ctx.Record is used. Simple
 * settings go through MoveIntoRecord in one call, while answers led by a selector, item number or
 * form code are sorted here first. An answer that matches no known form leaves the record as it
 * was, and the parsers return 0 in either case.
 */
#include "fieldlink/TemperatureExtensionResponses.h"

#include "fieldlink/InstrumentRsp.h"
#include "fieldlink/TemperatureOffsets.h"

using namespace instrsp;
namespace ro = TempRecordOffset;
namespace xa = ExtAOffset;

namespace {

// An entry gives the data position, the record offset and the wire form; a Raw entry adds its
// size. These answers carry their value from data 0 on.
constexpr FieldMove k139[] = {{0, ro::Setting139, Wire::Byte}};
constexpr FieldMove k146[] = {{0, ro::Setting146, Wire::Byte}};
constexpr FieldMove k148[] = {{0, ro::Setting148, Wire::Byte}};
constexpr FieldMove k150[] = {{0, ro::Value150, Wire::U32}};
constexpr FieldMove k152[] = {{0, ro::Setting152, Wire::Byte}};
constexpr FieldMove k231[] = {{0, ro::Setting231, Wire::Byte}};
// Data 0 is the selector here, so the value is taken from data 1.
constexpr FieldMove k153Zero[] = {{1, ro::Setting153Zero, Wire::Byte}};
constexpr FieldMove k153One[] = {{1, ro::Setting153One, Wire::Byte}};

constexpr std::size_t kExtA = DevTableOffset::ExtA;
// Data 0 and 1 are checked by item() before the move, so an item's value starts at data 2. The
// offsets are relative to the ExtA block, hence the added kExtA.
constexpr FieldMove kItem1[] = {{2, kExtA + xa::Item1, Wire::Byte}};
constexpr FieldMove kItem2[] = {{2, kExtA + xa::Item2, Wire::Byte}};
constexpr FieldMove kItem3Read[] = {{2, kExtA + xa::Item3, Wire::U32}};
constexpr FieldMove kItem3Write[] = {{3, kExtA + xa::Item3, Wire::U32}};
constexpr FieldMove kItem4[] = {{2, kExtA + xa::Item4, Wire::U32}};
constexpr FieldMove kItem5[] = {{2, kExtA + xa::Item5, Wire::Raw, xa::Item5Size}};
constexpr FieldMove kItem6[] = {{2, kExtA + xa::Item6, Wire::Byte}};
constexpr FieldMove kItem7[] = {{2, kExtA + xa::Item7, Wire::Byte}};

// The moves of an item of commands 190 and 191; empty for an item the command has not.
std::span<const FieldMove> itemMoves(BYTE item, bool write)
{
    switch (item) {
    case 1:
        return kItem1;
    case 2:
        return kItem2;
    case 3:
        // The write answer carries one byte more before the value.
        return write ? std::span<const FieldMove>(kItem3Write) : std::span<const FieldMove>(kItem3Read);
    case 4:
        return kItem4;
    case 5:
        return kItem5;
    case 6:
        return kItem6;
    case 7:
        // Item 7 is kept from the read answer only; for a write the list is empty and names no
        // field.
        return write ? std::span<const FieldMove>() : std::span<const FieldMove>(kItem7);
    default:
        return {};
    }
}

BYTE item(HartRspContext& ctx, const BYTE* data, BYTE count, bool write)
{
    const BYTE i = AcceptedRecord(ctx, data, count, kAnyCount);
    // The tests run left to right, so data 0 and 1 are read only once a record is found and two
    // bytes are present. An answer whose data 0 is not 0 stores nothing.
    if (Found(i) && count >= 2 && data[0] == 0)
        Move(ctx.Record(i), 0, data, count, itemMoves(data[1], write));
    return 0;
}

// Commands 523 and 524: data 0 and 1 name the answer's form.
constexpr BYTE kNibbleFormHigh = 8;
constexpr BYTE kNibbleFormLow = 20;
constexpr BYTE kNibbleCount = 12; // data 0 to 11
constexpr BYTE kHighNibbleFormHigh = 44;
constexpr BYTE kHighNibbleFormLow = 2;
constexpr BYTE kHighNibbleCount = 3;

bool isForm(const BYTE* data, BYTE count, BYTE high, BYTE low)
{
    // The count is tested first because both form bytes are read after it. This covers only those
    // two bytes; callers check the full length of the form themselves.
    return count >= 2 && data[0] == high && data[1] == low;
}

// Data bytes 2 to 11 hold twenty 4-bit values, the lower half of each byte first. The six of
// data 7 to 9 are not kept: values 0 to 9 go to ExtB bytes 0 to 9, values 16 to 19 to bytes 10
// to 13.
void storeNibbles(HartDevTable& r, const BYTE* data)
{
    // The target advances only for values that are kept, which closes the gap left by the skipped
    // six. Value 9 is the upper half of data 6 and goes to byte 9; value 16 is the lower half of
    // data 10 and goes to byte 10.
    std::size_t to = DevTableOffset::ExtB + ExtBOffset::Nibbles;
    for (int half = 0; half < 20; ++half) {
        if (half >= 10 && half < 16)
            continue;
        const BYTE b = data[2 + half / 2];
        r.setU8(to++, half % 2 == 0 ? b & 0x0F : b >> 4);
    }
}

} // namespace

BYTE RspTempExt139(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k139);
    return 0;
}

BYTE RspTempExt146(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k146);
    return 0;
}

BYTE RspTempExt148(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k148);
    return 0;
}

BYTE RspTempExt150(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k150);
    return 0;
}

BYTE RspTempExt152(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k152);
    return 0;
}

BYTE RspTempExt153(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = AcceptedRecord(ctx, data, count, kAnyCount);
    if (!Found(i) || count < 1)
        return 0;
    // Selectors other than 0 and 1 store nothing, unlike in 250 and 252, where other selectors
    // share the second field.
    if (data[0] == 0)
        Move(ctx.Record(i), 0, data, count, k153Zero);
    else if (data[0] == 1)
        Move(ctx.Record(i), 0, data, count, k153One);
    return 0;
}

BYTE RspTempExt190(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return item(ctx, data, count, false);
}

BYTE RspTempExt191(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return item(ctx, data, count, true);
}

BYTE RspTempExt231(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k231);
    return 0;
}

BYTE RspTempExt250(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // Five bytes are one selector and a four-byte value, which is what the reads of data 0 and
    // data 1 to 4 below rely on.
    const BYTE i = AcceptedRecord(ctx, data, count, 5);
    if (Found(i))
        ctx.Record(i).setU32(data[0] <= 1 ? ro::Value250Low : ro::Value250High, WireU32(data + 1));
    return 0;
}

BYTE RspTempExt252(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = AcceptedRecord(ctx, data, count, 5);
    // Only selector 0 has a field of its own; 1 goes to the other field here, whereas 250 puts 0
    // and 1 together.
    if (Found(i))
        ctx.Record(i).setU32(data[0] == 0 ? ro::Value252Zero : ro::Value252Other, WireU32(data + 1));
    return 0;
}

BYTE RspTempNibblesE635(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = AcceptedRecord(ctx, data, count, kAnyCount);
    // storeNibbles reads up to data 11 without a check of its own, so the count of 12 has to be
    // established here.
    if (Found(i) && count >= kNibbleCount && isForm(data, count, kNibbleFormHigh, kNibbleFormLow))
        storeNibbles(ctx.Record(i), data);
    return 0;
}

BYTE RspTempNibblesE71F(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = AcceptedRecord(ctx, data, count, kAnyCount);
    if (!Found(i))
        return 0;
    // The two forms differ in data 0, so at most one branch applies. The short form keeps only the
    // upper half of data 2: 0xA3 is stored as 10.
    if (isForm(data, count, kNibbleFormHigh, kNibbleFormLow) && count >= kNibbleCount)
        storeNibbles(ctx.Record(i), data);
    else if (isForm(data, count, kHighNibbleFormHigh, kHighNibbleFormLow) && count >= kHighNibbleCount)
        ctx.Record(i).setU8(DevTableOffset::ExtB + ExtBOffset::HighNibble, data[2] >> 4);
    return 0;
}
