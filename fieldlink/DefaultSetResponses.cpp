/*
 * Parses the answers of the device-specific commands listed in kParsers into converter blocks and
 * the device's record. A parser first has the response code judged against its command's code
 * list, then checks the data count, and only then stores anything. Where one command has several
 * answer forms, the count or the leading selector byte picks the form. Values for converter blocks
 * go through ctx.ConverterDevInfo or ctx.ConverterInfo, the others into the record chosen by
 * SelectRecord. EnterDefaultSetResponses then picks from the table the commands a caller asks for.
 */
#include "fieldlink/DefaultSetResponses.h"

#include "fieldlink/ConverterBlockOffsets.h"
#include "fieldlink/MakerAnswerHelpers.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace maker;
namespace rec = MakerRecordOffset;
namespace info = ModbusInfoOffset;
namespace blk = ModbusDevInfoOffset;

namespace {

constexpr BYTE kBlockSelectors = 30;      // 130: five floats of six blocks
// Bounds the selector of 132, which takes blocks 0 to 6; the selectors of 130 and 134 reach only
// blocks 0 to 5.
constexpr BYTE kConverterBlocks = 7;
constexpr BYTE kProductTypeMarker = 0xF9;

// The code list is a template argument, so each list gives a function with the plain parser
// signature that fits the table. The data bytes are ignored.
template <const RspCodeList* Codes>
BYTE textOnly(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, *Codes);
    return 0;
}

// Named objects, because a template pointer argument needs something with static storage to point
// at.
constexpr RspCodeList kTwo{kTwoCodes};
constexpr RspCodeList kWrite{kWriteCodes};
constexpr RspCodeList kWriteOrDevice{kWriteOrDeviceCodes};
constexpr RspCodeList kNone{};

// A selector float of the converter blocks; the selector itself is kept in the record.
BYTE rsp130(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data || count < 1)
        return 0;
    const BYTE s = data[0];
    // The remainder picks the block and the quotient the float: selector 20 goes to block 2, float
    // 3, 12 bytes after Floats130. Byte 1 of the answer is not used.
    if (s < kBlockSelectors && Holds(count, 2, 4))
        ctx.ConverterDevInfo(s % 6).setF32(blk::Floats130 + 4 * (s / 6), WireF32(data + 2));
    // The float above needs no record. The selector is stored even when it is 30 or more and no
    // float was taken.
    const BYTE i = ctx.SelectRecord();
    if (Found(i))
        ctx.Record(i).setU8(DevTableOffset::SubIndex130, s);
    return 0;
}

// The count tells three forms apart: 5 is a selector and a float for a converter block, 18 is one
// sensor in full, 20 is two sensors of ten bytes each.
BYTE rsp132(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data)
        return 0;
    if (count == 5) {
        if (data[0] < kConverterBlocks)
            ctx.ConverterDevInfo(data[0]).setF32(blk::Value132, WireF32(data + 1));
        return 0;
    }
    if (count != 18 && count != 20)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    const std::size_t s1 = DevTableOffset::SensorConfig1;
    if (count == 18) {
        r.setU8(s1 + rec::SensorHead, data[0]);
        // In this form byte 1 has a field of its own, so the head is written in two pieces, byte 0
        // and bytes 2 to 5. The 20-byte form copies all six in one run.
        r.setU8(s1 + rec::SensorByte16, data[1]);
        r.put(s1 + rec::SensorHead + 2, data + 2, 4);
        r.setF32(s1 + rec::SensorFloat8, WireF32(data + 6));
        r.setF32(s1 + rec::SensorFloat20, WireF32(data + 10));
        r.setF32(s1 + rec::SensorFloat24, WireF32(data + 14));
    } else {
        // Each half is six head bytes and a float: 0 to 9 for the first sensor, 10 to 19 for the
        // second.
        const std::size_t s2 = DevTableOffset::SensorConfig2;
        r.put(s1 + rec::SensorHead, data, 6);
        r.setF32(s1 + rec::SensorFloat8, WireF32(data + 6));
        r.put(s2 + rec::SensorHead, data + 10, 6);
        r.setF32(s2 + rec::SensorFloat8, WireF32(data + 16));
    }
    return 0;
}

// The three-byte selector form: most converter counts are kept one above the device's value.
void storeSelectorWord(HartRspContext& ctx, BYTE s, DWORD v)
{
    // Selector 8 with value 4 stores 5 in SelectorWord6 of block 2. The sum is made in 32 bits, so
    // 65535 becomes 65536 and does not wrap. Selectors 19, 20 and 23 are stored unchanged, and 20
    // and 23 share one field; unlisted selectors store nothing.
    if (s < 6)
        ctx.ConverterDevInfo(s).setU32(blk::SelectorWord0, v + 1);
    else if (s < 12)
        ctx.ConverterDevInfo(s - 6).setU32(blk::SelectorWord6, v + 1);
    else if (s < 18)
        ctx.ConverterDevInfo(s - 12).setU32(blk::SelectorWord12, v + 1);
    else if (s == 18)
        ctx.ConverterInfo().setU32(info::Selector18, v + 1);
    else if (s == 19)
        ctx.ConverterInfo().setU32(info::Selector19, v);
    else if (s == 20 || s == 23)
        ctx.ConverterInfo().setU32(info::Selector20, v);
}

BYTE rsp134(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data)
        return 0;
    if (count == 3) {
        // This form returns before a record is looked for, so it works without one.
        storeSelectorWord(ctx, data[0], WireU16(data + 1));
        return 0;
    }
    if (count != 4 && count != 8)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    // Four bytes bring the first sensor's float only, and the second sensor's field then keeps its
    // value.
    r.setF32(DevTableOffset::SensorConfig1 + rec::SensorFloat12, WireF32(data));
    if (count == 8)
        r.setF32(DevTableOffset::SensorConfig2 + rec::SensorFloat12, WireF32(data + 4));
    return 0;
}

// Writes the same field as selectors 20 and 23 of 134, also unchanged. Unlike there, a record must
// be found although nothing is written to it.
BYTE rsp135(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data || count != 3 || !Found(ctx.SelectRecord()))
        return 0;
    if (data[0] == 20 || data[0] == 23)
        ctx.ConverterInfo().setU32(info::Selector20, WireU16(data + 1));
    return 0;
}

BYTE rsp137(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data || count != 2 || !Found(ctx.SelectRecord()))
        return 0;
    // 0x31 is selector 49. 0x30 and 0x32 share the field of selector 48, so the later answer
    // replaces the earlier one.
    if (data[0] == 0x31)
        ctx.ConverterInfo().setU8(info::Selector49, data[1]);
    else if (data[0] == 0x30 || data[0] == 0x32)
        ctx.ConverterInfo().setU8(info::Selector48, data[1]);
    return 0;
}

// The three readings overlap: byte 0 alone, bytes 0 to 3 as an integer, bytes 1 to 4 as a float.
// One byte fills only the first field, four the first two, five all three.
BYTE rsp141(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data || count < 1)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    r.setU8(rec::Byte141, data[0]);
    if (Holds(count, 0, 4))
        ctx.ConverterInfo().setU32(info::ReversedValue, WireU32(data));
    if (Holds(count, 1, 4))
        r.setF32(rec::Float141, WireF32(data + 1));
    return 0;
}

// Fills the same ReversedValue field as 141, but only if a record is found.
BYTE rsp148(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data || !Holds(count, 0, 4) || !Found(ctx.SelectRecord()))
        return 0;
    ctx.ConverterInfo().setU32(info::ReversedValue, WireU32(data));
    return 0;
}

BYTE rsp184(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kWriteCodes) || !data || count < 1)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    ctx.Record(i).setU8(rec::Byte184, data[0]);
    // An answer of one or two bytes updates the byte and leaves the stored word as it was.
    if (Holds(count, 1, 2))
        ctx.Record(i).put(rec::Word184, data + 1, 2);
    return 0;
}

// Also entered for 186, so both commands fill the same byte. The index comes from
// CheckRspCodeAndCount, which must therefore run before the record is used.
BYTE rsp185(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    BYTE i = 255;
    if (!AcceptRspCode(ctx, kFiveCodes) || !CheckRspCodeAndCount(ctx, i, data, count, 1))
        return 0;
    ctx.Record(i).setU8(rec::Byte185, data[0]);
    return 0;
}

BYTE rsp188(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    // The 13-byte form drops byte 0 and keeps the other twelve. A 3-byte answer counts only if it
    // starts with the marker; any other count stores nothing.
    if (count == 13)
        r.put(rec::Block188, data + 1, 12);
    else if (count == 1)
        r.setU8(rec::Byte188, data[0]);
    else if (count == 3 && data[0] == kProductTypeMarker)
        r.setU16(DevTableOffset::ProductType, WireU16(data + 1));
    return 0;
}

// A command can be entered from here only if it has a row.
constexpr CommandParser kParsers[] = {
    {128, &textOnly<&kTwo>},
    {130, &rsp130},
    {132, &rsp132},
    {134, &rsp134},
    {135, &rsp135},
    {137, &rsp137},
    {141, &rsp141},
    {148, &rsp148},
    {179, &textOnly<&kWrite>},
    {180, &textOnly<&kNone>},
    {181, &textOnly<&kWrite>},
    {182, &textOnly<&kWrite>},
    {183, &textOnly<&kNone>},
    {184, &rsp184},
    {185, &rsp185},
    {186, &rsp185},
    {187, &textOnly<&kWrite>},
    {188, &rsp188},
    {194, &textOnly<&kWriteOrDevice>},
    {205, &textOnly<&kWrite>},
    {206, &textOnly<&kWrite>},
};

} // namespace

void EnterDefaultSetResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands)
{
    EnterFromTable(set, kParsers, commands);
}
