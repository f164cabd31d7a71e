/*
 * Stores the answers of one instrument type in its own area of the device record. Each FieldMove
 * row pairs a data offset with a record offset and a wire form. Most parsers only pass their table
 * and the expected byte count to MoveIntoRecord, while RspTotaliser188 chooses between two tables
 * itself. The parsers return 0 whether or not something was stored, so the result does not tell a
 * caller which it was.
 */
#include "fieldlink/TotaliserResponses.h"

#include "fieldlink/InstrumentRsp.h"
#include "fieldlink/TotaliserOffsets.h"

using namespace instrsp;
namespace to = TotaliserOffset;

namespace {

// Data byte 0 has no row and is not kept. The two values fill bytes 1 to 4 and 5 to 8, which gives
// the count of 9 that RspTotaliserRange asks for.
constexpr FieldMove k35[] = {{1, to::UpperRange, Wire::U32}, {5, to::LowerRange, Wire::U32}};
constexpr FieldMove k40[] = {{0, to::FixedCurrent, Wire::U32}};
constexpr FieldMove k45[] = {{0, to::TrimCurrent, Wire::U32}};
constexpr FieldMove k128[] = {{0, to::Values128, Wire::U16}, {2, to::Values128 + 2, Wire::U16}};
// Five 2-byte values go to 1908 through 1916. The last one ends at 1917, directly before Values128
// at 1918, so a sixth row would overwrite that field.
constexpr FieldMove k133[] = {{0, to::Enumerations, Wire::U16},     {2, to::Enumerations + 2, Wire::U16},
                              {4, to::Enumerations + 4, Wire::U16}, {6, to::Enumerations + 6, Wire::U16},
                              {8, to::Enumerations + 8, Wire::U16}};
constexpr FieldMove k137[] = {{0, to::Values137, Wire::U32}, {4, to::Values137 + 4, Wire::U32}};
constexpr FieldMove k139[] = {{0, to::Values139, Wire::U32}, {4, to::Values139 + 4, Wire::U32}};
constexpr FieldMove k142[] = {{0, to::Value142, Wire::U16}};
// The third and fourth values of 146, and the second and third of 149 and 150, go to their fields
// crosswise.
constexpr FieldMove k146[] = {{0, to::Values146, Wire::U32},
                              {4, to::Values146 + 4, Wire::U32},
                              {8, to::Values146 + 12, Wire::U32},
                              {12, to::Values146 + 8, Wire::U32}};
// Data bytes 4 to 7 go to 1932 and bytes 8 to 11 to 1928. Putting the rows in plain order would
// swap the two values for whoever reads the record.
constexpr FieldMove k149[] = {{0, to::Values149, Wire::U32},
                              {4, to::Values149 + 8, Wire::U32},
                              {8, to::Values149 + 4, Wire::U32}};
constexpr FieldMove k151[] = {{0, to::Values151, Wire::U32}, {4, to::Values151 + 4, Wire::U32}};
// The value starts at data byte 1 because byte 0 holds the marker. Its target is a common record
// field, not part of the totaliser area.
constexpr FieldMove k188Product[] = {{1, DevTableOffset::ProductType, Wire::U16}};
constexpr FieldMove k188Value[] = {{0, to::Value188, Wire::U16}};

constexpr BYTE kProductTypeMarker = 0xF9;

} // namespace

BYTE RspTotaliserRange(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 9, k35);
    return 0;
}

BYTE RspTotaliserTextOnly(HartRspContext& ctx, const BYTE* data, BYTE)
{
    // Only the texts of the pre-check's own codes; nothing is stored.
    BYTE index = 255;
    // Both the result and the index are dropped, because there is no record to write afterwards.
    CheckRspCode(ctx, index, data);
    return 0;
}

BYTE RspTotaliserFixedCurrent(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 4, k40);
    return 0;
}

BYTE RspTotaliserTrim(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 4, k45);
    return 0;
}

BYTE RspTotaliser128(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 4, k128);
    return 0;
}

BYTE RspTotaliser133(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 10, k133);
    return 0;
}

BYTE RspTotaliser137(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 8, k137);
    return 0;
}

BYTE RspTotaliser139(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 8, k139);
    return 0;
}

BYTE RspTotaliser142(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 2, k142);
    return 0;
}

BYTE RspTotaliser146(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 16, k146);
    return 0;
}

BYTE RspTotaliser149(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 12, k149);
    return 0;
}

BYTE RspTotaliser151(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 8, k151);
    return 0;
}

BYTE RspTotaliser188(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The count is left open here because two answer lengths are valid; the branches below sort
    // them out.
    const BYTE i = AcceptedRecord(ctx, data, count, kAnyCount);
    if (!Found(i))
        return 0;
    // Three bytes led by the marker are the product type; any other answer is the instrument's
    // own 2-byte value.
    if (count == 3) {
        // A 3-byte answer with another first byte stores nothing. It does not fall through to the
        // 2-byte value.
        if (data[0] == kProductTypeMarker)
            Move(ctx.Record(i), 0, data, count, k188Product);
    } else {
        Move(ctx.Record(i), 0, data, count, k188Value);
    }
    return 0;
}
