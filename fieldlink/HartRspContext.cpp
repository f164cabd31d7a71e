/*
 * Decides whether an answer may be stored and in which record: the response code is tested first,
 * then the data, and only then is the candidate record's address compared. The check functions all
 * run through CheckRspCodeAndCount, so this order holds for each of them. A selection writes the
 * frame's index even when nothing matched, whereas an earlier failure leaves it untouched.
 */
#include "fieldlink/HartRspContext.h"

#include "fieldlink/ErrCodeText.h"

BYTE HartRspContext::SelectRecord()
{
    BYTE selected = kHartDevTableCount;
    if (currentIndex_ < kHartDevTableCount) {
        const HartDevTable& r = records_[currentIndex_];
        // The mask drops the top two bits, so 0xA6 and 0x26 both compare as 0x26.
        bool match = (r.u8(DevTableOffset::LongAddress) & 0x3F) == (frame_.longAddress[0] & 0x3F);
        for (std::size_t i = 1; i < DevTableOffset::LongAddressSize && match; ++i)
            match = r.u8(DevTableOffset::LongAddress + i) == frame_.longAddress[i];
        if (match)
            selected = currentIndex_;
    }
    SetFrameIndex(selected);
    return selected;
}

namespace {

// Sets the text of a response code that ends every parser using the pre-checks.
bool setsErrorText(HartRspContext& ctx)
{
    switch (ctx.RspCode()) {
    case 2:
        ctx.SetRspText(ErrCodeId::InvalidSelection);
        return true;
    case 5:
        ctx.SetRspText(ErrCodeId::TooFewDataBytes);
        return true;
    case 6:
        ctx.SetRspText(ErrCodeId::DeviceSpecificError);
        return true;
    case 7:
        ctx.SetRspText(ErrCodeId::WriteProtected);
        return true;
    case 16:
        ctx.SetRspText(ErrCodeId::AccessRestricted);
        return true;
    default:
        return false;
    }
}

} // namespace

bool CheckRspCodeAndCount(HartRspContext& ctx, BYTE& index, const BYTE* data, BYTE count, BYTE expected)
{
    index = 255;
    if (setsErrorText(ctx))
        return false;
    if (!data || (expected != 0 && expected != count))
        return false;
    index = ctx.SelectRecord();
    return index < kHartDevTableCount;
}

bool CheckRspCode(HartRspContext& ctx, BYTE& index, const BYTE* data)
{
    return CheckRspCodeAndCount(ctx, index, data, 0, 0);
}

BYTE CheckRspCodeIndex(HartRspContext& ctx, const BYTE* data)
{
    BYTE index = 255;
    // The result can be ignored because index already tells the outcome: 255 or 64 on failure,
    // both returned as 64.
    CheckRspCodeAndCount(ctx, index, data, 0, 0);
    return index < kHartDevTableCount ? index : static_cast<BYTE>(kHartDevTableCount);
}
