/*
 * Reads the answers of a pressure display into its device record. The parsers test the response
 * code first, then select the record and store fields from it, returning 0; command 201 with a
 * nonzero sub-code goes to the maker-set parser instead. Commands 203 and 204 fill the same three
 * settings, one at a time or all together, and share the mapping of the middle one.
 */
#include "fieldlink/PressureDisplayResponses.h"

#include "fieldlink/AnswerFields.h"
#include "fieldlink/LevelPressureCodes.h"
#include "fieldlink/LevelPressureOffsets.h"
#include "fieldlink/MakerSetResponses.h"

namespace off = PressureDisplayOffset;
using LevelPressureCodes::kFive;
using LevelPressureCodes::kTwo;

namespace {

// The maker set's command-201 parser, as the maker set enters it.
HartRspParser makerSettings201()
{
    // The maker parsers are reachable only through their enter function, so a scratch builder is
    // filled and searched once, on the first call, and the result kept.
    static const HartRspParser parser = [] {
        HartParserSetBuilder maker;
        EnterMakerSetResponses(maker, {201});
        const auto entered = maker.Take();
        const auto it = entered.find(201);
        return it == entered.end() ? HartRspParser{} : it->second;
    }();
    return parser;
}

// Returns false and leaves the record unchanged when the answer has no byte at that position.
bool storeMapped(AnswerFields& f, std::size_t from)
{
    if (!f.Has(from, 1))
        return false;
    f.Record().setU8(off::MappedSelection, DisplayMappedSelection(f.At(from)));
    return true;
}

} // namespace

// Turns the received code into the selection kept in the record. Every code other than 3 and 10
// becomes 0, so the received value cannot be recovered from the record.
BYTE DisplayMappedSelection(BYTE received)
{
    switch (received) {
    case 3:
        return 2;
    case 10:
        return 1;
    default:
        return 0;
    }
}

BYTE RspDisplayLogo138(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        f->AsReceived(off::Logo, 0, off::LogoSize);
    return 0;
}

BYTE RspDisplayDecimalDigits139(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwo))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        f->Byte(off::DecimalDigits, 1);
    return 0;
}

BYTE RspDisplaySettings201(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // Sub-codes 1 to 19 answer as on the maker's other instruments; the maker parser checks them.
    if (data && count >= 1 && data[0] != 0) {
        // Handed over before AcceptRspCode is called here, because the maker parser makes that
        // test itself.
        if (const HartRspParser maker = makerSettings201())
            return maker(ctx, data, count);
        return 0;
    }
    // Reached for sub-code 0 and also for null or empty data, so the response code is still
    // handled when there is nothing to store.
    if (!AcceptRspCode(ctx, kTwo))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Has(0, 1))
        return 0;
    // Sub-code 0 carries one byte at data 1 and two four-byte fields at data 2 and 6, ten bytes in
    // all with the sub-code.
    f->Byte(off::ReadBackByte, 1);
    f->AsReceived(off::ReadBackFirst, 2, 4);
    f->AsReceived(off::ReadBackSecond, 6, 4);
    return 0;
}

BYTE RspDisplaySetting203(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Has(0, 1))
        return 0;
    // Data 0 names the one setting that data 1 holds: the bytes 1, 10 store 1 as the mapped
    // selection. Other selectors store nothing.
    switch (f->At(0)) {
    case 0:
        f->Byte(off::SettingA, 1);
        break;
    case 1:
        storeMapped(*f, 1);
        break;
    case 2:
        f->Byte(off::SettingC, 1);
        break;
    default:
        break;
    }
    return 0;
}

BYTE RspDisplaySettings204(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    // There is no selector in this answer, so positions start at data 0: the bytes 5, 3, 7 store
    // 5, the mapped value 2, and 7.
    f->Byte(off::SettingA, 0);
    storeMapped(*f, 1);
    f->Byte(off::SettingC, 2);
    return 0;
}

BYTE RspDisplayCount207(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        f->Byte(off::Count, 0);
    return 0;
}

// 201 must be entered with the wrapper from this file, since the maker-set parser alone stores
// nothing for sub-code 0.
void EnterPressureDisplaySet(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    set.Enter(138, &RspDisplayLogo138);
    set.Enter(139, &RspDisplayDecimalDigits139);
    set.Enter(201, &RspDisplaySettings201);
    set.Enter(203, &RspDisplaySetting203);
    set.Enter(204, &RspDisplaySettings204);
    set.Enter(207, &RspDisplayCount207);
}
