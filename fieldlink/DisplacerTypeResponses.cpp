#include "fieldlink/DisplacerTypeResponses.h"

#include "fieldlink/MakerAnswerHelpers.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace maker;
namespace rec = MakerRecordOffset;

namespace {

constexpr BYTE kSettings130 = 20;

// The record of an answer with the command's own data count, else 64. Every parser of this family
// knows only codes 6 and 16; any other refusal ends it as well.
BYTE recordFor(HartRspContext& ctx, const BYTE* data, BYTE count, BYTE expected)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data || count != expected)
        return kNoRecord;
    return ctx.SelectRecord();
}

void storeFloats(HartDevTable& r, std::size_t at, const BYTE* data, int n)
{
    for (int k = 0; k < n; ++k)
        r.setF32(at + 4 * k, WireF32(data + 4 * k));
}

BYTE rsp128(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 6);
    if (!Found(i) || data[0] > 8)
        return 0;
    ctx.Record(i).setU8(rec::ByteTable128 + data[0], data[1]);
    ctx.Record(i).setF32(rec::FloatTable128 + 4 * data[0], WireF32(data + 2));
    return 0;
}

// Settings 0 to 19: a setting 20 would land on the first temperature of compensation table 0.
BYTE rsp130(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 5);
    if (Found(i) && data[0] < kSettings130)
        ctx.Record(i).setF32(rec::FloatTable130 + 4 * data[0], WireF32(data + 1));
    return 0;
}

BYTE rsp132(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 2);
    if (Found(i) && data[0] <= 14)
        ctx.Record(i).setU8(rec::ByteTable132 + data[0], data[1]);
    return 0;
}

BYTE rsp134(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 20);
    if (!Found(i))
        return 0;
    std::size_t at = 0;
    switch (WireU32(data)) {
    case 0x03100030:
        at = rec::Memory03100030;
        break;
    case 0x03100040:
        at = rec::Memory03100040;
        break;
    case 0x03100050:
        at = rec::Memory03100050;
        break;
    case 0x03080060:
        at = rec::Memory03080060;
        break;
    default:
        return 0;
    }
    storeFloats(ctx.Record(i), at, data + 4, 4);
    return 0;
}

// The selector and its 16 bytes must all be there; a shorter answer would hand on bytes of an
// earlier frame.
BYTE rsp139(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data || count < 17)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i) || data[0] > 1)
        return 0;
    ctx.Record(i).put(data[0] == 0 ? rec::Block139Selector0 : rec::Block139Selector1, data + 1, 16);
    return 0;
}

BYTE rsp142(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 10);
    if (!Found(i) || data[0] > 2 || data[1] > 9)
        return 0;
    storeFloats(ctx.Record(i), rec::PairTable142 + 8 * (10 * data[0] + data[1]), data + 2, 2);
    return 0;
}

// The answer carries five values; the level pages read the last of them at 1220.
BYTE rsp144(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 21);
    if (Found(i) && data[0] == 0x0B)
        ctx.Record(i).setF32(rec::Float144, WireF32(data + 17));
    return 0;
}

BYTE rsp145(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 18);
    if (!Found(i) || data[0] > 4)
        return 0;
    ctx.Record(i).setU8(rec::ByteTable145 + data[0], data[1]);
    storeFloats(ctx.Record(i), rec::FloatTable145 + 16 * data[0], data + 2, 4);
    return 0;
}

BYTE rsp150(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 6);
    if (Found(i))
        ctx.Record(i).put(rec::Words150, data, 6);
    return 0;
}

BYTE rsp170(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 5);
    if (Found(i) && data[0] <= 3)
        ctx.Record(i).setF32(rec::FloatTable170 + 4 * data[0], WireF32(data + 1));
    return 0;
}

// A new device id: the following frames to this device carry it in their long address.
BYTE rsp172(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordFor(ctx, data, count, 5);
    if (Found(i) && data[0] == 0)
        ctx.Record(i).put(DevTableOffset::DeviceId, data + 1, 3);
    return 0;
}

constexpr CommandParser kParsers[] = {
    {128, &rsp128}, {130, &rsp130}, {132, &rsp132}, {134, &rsp134}, {139, &rsp139}, {142, &rsp142},
    {144, &rsp144}, {145, &rsp145}, {150, &rsp150}, {170, &rsp170}, {172, &rsp172},
};

} // namespace

void EnterDisplacerTypeResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands)
{
    EnterFromTable(set, kParsers, commands);
}
