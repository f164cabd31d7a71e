#include "fieldlink/TemperatureSettingResponses.h"

#include "fieldlink/InstrumentRsp.h"
#include "fieldlink/TemperatureOffsets.h"

using namespace instrsp;
namespace ro = TempRecordOffset;

namespace {

constexpr FieldMove k139Ten[] = {{1, ro::PairSetting, Wire::Byte}, {2, ro::PairFirst, Wire::U32},
                                 {6, ro::PairSecond, Wire::U32}};
constexpr FieldMove k139Twelve[] = {{3, ro::PairSetting, Wire::Byte}, {4, ro::PairFirst, Wire::U32},
                                    {8, ro::PairSecond, Wire::U32}};
constexpr FieldMove k141[] = {{0, ro::Value141First, Wire::U32}, {4, ro::Value141Second, Wire::U32}};
constexpr FieldMove k153[] = {{0, ro::Setting153First, Wire::Byte}, {1, ro::Setting153Second, Wire::Byte}};
constexpr FieldMove k185[] = {{0, ro::Setting185, Wire::Byte}};
constexpr FieldMove k227[] = {{0, ro::Value227, Wire::U32}};
constexpr FieldMove k229[] = {{1, ro::Number229First, Wire::ByteU32}, {2, ro::Number229Second, Wire::ByteU32}};
constexpr FieldMove k229Second[] = {{1, ro::Number229First, Wire::ByteU32},
                                    {2, ro::Number229Second, Wire::ByteU32},
                                    {3, ro::Number229Third, Wire::ByteU32}};
constexpr FieldMove k234[] = {{1, ro::Setting1862, Wire::Byte}, {2, ro::Setting1538, Wire::Byte}};
constexpr FieldMove k235[] = {{2, ro::PairSetting, Wire::Byte}, {3, ro::PairFirst, Wire::U32},
                              {7, ro::PairSecond, Wire::U32}};

} // namespace

BYTE RspTemp139(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    const BYTE i = AcceptedRecord(ctx, data, count, kAnyCount);
    if (!Found(i))
        return 0;
    // The short forms carry a number of one to three bytes, most significant first, from data 2
    // on; it goes to the converter block, which is written only for a device that has a record.
    if (count >= 3 && count <= 5) {
        DWORD number = 0;
        for (BYTE k = 2; k < count; ++k)
            number = number << 8 | data[k];
        ctx.ConverterInfo().setU32(kModbusInfoNumber, number);
    } else if (count == 10) {
        Move(ctx.Record(i), 0, data, count, k139Ten);
    } else if (count == 12) {
        Move(ctx.Record(i), 0, data, count, k139Twelve);
    }
    return 0;
}

BYTE RspTemp141(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The device's own list names codes 6 and 16 only; the other refusals must not be stored as
    // good answers either, and the pre-check ends the parser for all of them.
    MoveIntoRecord(ctx, data, count, kAnyCount, k141);
    return 0;
}

BYTE RspTemp153(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 2, k153);
    return 0;
}

BYTE RspTemp185(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 1, k185);
    return 0;
}

BYTE RspTemp227(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 4, k227);
    return 0;
}

BYTE RspTemp229(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 3, k229);
    return 0;
}

BYTE RspTemp229Second(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 4, k229Second);
    return 0;
}

BYTE RspTemp234(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 3, k234);
    return 0;
}

BYTE RspTemp235(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, 11, k235);
    return 0;
}
