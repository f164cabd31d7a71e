/*
 * Sorts the values of the converter commands into the converter blocks of the loop or into the
 * record of the answering device. Where a command has several answer forms, the selector in byte 0
 * or the number of data bytes decides the place. The parsers are local and reach a parser set only
 * through the table at the end.
 */
#include "fieldlink/ConverterBlockResponses.h"

#include "fieldlink/ConverterBlockOffsets.h"
#include "fieldlink/MakerAnswerHelpers.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace maker;
namespace rec = MakerRecordOffset;
namespace info = ModbusInfoOffset;
namespace blk = ModbusDevInfoOffset;

namespace {

constexpr RspCodeList kFive{kFiveCodes};

BYTE textOnlyFive(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kFive);
    return 0;
}

// The selector map of command 136. The converter blocks are one set for the whole loop, so the
// answer is placed whichever device sent it.
BYTE rsp136(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data || count < 2)
        return 0;
    // For the lower selectors the remainder after subtracting the base picks the device block:
    // selector 7 writes offset 2 of block 1. Selectors 28 to 35 index bytes of the info block
    // instead, so 30 goes to byte 21. Selectors without a branch, such as 27, 36 to 39 and 47,
    // store nothing.
    const BYTE s = data[0];
    const BYTE v = data[1];
    ModbusHartInfo& in = ctx.ConverterInfo();
    if (s < 6)
        ctx.ConverterDevInfo(s).setU8(blk::SelectorByte0, v);
    else if (s < 12)
        ctx.ConverterDevInfo(s - 6).setU8(blk::SelectorByte6, v);
    else if (s < 18)
        ctx.ConverterDevInfo(s - 12).setU8(blk::SelectorByte12, v);
    else if (s < 24)
        ctx.ConverterDevInfo(s - 18).setU8(blk::SelectorByte18, v);
    else if (s == 24 || s == 25)
        in.setU8(info::Selector24 + (s - 24), v);
    else if (s == 26)
        in.setU8(info::Selector26, v);
    else if (s >= 28 && s <= 35)
        in.setU8(info::Selector28 + (s - 28), v);
    else if (s >= 40 && s <= 45)
        ctx.ConverterDevInfo(s - 40).setU8(blk::SelectorByte40, v % 3);
    else if (s == 46)
        in.setU8(info::Selector46, v);
    else if (s == 48 || s == 50)
        in.setU8(info::Selector48, v);
    else if (s == 49)
        in.setU8(info::Selector49, v);
    return 0;
}

// 138 and 225.
BYTE rsp138(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    // Two bytes are a setting for the device record, so this test must come before ShortValue,
    // which would otherwise claim that length.
    if (count == 2)
        ctx.Record(i).setU8(rec::Setting138, data[1]);
    else if (const auto v = ShortValue(data, count))
        ctx.ConverterInfo().setU32(info::ShortValue, *v);
    return 0;
}

// 139 and 226.
BYTE rsp139(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    // Ten bytes hold the setting in byte 1 and two 32-bit values from bytes 2 and 6; byte 0 is not
    // stored.
    if (count == 10) {
        HartDevTable& r = ctx.Record(i);
        r.setU8(rec::Setting139, data[1]);
        r.setU32(rec::Value139A, WireU32(data + 2));
        r.setU32(rec::Value139B, WireU32(data + 6));
    } else if (const auto v = ShortValue(data, count)) {
        ctx.ConverterInfo().setU32(info::ShortValue, *v);
    }
    return 0;
}

BYTE rsp143(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The record is only a condition here: the value goes to the converter block, but not for a
    // device without a record. Bytes 01 02 give 258.
    if (!AcceptRspCode(ctx, kTwoCodes) || !data || count < 2 || !Found(ctx.SelectRecord()))
        return 0;
    ctx.ConverterInfo().setU32(info::WordValue, WireU16(data));
    return 0;
}

constexpr CommandParser kParsers[] = {
    {131, &textOnlyFive}, {133, &textOnlyFive}, {136, &rsp136}, {138, &rsp138},
    {139, &rsp139},       {143, &rsp143},       {225, &rsp138}, {226, &rsp139},
};

} // namespace

void EnterConverterBlockResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands)
{
    EnterFromTable(set, kParsers, commands);
}
