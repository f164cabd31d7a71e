#include "fieldlink/PressureUserUnitResponses.h"

#include "fieldlink/AnswerFields.h"
#include "fieldlink/LevelPressureCodes.h"
#include "fieldlink/LevelPressureOffsets.h"

namespace off = PressureOffset;
using LevelPressureCodes::kFive;

namespace {

enum : BYTE { kXColumn = 0, kYColumn = 1 };

// The seven fields of the command-131 answer, from data position `from` on (132 carries them one
// position later, after the command-130 byte).
void storeSetup(AnswerFields& f, std::size_t from)
{
    f.Byte(off::UserUnitA, from);
    f.Byte(off::UserUnitB, from + 1);
    f.AsReceived(off::UserUnitRaw, from + 2, 4);
    f.Byte(off::UserUnitC, from + 6);
    f.HostOrder32(off::UserUnitFirst, from + 7);
    f.HostOrder32(off::UserUnitSecond, from + 11);
}

} // namespace

BYTE RspUserUnit130(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        f->Byte(off::UserUnit, 0);
    return 0;
}

BYTE RspUserUnitSetup131(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        storeSetup(*f, 0);
    return 0;
}

BYTE RspUserUnitAll132(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    f->Byte(off::UserUnit, 0);
    storeSetup(*f, 1);
    return 0;
}

BYTE RspUserValue133(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        f->HostOrder32(off::UserValue, 0);
    return 0;
}

BYTE RspXyTablePoint(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Has(0, 6))
        return 0;
    const BYTE column = f->At(0);
    const BYTE point = f->At(1);
    // The index comes from the device: a point outside the 16 rows is dropped, so it can never
    // write past its column into the rest of the record.
    if (point >= off::TablePoints)
        return 0;
    if (column == kXColumn)
        f->HostOrder32(off::XColumn + 4 * std::size_t{point}, 2);
    else if (column == kYColumn)
        f->HostOrder32(off::YColumn + 4 * std::size_t{point}, 2);
    return 0;
}

void EnterPressureUserUnitParsers(HartParserSetBuilder& set)
{
    set.Enter(130, &RspUserUnit130);
    set.Enter(131, &RspUserUnitSetup131);
    set.Enter(132, &RspUserUnitAll132);
    set.Enter(133, &RspUserValue133);
    set.Enter({134, 135}, &RspXyTablePoint);
}
