/*
 * Parses the level meters' answers into fixed offsets of the sender's record. The parsers that
 * store data go the same way: the response code is tested against a list, AnswerFields::Select
 * finds the record, and fields are copied either as received or in host order, so a reader of the
 * record must know which. The two set functions at the end bind the parsers to command numbers,
 * and 201 has a different parser in each.
 */
#include "fieldlink/LevelMeterResponses.h"

#include "fieldlink/AnswerFields.h"
#include "fieldlink/ErrCodeText.h"
#include "fieldlink/LevelPressureCodes.h"
#include "fieldlink/LevelPressureOffsets.h"

namespace off = LevelMeterOffset;
using LevelPressureCodes::kFive;
using LevelPressureCodes::kTwo;

namespace {

constexpr BYTE kProductTypeMarker = 0xF9;
constexpr BYTE kProductBlockCount = 13;
constexpr BYTE kProductTypeCount = 3;

// Command 184 names only these two codes; any other refusal still ends it (AcceptRspCode).
constexpr RspCodeText kCalibrationCodes[] = {{5, ErrCodeId::TooFewDataBytes}, {7, ErrCodeId::WriteProtected}};

} // namespace

BYTE RspLevelCalibration184(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kCalibrationCodes))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    // Data 1 is the point: 0 sends data 3 to 6 to SensorOriginal0 at 1512, any other value sends
    // them to SensorOriginal1 at 1516.
    f->Byte(off::CalibrationHead, 0);
    f->Byte(off::CalibrationPoint, 1);
    f->AsReceived(off::CalibrationRaw, 2, 2);
    // Data 3 lands twice: as the second raw byte and as the first byte of the point's value.
    if (f->Has(1, 1))
        f->AsReceived(f->At(1) == 0 ? off::SensorOriginal0 : off::SensorOriginal1, 3, 4);
    return 0;
}

BYTE RspProductTypeOrBlock188(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (count != kProductBlockCount && count != kProductTypeCount)
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    // Data 0 of the long form is not kept. A short answer without the marker stores nothing; At(0)
    // needs no Has test because the count is already known to be 3.
    if (count == kProductBlockCount)
        f->AsReceived(off::ProductBlock, 1, off::ProductBlockSize);
    else if (f->At(0) == kProductTypeMarker)
        f->HostOrder16(DevTableOffset::ProductType, 1);
    return 0;
}

BYTE RspLevelSettings201(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwo))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Has(0, 1))
        return 0;
    // The table fills 1504 to 1519 and so covers SensorOriginal0 and SensorOriginal1, which 184
    // writes: data 9 to 12 land at 1512 and data 13 to 16 at 1516. The later answer wins.
    switch (f->At(0)) {
    case 1:
        f->AsReceived(off::CalibrationTable, 1, off::CalibrationTableSize);
        break;
    case 2:
        f->Byte(off::SelectedEntry, 1);
        break;
    default:
        break;
    }
    return 0;
}

BYTE RspLevelLimits202(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    f->AsReceived(off::HighValue, 0, 4);
    f->AsReceived(off::LowValue, 4, 4);
    return 0;
}

BYTE RspLevelLimit203(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Byte(off::LimitSelector, 0))
        return 0;
    // Selector 0 is the low value and 1 the high, though 202 carries the high one first. Another
    // selector is kept in LimitSelector but stores no value.
    if (f->At(0) == 0)
        f->AsReceived(off::LowValue, 1, 4);
    else if (f->At(0) == 1)
        f->AsReceived(off::HighValue, 1, 4);
    return 0;
}

BYTE RspLevelPeriod206(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        f->AsReceived(off::Period, 0, 2);
    return 0;
}

BYTE RspLevelText208(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kFive);
    return 0;
}

BYTE RspDisplaySettingsE0D1_201(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTwo))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f || !f->Has(0, 1) || f->At(0) != 1)
        return 0;
    // Data 1 and 2 are not kept.
    f->Byte(off::DisplayType, 3);
    f->Byte(off::LocalOperation, 4);
    // This value is turned to host order, unlike the four-byte limits of 202 and 203, which stay
    // as received.
    f->HostOrder32(off::SmallSignalCut, 5);
    return 0;
}

void EnterLevelMeterE0D3Set(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    set.Enter(184, &RspLevelCalibration184);
    set.Enter(188, &RspProductTypeOrBlock188);
    set.Enter(201, &RspLevelSettings201);
    set.Enter(202, &RspLevelLimits202);
    set.Enter(203, &RspLevelLimit203);
    set.Enter({206, 207}, &RspLevelPeriod206);
    set.Enter(208, &RspLevelText208);
}

void EnterLevelMeterE0D1Set(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    set.Enter(201, &RspDisplaySettingsE0D1_201);
}
