/*
 * Parses the answers to the common-practice commands: it sets the response text from a list of
 * codes belonging to the command and, where the answer carries values, copies them into the record
 * of the device. The parsers that store data first ask AcceptRspCode and leave the record alone
 * when it says no; the others only set the text. The record comes from SelectRecord, whose index
 * must be tested before use. The parsers return 0 in every case, so a dropped answer shows only in
 * the unchanged record.
 */
#include "fieldlink/CommonPracticeResponses.h"

#include "fieldlink/AdditionalStatusNotice.h"
#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartRspCodes.h"
#include "fieldlink/HartWireData.h"

namespace off = DevTableOffset;
namespace id = ErrCodeId;

namespace {

constexpr std::size_t kAdditionalStatusSize = 25;
constexpr BYTE kProductTypeMarker = 0xF9;
constexpr std::size_t kModbusVariableAssignments = 1; // ModbusHartInfo bytes 1 to 4

constexpr RspCodeText kInvalidSelection{2, id::InvalidSelection};
constexpr RspCodeText kTooLarge{3, id::ParameterTooLarge};
constexpr RspCodeText kTooSmall{4, id::ParameterTooSmall};
constexpr RspCodeText kTooFewDataBytes{5, id::TooFewDataBytes};
constexpr RspCodeText kDeviceSpecific{6, id::DeviceSpecificError};
constexpr RspCodeText kWriteProtected{7, id::WriteProtected};
constexpr RspCodeText kAccessRestricted{16, id::AccessRestricted};

// The same number means different things from command to command, which is why each has its own
// list: code 9 is a lower range value too high for command 35, a process value too high for 36,
// and a wrong current mode for the trims.
constexpr RspCodeText kDampingCodes[] = {kTooLarge, kTooSmall, kTooFewDataBytes, kDeviceSpecific, kWriteProtected,
                                         {8, id::SetToNearest, true}, kAccessRestricted};
constexpr RspCodeText kRangeValueCodes[] = {
    kInvalidSelection, kTooFewDataBytes, kDeviceSpecific, kWriteProtected,
    {9, id::LowerRangeTooHigh}, {10, id::LowerRangeTooLow}, {11, id::UpperRangeTooHigh},
    {12, id::UpperRangeTooLow}, {13, id::RangeOutOfLimits}, {14, id::SpanTooSmall, true}, kAccessRestricted};
constexpr RspCodeText kUpperRangeCodes[] = {kDeviceSpecific, kWriteProtected, {9, id::ProcessTooHigh},
                                            {10, id::ProcessTooLow}, {14, id::SpanTooSmall}, kAccessRestricted};
// Differs from the upper range list only in the text of code 14.
constexpr RspCodeText kLowerRangeCodes[] = {kDeviceSpecific, kWriteProtected, {9, id::ProcessTooHigh},
                                            {10, id::ProcessTooLow}, {14, id::NewLowerRange}, kAccessRestricted};
constexpr RspCodeText kResetFlagCodes[] = {kDeviceSpecific, kWriteProtected, kAccessRestricted};
constexpr RspCodeText kPlainCodes[] = {kDeviceSpecific, kAccessRestricted};
constexpr RspCodeText kSelectionCodes[] = {kInvalidSelection, kTooFewDataBytes, kDeviceSpecific, kWriteProtected,
                                           kAccessRestricted};
constexpr RspCodeText kFixedCurrentCodes[] = {kTooLarge, kTooSmall, kTooFewDataBytes, kDeviceSpecific,
                                              kWriteProtected, {11, id::MultidropMode}, kAccessRestricted};
constexpr RspCodeText kPvZeroCodes[] = {kDeviceSpecific, kWriteProtected, {9, id::ProcessTooHigh},
                                        {10, id::ProcessTooLow}, kAccessRestricted};
constexpr RspCodeText kTrimCodes[] = {kTooLarge, kTooSmall, kTooFewDataBytes, kDeviceSpecific, kWriteProtected,
                                      {9, id::NotProperCurrentMode}, {11, id::MultidropMode}, kAccessRestricted};
constexpr RspCodeText kAdditionalStatusCodes[] = {kDeviceSpecific, {8, id::UpdateInProgress, true},
                                                  kAccessRestricted};
constexpr RspCodeText kSerialCodes[] = {kTooFewDataBytes, kDeviceSpecific, kWriteProtected, kAccessRestricted};

// The record of the answer when the count is the expected one, else 64.
BYTE recordFor(HartRspContext& ctx, const BYTE* data, BYTE count, BYTE expected)
{
    // The count must match exactly, so callers may read up to the expected number of bytes without
    // further checks. A longer answer is dropped as well: five bytes for command 34, which expects
    // four, store nothing. The value returned is one past the last record index, so found()
    // rejects it.
    if (!data || count != expected)
        return static_cast<BYTE>(kHartDevTableCount);
    return ctx.SelectRecord();
}

bool found(BYTE index)
{
    // Covers both failures at once: an answer that recordFor refused and a device for which
    // SelectRecord has no record.
    return index < kHartDevTableCount;
}

// The loop current a device reports after fixing or trimming it.
BYTE storeLoopCurrent(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // Four bytes are exactly one float, the current in the PV block; no unit comes with it.
    const BYTE i = recordFor(ctx, data, count, 4);
    if (found(i))
        ctx.Record(i).setF32(off::PvBlock + off::VarLoopCurrent, WireF32(data));
    return 0;
}

// Data bytes 0 to 3 go to the PV, SV, TV and QV blocks in that order, at the same offset inside
// each block. The caller must have made sure that four bytes are there.
void storeAssignments(HartDevTable& r, const BYTE* data)
{
    const std::size_t blocks[] = {off::PvBlock, off::SvBlock, off::TvBlock, off::QvBlock};
    for (std::size_t k = 0; k < 4; ++k)
        r.setU8(blocks[k] + off::VarDeviceVariable, data[k]);
}

} // namespace

// The damping stored is the one in the device's answer, not the one that was sent, so a value the
// device adjusted reaches the record as the device reports it.
BYTE RspWriteDamping(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kDampingCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 4);
    if (found(i))
        ctx.Record(i).setF32(off::PvDamping, WireF32(data));
    return 0;
}

BYTE RspWriteRangeValues(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kRangeValueCodes))
        return 0;
    // Nine bytes: the unit in byte 0, the upper range value in bytes 1 to 4 and the lower one in
    // bytes 5 to 8. The upper value comes first on the wire.
    const BYTE i = recordFor(ctx, data, count, 9);
    if (!found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    // The unit of the range values becomes the PV unit as well.
    r.setU8(off::PvBlock + off::VarUnit, data[0]);
    r.setU8(off::PvRangeUnit, data[0]);
    r.setF32(off::PvUpperRange, WireF32(data + 1));
    r.setF32(off::PvLowerRange, WireF32(data + 5));
    return 0;
}

BYTE RspSetUpperRangeValue(HartRspContext& ctx, const BYTE*, BYTE)
{
    // The data is ignored and no range value is stored, so the record keeps its earlier range
    // until another answer brings the new one. The same holds for the lower range value.
    SetListedRspText(ctx, kUpperRangeCodes);
    return 0;
}

BYTE RspSetLowerRangeValue(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kLowerRangeCodes);
    return 0;
}

BYTE RspResetConfigurationChanged(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kResetFlagCodes);
    return 0;
}

BYTE RspEepromControl(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kSelectionCodes);
    return 0;
}

BYTE RspFixedCurrentMode(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFixedCurrentCodes))
        return 0;
    return storeLoopCurrent(ctx, data, count);
}

BYTE RspSelfTestOrReset(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kPlainCodes);
    return 0;
}

BYTE RspSetPvZero(HartRspContext& ctx, const BYTE*, BYTE)
{
    SetListedRspText(ctx, kPvZeroCodes);
    return 0;
}

BYTE RspWritePvUnits(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kSelectionCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 1);
    if (!found(i))
        return 0;
    // The unit is kept in two places, as after command 35; both must be written together, or the
    // value and its range would show different units.
    ctx.Record(i).setU8(off::PvBlock + off::VarUnit, data[0]);
    ctx.Record(i).setU8(off::PvRangeUnit, data[0]);
    return 0;
}

BYTE RspTrimLoopCurrent(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTrimCodes))
        return 0;
    return storeLoopCurrent(ctx, data, count);
}

BYTE RspWriteTransferFunction(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kSelectionCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 1);
    if (found(i))
        ctx.Record(i).setU8(off::PvTransferFunction, data[0]);
    return 0;
}

BYTE RspReadAdditionalStatus(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kAdditionalStatusCodes))
        return 0;
    // Anything but exactly 25 bytes leaves the old status in place and sends no notice, so the
    // pane is not told of an incomplete answer.
    const BYTE i = recordFor(ctx, data, count, kAdditionalStatusSize);
    if (!found(i))
        return 0;
    ctx.Record(i).put(off::AdditionalStatus, data, kAdditionalStatusSize);
    // Told only once the status is in the record, since the pane reads it from a copy.
    NotifyAdditionalStatusStored();
    return 0;
}

BYTE RspWriteTransducerSerial(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kSerialCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 3);
    // The three bytes stay in wire order; they are not turned into a number.
    if (found(i))
        ctx.Record(i).put(off::TransducerSerial, data, 3);
    return 0;
}

BYTE RspReadVariableAssignments(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kPlainCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 4);
    if (!found(i))
        return 0;
    storeAssignments(ctx.Record(i), data);
    // The answer to the read command also fills bytes 1 to 4 of the converter block, which belongs
    // to the loop and not to one device. It is reached only when the device has a record.
    ctx.ConverterInfo().put(kModbusVariableAssignments, data, 4);
    return 0;
}

BYTE RspWriteVariableAssignments(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kPlainCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 4);
    if (found(i))
        storeAssignments(ctx.Record(i), data);
    return 0;
}

// The count is not fixed here. Three bytes store the command and the message index, two store the
// command alone, and a single byte stores nothing, because half a command number would be wrong.
// Bytes 00 03 give command 3.
BYTE RspWriteBurstCommand(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kSelectionCodes))
        return 0;
    if (!data)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!found(i))
        return 0;
    // Each field only when the answer carries it whole.
    if (Holds(count, 0, 2))
        ctx.Record(i).setU16(off::BurstCommand, WireU16(data));
    if (Holds(count, 2, 1))
        ctx.Record(i).setU8(off::BurstMessageIndex, data[2]);
    return 0;
}

BYTE RspBurstModeControl(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kSelectionCodes))
        return 0;
    if (!data)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!found(i))
        return 0;
    // A one-byte answer sets only the mode and leaves the message index as it was; a second byte
    // sets the index too.
    if (Holds(count, 0, 1))
        ctx.Record(i).setU8(off::BurstModeControl, data[0]);
    if (Holds(count, 1, 1))
        ctx.Record(i).setU8(off::BurstMessageIndex, data[1]);
    return 0;
}

BYTE RspReadProductType(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kSelectionCodes))
        return 0;
    const BYTE i = ctx.SelectRecord();
    // The marker in byte 0 must match, or the following bytes are not taken as a product type.
    // With F9 12 34 (hex) the number is 0x1234, so 0x34 lands in byte 2425 and 0x12 in the byte
    // after it.
    if (!found(i) || !data || count != 3 || data[0] != kProductTypeMarker)
        return 0;
    // Host order: byte 2425, which Device and the pages read as the product type, gets data byte 2.
    ctx.Record(i).setU16(off::ProductType, WireU16(data + 1));
    return 0;
}

void EnterCommonPracticeParsers(HartParserSetBuilder& set)
{
    // Only these entries tie a parser to its command, since no parser here looks at the command
    // number. Commands with the same codes and the same data share one parser, such as 45 and 46.
    set.Enter(34, &RspWriteDamping);
    set.Enter(35, &RspWriteRangeValues);
    set.Enter(36, &RspSetUpperRangeValue);
    set.Enter(37, &RspSetLowerRangeValue);
    set.Enter(38, &RspResetConfigurationChanged);
    set.Enter(39, &RspEepromControl);
    set.Enter(40, &RspFixedCurrentMode);
    set.Enter({41, 42}, &RspSelfTestOrReset);
    set.Enter(43, &RspSetPvZero);
    set.Enter(44, &RspWritePvUnits);
    set.Enter({45, 46}, &RspTrimLoopCurrent);
    set.Enter(47, &RspWriteTransferFunction);
    set.Enter(48, &RspReadAdditionalStatus);
    set.Enter(49, &RspWriteTransducerSerial);
    set.Enter(50, &RspReadVariableAssignments);
    set.Enter(51, &RspWriteVariableAssignments);
    set.Enter(108, &RspWriteBurstCommand);
    set.Enter(109, &RspBurstModeControl);
    set.Enter(188, &RspReadProductType);
}
