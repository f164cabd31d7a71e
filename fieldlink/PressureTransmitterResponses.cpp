#include "fieldlink/PressureTransmitterResponses.h"

#include "fieldlink/AnswerFields.h"
#include "fieldlink/LevelPressureCodes.h"
#include "fieldlink/LevelPressureOffsets.h"
#include "fieldlink/PressureUserUnitResponses.h"

#include <algorithm>

namespace off = PressureOffset;
using LevelPressureCodes::kFive;

namespace {

constexpr BYTE kBlockACount = 11;

// The exact data count of each sub-command of 223.
enum : BYTE { kBlockB = 0, kBlockA = 1, kBlockC = 2 };
constexpr BYTE kSubCommandCounts[] = {18, 12, 21};

// Block A as command 222 carries it, from data position `from` on (223 sub-command 1 shifts it by
// the sub-command byte).
void storeBlockA(AnswerFields& f, std::size_t from)
{
    f.Byte(off::BlockA0, from);
    f.AsReceived(off::BlockABytes, from + 1, off::BlockABytesSize);
    f.Byte(off::BlockA2, from + 9);
    f.Byte(off::BlockA1, from + 10);
}

void storeValues(AnswerFields& f, std::size_t offset, std::size_t n, std::size_t from)
{
    for (std::size_t k = 0; k < n; ++k)
        f.HostOrder32(offset + 4 * k, from + 4 * k);
}

// The record of an answer whose count must be exactly `expected`, after the code check.
std::optional<AnswerFields> exactAnswer(HartRspContext& ctx, const BYTE* data, BYTE count, BYTE expected)
{
    if (!AcceptRspCode(ctx, kFive) || count != expected)
        return std::nullopt;
    return AnswerFields::Select(ctx, data, count);
}

} // namespace

BYTE RspPressureText128(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Has(1, off::TextSize))
        return 0;
    // Data 0 is not kept; the text is always terminated.
    f->AsReceived(off::Text, 1, off::TextSize);
    f->Record().setU8(off::Text + off::TextSize, 0);
    return 0;
}

BYTE RspPressurePointCount(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Has(0, 1))
        return 0;
    // The page enables this many of its 16 point rows.
    const DWORD points = std::min<DWORD>(f->At(0), off::TablePoints);
    f->Record().setU32(off::PointCount, points);
    return 0;
}

BYTE RspPressureValues(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        storeValues(*f, off::Values, off::ValueCount, 0);
    return 0;
}

BYTE RspPressureSlots(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    // Only the low byte of each slot: the upper three keep what they held.
    for (std::size_t k = 0; k < off::SlotCount; ++k)
        f->Byte(off::Slots + 4 * k, k);
    return 0;
}

BYTE RspPressureBlockA222(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (auto f = exactAnswer(ctx, data, count, kBlockACount))
        storeBlockA(*f, 0);
    return 0;
}

BYTE RspPressureBlocks223(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // Without a sub-command there is nothing to store; a refusal still gets its text.
    if (!data || count == 0) {
        AcceptRspCode(ctx, kFive);
        return 0;
    }
    const BYTE subCommand = data[0];
    // An unknown sub-command ends the parser before the code is looked at.
    if (subCommand > kBlockC)
        return 0;
    auto f = exactAnswer(ctx, data, count, kSubCommandCounts[subCommand]);
    if (!f)
        return 0;
    switch (subCommand) {
    case kBlockB:
        f->Byte(off::BlockB0, 1);
        storeValues(*f, off::BlockBValues, off::BlockBValueCount, 2);
        break;
    case kBlockA:
        storeBlockA(*f, 1);
        break;
    case kBlockC:
        storeValues(*f, off::BlockCValues, off::BlockCValueCount, 1);
        break;
    default:
        break;
    }
    return 0;
}

void EnterPressureTransmitterSet(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterPressureUserUnitParsers(set);
    set.Enter(128, &RspPressureText128);
    set.Enter({136, 137}, &RspPressurePointCount);
    set.Enter({138, 140}, &RspPressureValues);
    set.Enter({139, 141}, &RspPressureSlots);
    set.Enter(222, &RspPressureBlockA222);
    set.Enter(223, &RspPressureBlocks223);
}
