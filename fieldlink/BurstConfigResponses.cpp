/*
 * Stores the answers to the burst commands in the device record through tables. Each table row
 * pairs a position in the answer's data with an offset in the record and a wire form, and the
 * parser passes its table to MoveIntoRecord. The parsers return 0 whatever was stored, so the
 * result does not tell whether a field arrived.
 */
#include "fieldlink/BurstConfigResponses.h"

#include "fieldlink/BurstConfigOffsets.h"
#include "fieldlink/InstrumentRsp.h"

using namespace instrsp;
namespace bo = BurstConfigOffset;
namespace off = DevTableOffset;

namespace {

// The answers have no fixed count; a field is stored only when the answer holds it whole. The
// trigger level stays in wire order, as the pages read it so.
constexpr BYTE kSlots = bo::SlotCount;
constexpr FieldMove k103[] = {{0, off::BurstMessageIndex, Wire::Byte}, {1, bo::UpdatePeriod, Wire::U32}};
// Byte 0 has no row and is not stored. The record keeps the level before the units, the reverse of
// the answer, so one block copy could not replace these rows.
constexpr FieldMove k104[] = {{1, bo::TriggerMode, Wire::Byte},
                              {2, bo::TriggerClassification, Wire::Byte},
                              {3, bo::TriggerUnits, Wire::Byte},
                              {4, bo::TriggerLevel, Wire::Raw, 4}};
// Data bytes 1, 11 and 18 to 21 have no row. The trigger level ends at byte 28, so 29 data bytes
// fill every field.
constexpr FieldMove k105[] = {{0, off::BurstModeControl, Wire::Byte},
                              {2, bo::SlotVariables, Wire::Raw, kSlots},
                              {10, off::BurstMessageIndex, Wire::Byte},
                              {12, off::BurstCommand, Wire::U16},
                              {14, bo::UpdatePeriod, Wire::U32},
                              {22, bo::TriggerMode, Wire::Byte},
                              {23, bo::TriggerClassification, Wire::Byte},
                              {24, bo::TriggerUnits, Wire::Byte},
                              {25, bo::TriggerLevel, Wire::Raw, 4}};
constexpr FieldMove k107[] = {{0, bo::SlotVariables, Wire::Raw, kSlots}};
constexpr FieldMove k774[] = {{2, bo::Expanded774, Wire::Raw, 2}};

} // namespace

BYTE RspWriteBurstPeriod(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k103);
    return 0;
}

BYTE RspWriteBurstTrigger(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k104);
    return 0;
}

BYTE RspReadBurstConfiguration(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k105);
    return 0;
}

BYTE RspWriteBurstVariables(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k107);
    return 0;
}

BYTE RspBurstExpanded774(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    MoveIntoRecord(ctx, data, count, kAnyCount, k774);
    return 0;
}
