/*
 * Turns an answer's response code into a text id and a decision whether to go on. The parser's own
 * rows are tried before the shared refusal table, so a row can reword a refusal or let it pass as
 * a warning.
 */
#include "fieldlink/HartRspCodes.h"

#include "fieldlink/ErrCodeText.h"

DWORD RefusalTextId(BYTE code)
{
    switch (code) {
    case 2:
        return ErrCodeId::InvalidSelection;
    case 3:
        return ErrCodeId::ParameterTooLarge;
    case 4:
        return ErrCodeId::ParameterTooSmall;
    case 5:
        return ErrCodeId::TooFewDataBytes;
    case 6:
        return ErrCodeId::DeviceSpecificError;
    case 7:
        return ErrCodeId::WriteProtected;
    case 16:
        return ErrCodeId::AccessRestricted;
    case 32:
        return ErrCodeId::DeviceBusy;
    default:
        return 0;
    }
}

namespace {

const RspCodeText* findCode(RspCodeList own, BYTE code)
{
    for (const RspCodeText& row : own) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

} // namespace

bool AcceptRspCode(HartRspContext& ctx, RspCodeList own)
{
    const BYTE code = ctx.RspCode();
    if (const RspCodeText* row = findCode(own, code)) {
        ctx.SetRspText(row->textId);
        return row->warning;
    }
    // Zero means "no refusal": code 8 without a row of its own falls through to true and leaves
    // the text alone, while code 7 takes this branch and ends the parser.
    if (const DWORD refusal = RefusalTextId(code)) {
        ctx.SetRspText(refusal);
        return false;
    }
    return true;
}

void SetListedRspText(HartRspContext& ctx, RspCodeList own)
{
    if (const RspCodeText* row = findCode(own, ctx.RspCode()))
        ctx.SetRspText(row->textId);
}
