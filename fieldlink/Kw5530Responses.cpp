/*
 * Reads the answers to commands 132 to 155 for one device family. Most values end in the converter
 * blocks, one information block and six device variable blocks, while a few go into the sender's
 * device record. The usual path is a code test, a length test, a record lookup and then the store;
 * where the store goes to a converter block, the lookup serves only as a gate. Each parser returns
 * 0 whether or not it stored anything. EnterKw5530Responses picks the parser that serves each
 * command.
 */
#include "fieldlink/Kw5530Responses.h"

#include "fieldlink/ConverterBlockOffsets.h"
#include "fieldlink/MakerAnswerHelpers.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace maker;
namespace rec = MakerRecordOffset;
namespace info = ModbusInfoOffset;
namespace blk = ModbusDevInfoOffset;

namespace {

constexpr BYTE kInfoSelector = 6; // 132, 133: data 0 of 6 names the information block
constexpr RspCodeList kFive{kFiveCodes};

BYTE textOnlyFive(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kFive);
    return 0;
}

// The record of an answer with the expected count after the code test, else 64.
BYTE recordFor(HartRspContext& ctx, RspCodeList codes, const BYTE* data, BYTE count, BYTE expected)
{
    // The code test comes first so that a refusal can set its text even when the data is missing
    // or of the wrong length.
    if (!AcceptRspCode(ctx, codes) || !data || count != expected)
        return kNoRecord;
    return ctx.SelectRecord();
}

// 132 and 133: data 0 of 6 goes to the information block; 132 puts 0 to 5 into that device
// variable block. Data 0 of 7 or more names no block and is dropped.
template <bool ToDeviceBlocks>
BYTE rspBlockValue(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!Found(recordFor(ctx, kBusyCodes, data, count, 5)))
        return 0;
    const DWORD v = WireU32(data + 1);
    // Value148 is also written by rsp148, so it holds whichever answer came last. With
    // ToDeviceBlocks false, as for 133, selectors 0 to 5 are dropped.
    if (data[0] == kInfoSelector)
        ctx.ConverterInfo().setU32(info::Value148, v);
    else if (ToDeviceBlocks && data[0] < kInfoSelector)
        ctx.ConverterDevInfo(data[0]).setU32(blk::Value132, v);
    return 0;
}

// The values arrive as the device holds them (no increment, unlike the default set).
BYTE rsp134(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data)
        return 0;
    // Three bytes are a selector and a 16-bit value, stored without a record lookup. Selectors 0
    // to 17 run in groups of six, the group choosing the field and the remainder the block: 8 goes
    // to SelectorWord6 of block 2. Above 20 nothing is stored.
    if (count == 3) {
        const BYTE s = data[0];
        const DWORD v = WireU16(data + 1);
        if (s < 6)
            ctx.ConverterDevInfo(s).setU32(blk::SelectorWord0, v);
        else if (s < 12)
            ctx.ConverterDevInfo(s - 6).setU32(blk::SelectorWord6, v);
        else if (s < 18)
            ctx.ConverterDevInfo(s - 12).setU32(blk::SelectorWord12, v);
        else if (s == 18)
            ctx.ConverterInfo().setU32(info::Selector18, v);
        else if (s == 19)
            ctx.ConverterInfo().setU32(info::Selector19, v);
        else if (s == 20)
            ctx.ConverterInfo().setU32(info::Selector20, v);
        return 0;
    }
    // Four or eight bytes are one or two floats for the sender's own record; with four, the second
    // sensor's value stays as it was.
    if (count != 4 && count != 8)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    r.setF32(DevTableOffset::SensorConfig1 + rec::SensorFloat12, WireF32(data));
    if (count == 8)
        r.setF32(DevTableOffset::SensorConfig2 + rec::SensorFloat12, WireF32(data + 4));
    return 0;
}

BYTE rsp135(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // Selector 20 fills the same field as selector 20 of 134; other selectors are dropped.
    if (Found(recordFor(ctx, kFiveCodes, data, count, 3)) && data[0] == 20)
        ctx.ConverterInfo().setU32(info::Selector20, WireU16(data + 1));
    return 0;
}

// Selectors 48 to 54, which 136 and 137 of type 0xE6A3 place alike.
bool storeDisplaySelector(ModbusHartInfo& in, BYTE s, BYTE v)
{
    // 50 to 53 index consecutive bytes, so 52 lands at Selector50 + 2. 54 writes Setting148, which
    // rsp148 also sets. A false result tells rsp136 to try its own selectors.
    if (s == 48)
        in.setU8(info::Selector48, v);
    else if (s == 49)
        in.setU8(info::Selector49, v);
    else if (s >= 50 && s <= 53)
        in.setU8(info::Selector50 + (s - 50), v);
    else if (s == 54)
        in.setU8(info::Setting148, v);
    else
        return false;
    return true;
}

BYTE rsp136(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!Found(recordFor(ctx, kTooFewOnly, data, count, 2)))
        return 0;
    const BYTE s = data[0];
    const BYTE v = data[1];
    ModbusHartInfo& in = ctx.ConverterInfo();
    if (storeDisplaySelector(in, s, v))
        return 0;
    // Four groups of six, as in 134 but for bytes, so 20 goes to SelectorByte18 of block 2. 27, 36
    // to 39, 47 and anything above 54 match no branch and are dropped. For 40 to 45 the value is
    // reduced to 0 to 2, so 5 is stored as 2.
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
    return 0;
}

BYTE rsp137(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (Found(recordFor(ctx, kBusyCodes, data, count, 2)))
        storeDisplaySelector(ctx.ConverterInfo(), data[0], data[1]);
    return 0;
}

// 138 and 139 clear the value when the answer has no value of the short forms.
void storeShortValue(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    ctx.ConverterInfo().setU32(info::ShortValue, ShortValue(data, count).value_or(0));
}

BYTE rsp138(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // Unlike 139, which fills the same ShortValue, this one needs a record for the sender.
    if (AcceptRspCode(ctx, kFiveCodes) && data && Found(ctx.SelectRecord()))
        storeShortValue(ctx, data, count);
    return 0;
}

// The converter block is one for the loop: the answer is placed whichever device sent it.
BYTE rsp139(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (AcceptRspCode(ctx, kFiveCodes) && data)
        storeShortValue(ctx, data, count);
    return 0;
}

BYTE rsp141(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (AcceptRspCode(ctx, kFiveCodes) && data && Holds(count, 0, 4) && Found(ctx.SelectRecord()))
        ctx.ConverterInfo().put(info::RawValue, data, 4);
    return 0;
}

BYTE rsp143(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data || !Holds(count, 0, 2) || !Found(ctx.SelectRecord()))
        return 0;
    // The same two bytes are kept twice, as a number in host order and as received. RawValue is
    // shared with 141, and the last two of its four bytes are not touched here.
    ctx.ConverterInfo().setU32(info::WordValue, WireU16(data));
    ctx.ConverterInfo().put(info::RawValue, data, 2);
    return 0;
}

// 146 and 147, five-byte form: a setting byte and a 32-bit value.
template <const RspCodeList* Codes>
BYTE rspSetting146Long(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!Found(recordFor(ctx, *Codes, data, count, 5)))
        return 0;
    ctx.ConverterInfo().setU8(info::Setting146, data[0]);
    ctx.ConverterInfo().setU32(info::Value146, WireU32(data + 1));
    return 0;
}

// 146 and 147, three-byte form: a setting byte and a 16-bit value.
template <const RspCodeList* Codes>
BYTE rspSetting146Short(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!Found(recordFor(ctx, *Codes, data, count, 3)))
        return 0;
    ctx.ConverterInfo().setU8(info::Setting146, data[0]);
    ctx.ConverterInfo().setU16(info::Word146, WireU16(data + 1));
    return 0;
}

BYTE rsp148(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!Found(recordFor(ctx, kBusyCodes, data, count, 5)))
        return 0;
    ctx.ConverterInfo().setU8(info::Setting148, data[0]);
    ctx.ConverterInfo().setU32(info::Value148, WireU32(data + 1));
    return 0;
}

BYTE rsp149E6ee(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (AcceptRspCode(ctx, kTwoCodes) && data && Holds(count, 0, 4) && Found(ctx.SelectRecord()))
        ctx.ConverterInfo().setU32(info::ReversedValue, WireU32(data));
    return 0;
}

// 152 and 153: data 0 of 0 selects the second value.
template <const RspCodeList* Codes>
BYTE rspValuePair(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, *Codes, data, count, 5);
    // Any non-zero selector means ValueA. Data 00 00 00 01 02 stores 258 in ValueB.
    if (Found(i))
        ctx.Record(i).setU32(data[0] == 0 ? rec::ValueB : rec::ValueA, WireU32(data + 1));
    return 0;
}

BYTE rsp154(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, kFiveCodes, data, count, 5);
    // The limit keeps the store within three 4-byte slots: selector 2 writes at Values154 + 8, and
    // 3 or more is dropped.
    if (Found(i) && data[0] <= 2)
        ctx.Record(i).setU32(rec::Values154 + 4 * data[0], WireU32(data + 1));
    return 0;
}

// These lists are named objects because the parser templates take a code list by address, which
// lets one body serve two commands that differ only in their codes.
constexpr RspCodeList kNone{};
constexpr RspCodeList kBusy{kBusyCodes};
constexpr RspCodeList kFiveList{kFiveCodes};
constexpr RspCodeList kRange{kRangeCodes};

constexpr CommandParser kParsers[] = {
    {132, &rspBlockValue<true>},
    {133, &rspBlockValue<false>},
    {134, &rsp134},
    {135, &rsp135},
    {136, &rsp136},
    {137, &rsp137},
    {138, &rsp138},
    {139, &rsp139},
    {140, &textOnlyFive},
    {141, &rsp141},
    {142, &textOnlyFive},
    {143, &rsp143},
    {144, &textOnlyFive},
    {146, &rspSetting146Long<&kNone>},
    {147, &rspSetting146Long<&kBusy>},
    {148, &rsp148},
    {149, &rsp148},
    {150, &textOnlyFive},
    {151, &textOnlyFive},
    {152, &rspValuePair<&kFiveList>},
    {153, &rspValuePair<&kRange>},
    {154, &rsp154},
    {155, &rsp154},
};

// Each form takes only its own length, so entering the wrong one for a type would lose its answers
// rather than misread them.
constexpr CommandParser kThreeByte146[] = {
    {146, &rspSetting146Short<&kNone>},
    {147, &rspSetting146Short<&kBusy>},
};

constexpr CommandParser kE6ee149[] = {{149, &rsp149E6ee}};

} // namespace

void EnterKw5530Responses(HartParserSetBuilder& set, std::initializer_list<WORD> commands, Kw5530Forms forms)
{
    // The flags enter nothing by themselves; they only change the table used for a listed command.
    // With threeByte146 set, {146, 148} takes 146 from kThreeByte146 and 148 from kParsers.
    for (WORD command : commands) {
        if (forms.threeByte146 && (command == 146 || command == 147))
            EnterFromTable(set, kThreeByte146, {command});
        else if (forms.e6ee149 && command == 149)
            EnterFromTable(set, kE6ee149, {command});
        else
            EnterFromTable(set, kParsers, {command});
    }
}
