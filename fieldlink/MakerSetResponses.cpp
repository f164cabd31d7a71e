#include "fieldlink/MakerSetResponses.h"

#include "fieldlink/MakerAnswerHelpers.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace maker;
namespace rec = MakerRecordOffset;

namespace {

template <const RspCodeList* Codes>
BYTE textOnly(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, *Codes);
    return 0;
}

constexpr RspCodeList kFive{kFiveCodes};
constexpr RspCodeList kTwo{kTwoCodes};

// The record of the answer after the code test, or 64.
BYTE recordAfter(HartRspContext& ctx, RspCodeList codes, const BYTE* data)
{
    if (!AcceptRspCode(ctx, codes) || !data)
        return kNoRecord;
    return ctx.SelectRecord();
}

BYTE rsp191(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordAfter(ctx, kFiveCodes, data);
    if (Found(i) && count >= 1)
        ctx.Record(i).setU8(rec::Byte191, data[0]);
    return 0;
}

BYTE rsp200(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwoCodes) || !data || count != 5)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!Found(i))
        return 0;
    ctx.Record(i).setU8(rec::DisplayType, data[0]);
    ctx.Record(i).setF32(rec::SmallSignalCut, WireF32(data + 1));
    return 0;
}

// Where a table sub-code of command 201 goes, and how many bytes it carries.
struct TableSlot {
    std::size_t offset = 0;
    std::size_t size = 0;
};

TableSlot tableSlot(BYTE subCode)
{
    if (subCode >= 1 && subCode <= 11)
        return {rec::Table201 + 24 * (subCode - 1), 24};
    if (subCode >= 12 && subCode <= 15)
        return {rec::Table201Short + 16 * (subCode - 12), 16};
    if (subCode == 16)
        return {rec::Table201Last, 24};
    return {};
}

// Each sub-code is stored only when the answer holds all of its bytes: a short answer must not
// hand on what an earlier frame left in the receive buffer.
BYTE rsp201(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordAfter(ctx, kTwoCodes, data);
    if (!Found(i) || count < 1)
        return 0;
    HartDevTable& r = ctx.Record(i);
    const BYTE subCode = data[0];
    if (const TableSlot slot = tableSlot(subCode); slot.size != 0) {
        if (Holds(count, 1, slot.size))
            r.put(slot.offset, data + 1, slot.size);
    } else if (subCode == 17) {
        if (Holds(count, 1, 9)) {
            r.setU8(rec::Setting201A, data[1]);
            r.setU8(rec::Setting201B, data[2]);
            r.setU8(rec::DisplayType, data[3]);
            r.setU8(rec::Setting201C, data[4]);
            r.setU8(rec::LocalOperationType, data[5]);
            r.setF32(rec::SmallSignalCut, WireF32(data + 6));
        }
    } else if (subCode == 19) {
        if (Holds(count, 1, 1))
            r.setU8(rec::Language, data[1]);
    }
    return 0;
}

// The read sub-codes of command 211, each with the one count its answer has. The join key is a
// secret: the record does not keep it (the wireless page takes it from its own answer).
struct WirelessField {
    BYTE subCode;
    BYTE count;
    std::size_t offset;
    bool kept = true;
};

constexpr WirelessField kWirelessFields[] = {
    {0, 3, rec::NetworkId},
    {2, 2, rec::BroadcastChannel},
    {4, 9, rec::WirelessLongAddress},
    {6, 17, rec::JoinKey, false},
    {8, 3, rec::UpdateTime},
};

BYTE rsp211(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFiveCodes) || !data || count < 1)
        return 0;
    for (const WirelessField& f : kWirelessFields) {
        if (f.subCode != data[0])
            continue;
        if (count != f.count)
            return 0;
        const BYTE i = ctx.SelectRecord();
        if (Found(i) && f.kept)
            ctx.Record(i).put(f.offset, data + 1, f.count - 1u);
        return 0;
    }
    return 0;
}

BYTE rsp213(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordAfter(ctx, kFiveCodes, data);
    if (!Found(i))
        return 0;
    if (Holds(count, 0, 4))
        ctx.Record(i).setU32(rec::ValueA, WireU32(data));
    if (Holds(count, 4, 4))
        ctx.Record(i).setU32(rec::ValueB, WireU32(data + 4));
    return 0;
}

// The identity again: these fields are also the ones command 0 fills.
BYTE rsp215(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordAfter(ctx, kFiveCodes, data);
    if (!Found(i))
        return 0;
    if (Holds(count, 0, 2))
        ctx.Record(i).setU16(DevTableOffset::ManufacturerId16, WireU16(data));
    if (Holds(count, 2, 2))
        ctx.Record(i).setU16(DevTableOffset::DeviceType16, WireU16(data + 2));
    return 0;
}

template <std::size_t Offset>
BYTE rspValueAfterSelector(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = recordAfter(ctx, kFiveCodes, data);
    if (Found(i) && Holds(count, 1, 4))
        ctx.Record(i).setU32(Offset, WireU32(data + 1));
    return 0;
}

constexpr CommandParser kParsers[] = {
    {189, &textOnly<&kFive>},
    {190, &textOnly<&kFive>},
    {191, &rsp191},
    {192, &textOnly<&kTwo>},
    {199, &textOnly<&kFive>},
    {200, &rsp200},
    {201, &rsp201},
    {202, &textOnly<&kFive>},
    {211, &rsp211},
    {213, &rsp213},
    {215, &rsp215},
    {216, &rspValueAfterSelector<rec::ValueA>},
    {217, &rspValueAfterSelector<rec::ValueB>},
};

} // namespace

void EnterMakerSetResponses(HartParserSetBuilder& set, std::initializer_list<WORD> commands)
{
    EnterFromTable(set, kParsers, commands);
}
