/*
 * Gates an answer before its bytes reach a device record: the response code is judged first, then
 * data and count, and only then is the record looked up and filled by the caller's list of moves.
 */
#include "fieldlink/InstrumentRsp.h"

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartRspCodes.h"

namespace instrsp {

namespace {

constexpr RspCodeText kPreCheckCodes[] = {{2, ErrCodeId::InvalidSelection},
                                          {5, ErrCodeId::TooFewDataBytes},
                                          {6, ErrCodeId::DeviceSpecificError},
                                          {7, ErrCodeId::WriteProtected},
                                          {16, ErrCodeId::AccessRestricted}};

} // namespace

BYTE AcceptedRecord(HartRspContext& ctx, const BYTE* data, BYTE count, int expected)
{
    constexpr BYTE none = kHartDevTableCount;
    if (!AcceptRspCode(ctx, kPreCheckCodes))
        return none;
    if (!data || (expected != kAnyCount && expected != count))
        return none;
    return ctx.SelectRecord();
}

DWORD WireU32(const BYTE* p)
{
    // Each byte is widened before the shift, since a promoted int could not hold a top byte of
    // 0x80 or more moved up 24 bits; 01 02 03 04 gives 0x01020304.
    return DWORD{p[0]} << 24 | DWORD{p[1]} << 16 | DWORD{p[2]} << 8 | DWORD{p[3]};
}

BYTE MoveIntoRecord(HartRspContext& ctx, const BYTE* data, BYTE count, int expected,
                    std::span<const FieldMove> moves)
{
    const BYTE i = AcceptedRecord(ctx, data, count, expected);
    if (Found(i))
        Move(ctx.Record(i), 0, data, count, moves);
    return i;
}

} // namespace instrsp
