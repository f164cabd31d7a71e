/*
 * Parses the answers to the HART universal commands into the device records and enters each parser
 * under its command number. A typical parser first lets AcceptRspCode judge the response code,
 * then checks the data pointer and count, then selects a record, and writes only after that, so a
 * refused or misshapen answer leaves the record as it was. Some fields tie the parsers together:
 * the universal revision stored by commands 0 and 11 decides how command 15 treats one of its
 * bytes, and commands 1, 3 and 15 write the same unit fields. The parsers return 0 in every case.
 */
#include "fieldlink/UniversalResponses.h"

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartRspCodes.h"
#include "fieldlink/HartWireData.h"

namespace off = DevTableOffset;

namespace {

constexpr BYTE kIdentityMarker = 254;
// Counts of 12 to 17 are read as the short identity and 19 or more as the expanded one. A count of
// 18 fits neither and is dropped by RspReadUniqueIdentifier.
constexpr BYTE kShortIdentityMaxCount = 17;
// The expanded identity reads up to data byte 18 (the manufacturer id), so it needs 19 bytes.
constexpr BYTE kExpandedIdentityMinCount = 19;
constexpr BYTE kFirstExpandedRevision = 6;
constexpr std::size_t kModbusMaxDeviceVariables = 27;

constexpr RspCodeText kDeviceSpecific{6, ErrCodeId::DeviceSpecificError};
constexpr RspCodeText kAccessRestricted{16, ErrCodeId::AccessRestricted};
constexpr RspCodeText kInvalidSelection{2, ErrCodeId::InvalidSelection};
constexpr RspCodeText kTooFewDataBytes{5, ErrCodeId::TooFewDataBytes};
constexpr RspCodeText kWriteProtected{7, ErrCodeId::WriteProtected};
constexpr RspCodeText kUpdateFailure{8, ErrCodeId::UpdateFailure, true};

// The codes each group of parsers names; any other refusal is handled by AcceptRspCode.
constexpr RspCodeText kReadCodes[] = {kDeviceSpecific, kAccessRestricted};
constexpr RspCodeText kProcessReadCodes[] = {kDeviceSpecific, kUpdateFailure, kAccessRestricted};
constexpr RspCodeText kWriteCodes[] = {kTooFewDataBytes, kDeviceSpecific, kWriteProtected, kAccessRestricted};
constexpr RspCodeText kAddressCodes[] = {kInvalidSelection, kTooFewDataBytes, kDeviceSpecific, kWriteProtected,
                                         kAccessRestricted};
constexpr RspCodeText kTagIdentityCodes[] = {kTooFewDataBytes, kDeviceSpecific, kAccessRestricted};

// The record of the answer when the count is the expected one, else 64.
BYTE recordFor(HartRspContext& ctx, const BYTE* data, BYTE count, BYTE expected)
{
    // The length is checked before SelectRecord is called, so an answer of the wrong size does not
    // select a record at all.
    if (!data || count != expected)
        return static_cast<BYTE>(kHartDevTableCount);
    // The selection can itself yield an index outside the table, which is why callers test the
    // result with found() before using it.
    return ctx.SelectRecord();
}

bool found(BYTE index)
{
    // Valid indexes are 0 to 63. The 64 from recordFor fails this test, as does 255.
    return index < kHartDevTableCount;
}

// Steps shared by commands 0 and 11: revisions, preambles, flags and device id.
void storeIdentityCommon(HartDevTable& r, const BYTE* d)
{
    // The highest byte read below is d[11], so callers must have checked for at least 12 bytes.
    r.setU8(off::MinPreambles, d[3]);
    r.setU8(off::UniversalRevision, d[4]);
    r.setU8(off::DeviceRevision, d[5]);
    r.setU8(off::SoftwareRevision, d[6]);
    // Only the upper five bits are the hardware revision; the lower three hold the physical
    // signalling code and are dropped. For example, 0x2A gives revision 5.
    r.setU8(off::HardwareRevision, static_cast<BYTE>(d[7] >> 3));
    r.setU8(off::Flags, d[8]);
    r.put(off::DeviceId, d + 9, 3);
}

// The one-byte manufacturer id and device type of the short identity form.
void storeShortIdentity(HartDevTable& r, const BYTE* d, BYTE manufacturerByte6)
{
    // Command 0 passes the whole byte here and command 11 only its lower six bits. With d[1] =
    // 0xA6 this field becomes 0xA6 or 0x26, while the copy below holds 0xA6 in both cases.
    r.setU8(off::ManufacturerId, manufacturerByte6);
    r.setU8(off::ManufacturerIdCopy, d[1]);
    // The top bit of the first long address byte marks the primary master in a HART frame, so it
    // is set here: 0x26 becomes 0xA6.
    r.setU8(off::LongAddress, static_cast<BYTE>(d[1] | 0x80));
    r.setU16(off::ManufacturerId16, d[1]);
    r.setU16(off::DeviceType16, d[2]);
    r.setU8(off::LongAddress + 1, d[2]);
}

// The expanded device type and the 16-bit manufacturer id of the HART 7 form.
void storeExpandedIdentity(HartDevTable& r, const BYTE* d)
{
    r.setU16(off::DeviceType16, WireU16(d + 1));
    r.setU16(off::ManufacturerId16, WireU16(d + 17));
    // These one-byte fields take the upper byte of the expanded device type, not a part of the
    // manufacturer id from bytes 17 and 18. A device type of 0xE185 gives 0xE1 here and the long
    // address bytes 0xE1, 0x85.
    r.setU8(off::ManufacturerId, d[1]);
    r.setU8(off::ManufacturerIdCopy, d[1]);
    r.setU8(off::LongAddress, static_cast<BYTE>(d[1] | 0x80));
    r.setU8(off::LongAddress + 1, d[2]);
}

// The unit and value of one dynamic variable of command 3, from data byte at.
void storeVariable(HartDevTable& r, std::size_t block, const BYTE* d, std::size_t at)
{
    // One unit byte and a 4-byte float make five bytes from at on. The caller must have checked
    // that all five are present.
    r.setU8(block + off::VarUnit, d[at]);
    r.setF32(block + off::VarValue, WireF32(d + at + 1));
}

// Copies an answer unchanged into one field. The expected count is both the length check and the
// number of bytes written. The response code is not looked at here, so the caller has to run
// AcceptRspCode first.
BYTE storeCopy(HartRspContext& ctx, const BYTE* data, BYTE count, BYTE expected, std::size_t field)
{
    const BYTE i = recordFor(ctx, data, count, expected);
    if (found(i))
        ctx.Record(i).put(field, data, expected);
    return 0;
}

} // namespace

BYTE RspReadUniqueIdentifier(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kReadCodes))
        return 0;
    if (!data || count < 12 || data[0] != kIdentityMarker)
        return 0;
    const bool expanded = count > kShortIdentityMaxCount;
    if (expanded && count < kExpandedIdentityMinCount)
        return 0;

    BYTE index;
    const HartRcvRecord& frame = ctx.Frame();
    if (frame.longAddressFlag) {
        // No one-byte address to go by: the answer belongs to the current device when it matches.
        index = ctx.SelectRecord();
        if (!found(index))
            return 0;
    } else {
        // Devices before revision 6 only know the polling addresses 0 to 15.
        index = static_cast<BYTE>(frame.index & 0x3F);
        // The mask 0x3F has already limited the index to 0 to 63, so it always fits the table and
        // needs no found() test. The revision is taken from the answer because the record has not
        // been filled yet. A frame index of 0x52 gives 18 for revision 7, but 2 for revision 5.
        if (data[4] < kFirstExpandedRevision)
            index &= 0x0F;
        ctx.SetFrameIndex(index);
    }

    HartDevTable& r = ctx.Record(index);
    storeIdentityCommon(r, data);
    // Answers of 12 or 13 bytes end before data byte 13; the converter block then keeps its
    // earlier value.
    if (Holds(count, 13, 1))
        ctx.ConverterInfo().setU8(kModbusMaxDeviceVariables, data[13]);
    if (expanded)
        storeExpandedIdentity(r, data);
    else
        storeShortIdentity(r, data, data[1]);
    return 0;
}

BYTE RspReadPrimaryVariable(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kProcessReadCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 5);
    if (!found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    r.setU8(off::PvBlock + off::VarUnit, data[0]);
    r.setF32(off::PvBlock + off::VarValue, WireF32(data + 1));
    // The unit of the primary variable is also stored as the range unit, as commands 3 and 15 do,
    // so that the two fields agree after any of these answers.
    r.setU8(off::PvRangeUnit, data[0]);
    return 0;
}

BYTE RspReadLoopCurrentAndPercent(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kProcessReadCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 8);
    if (!found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    r.setF32(off::PvBlock + off::VarLoopCurrent, WireF32(data));
    r.setF32(off::PvBlock + off::VarPercentOfRange, WireF32(data + 4));
    return 0;
}

BYTE RspReadDynamicVariables(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kProcessReadCodes))
        return 0;
    if (!data)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    // Only what the answer holds in full is stored: the loop current, then each variable whose
    // unit and value are both present (answers of 9, 14, 19 and 24 bytes carry 1 to 4).
    if (Holds(count, 0, 4))
        r.setF32(off::PvBlock + off::VarLoopCurrent, WireF32(data));
    if (Holds(count, 4, 5)) {
        storeVariable(r, off::PvBlock, data, 4);
        r.setU8(off::PvRangeUnit, data[4]);
        // The count is raised as each variable is stored. An answer too short for the first
        // variable leaves the earlier count in place.
        r.setU8(off::DynamicVariableCount, 1);
    }
    const std::size_t blocks[] = {off::SvBlock, off::TvBlock, off::QvBlock};
    for (std::size_t k = 0; k < 3; ++k) {
        // The variables after the first start at data bytes 9, 14 and 19. With 16 bytes, the
        // second variable fits (9 to 13), the third would need byte 18, and the loop stops with a
        // count of 2.
        const std::size_t at = 9 + 5 * k;
        if (!Holds(count, at, 5))
            break;
        storeVariable(r, blocks[k], data, at);
        r.setU8(off::DynamicVariableCount, static_cast<BYTE>(k + 2));
    }
    return 0;
}

BYTE RspWritePollingAddress(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kAddressCodes))
        return 0;
    if (!data || (count != 1 && count != 2))
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!found(i))
        return 0;
    // A one-byte answer (HART 5) carries no loop current mode.
    if (Holds(count, 1, 1))
        ctx.Record(i).setU8(off::LoopCurrentMode, data[1]);
    // The loop current mode has gone into record i by now, so the copy below carries it to the new
    // index.
    const BYTE n = data[0];
    // An address outside the table moves nothing. The test against i matters because the final
    // fill would otherwise erase the device's only record. With i = 0 and n = 5, record 5 is
    // overwritten by record 0, gets polling address 5, and record 0 is zeroed.
    if (n < kHartDevTableCount && n != i) {
        // The device now answers at n: its record goes with it, and the old index is free.
        HartDevTables& records = ctx.Records();
        records[n] = records[i];
        records[n].setU8(off::PollingAddress, n);
        records[i].fill(0);
    }
    return 0;
}

BYTE RspReadLoopConfiguration(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kAddressCodes))
        return 0;
    // The index comes from CheckRspCodeAndCount in this parser instead of recordFor; 255 is only a
    // start value outside the table.
    BYTE i = 255;
    if (!CheckRspCodeAndCount(ctx, i, data, count, 2))
        return 0;
    ctx.Record(i).setU8(off::LoopCurrentMode, data[1]);
    return 0;
}

BYTE RspReadVariableClassifications(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kProcessReadCodes))
        return 0;
    if (!data)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!found(i))
        return 0;
    const std::size_t blocks[] = {off::PvBlock, off::SvBlock, off::TvBlock, off::QvBlock};
    // Shorter answers are accepted: two bytes set the classes of the first two variables, and the
    // other two keep what they had.
    for (std::size_t k = 0; k < 4 && Holds(count, k, 1); ++k)
        ctx.Record(i).setU8(blocks[k] + off::VarClassification, data[k]);
    return 0;
}

BYTE RspReadUniqueIdentifierByTag(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kTagIdentityCodes))
        return 0;
    // Unlike command 0, only the short form is taken, and the record is the selected one instead
    // of one derived from the polling address.
    if (!data || count < 12 || count > kShortIdentityMaxCount || data[0] != kIdentityMarker)
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    storeIdentityCommon(r, data);
    storeShortIdentity(r, data, static_cast<BYTE>(data[1] & 0x3F));
    return 0;
}

BYTE RspReadMessage(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kReadCodes))
        return 0;
    // The 24 bytes are HART packed ASCII, six bits per character, so they stand for 32 characters.
    // They are stored still packed, and a reader of the field has to unpack them.
    return storeCopy(ctx, data, count, 24, off::Message);
}

BYTE RspReadTagDescriptorDate(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kReadCodes))
        return 0;
    // One copy fills three items: 6 bytes of packed tag, 12 of packed descriptor and 3 of date.
    // The descriptor and date therefore lie directly behind the tag in the record, and that layout
    // must stay free of gaps.
    return storeCopy(ctx, data, count, 21, off::Tag);
}

BYTE RspReadTransducerInformation(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kReadCodes))
        return 0;
    const BYTE i = recordFor(ctx, data, count, 16);
    if (!found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    r.put(off::TransducerSerial, data, 3);
    // This unit belongs to the three floats that follow: both limits and the minimum span.
    r.setU8(off::TransducerUnit, data[3]);
    r.setF32(off::TransducerUpper, WireF32(data + 4));
    r.setF32(off::TransducerLower, WireF32(data + 8));
    r.setF32(off::MinimumSpan, WireF32(data + 12));
    return 0;
}

BYTE RspReadDeviceInformation(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kReadCodes))
        return 0;
    // The highest byte used is 16, so 17 bytes are enough. The extra byte of the 18-byte form is
    // not stored.
    if (!data || (count != 17 && count != 18))
        return 0;
    const BYTE i = ctx.SelectRecord();
    if (!found(i))
        return 0;
    // The revision tested further down is read from this record, so an identity answer should have
    // been stored before this one. A zeroed record has revision 0 and takes the older branch,
    // which stores byte 16 as the private label.
    HartDevTable& r = ctx.Record(i);
    r.setU8(off::PvAlarmSelectionCopy, data[0]);
    r.setU8(off::PvAlarmSelection, data[0]);
    r.setU8(off::PvTransferFunction, data[1]);
    r.setU8(off::PvRangeUnit, data[2]);
    r.setU8(off::PvBlock + off::VarUnit, data[2]);
    r.setF32(off::PvUpperRange, WireF32(data + 3));
    r.setF32(off::PvLowerRange, WireF32(data + 7));
    r.setF32(off::PvDamping, WireF32(data + 11));
    r.setU8(off::WriteProtect, data[15]);
    // From revision 6 on, data byte 16 is no longer the distributor; the 16-bit manufacturer id
    // stands in for it.
    if (r.u8(off::UniversalRevision) >= kFirstExpandedRevision)
        r.setU16(off::ManufacturerId16Copy, r.u16(off::ManufacturerId16));
    else
        r.setU8(off::PrivateLabel, data[16]);
    // The range values are kept twice, as is the alarm selection above. A change to one place of
    // storage has to be made in the other too.
    r.setF32(off::PvUpperRangeCopy, WireF32(data + 3));
    r.setF32(off::PvLowerRangeCopy, WireF32(data + 7));
    return 0;
}

BYTE RspReadFinalAssemblyNumber(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kReadCodes))
        return 0;
    return storeCopy(ctx, data, count, 3, off::FinalAssembly);
}

BYTE RspWriteMessage(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kWriteCodes))
        return 0;
    // A write answer repeats the data the device took, so it goes to the same field as the read
    // answer of command 12 and keeps the record in step with the device.
    return storeCopy(ctx, data, count, 24, off::Message);
}

BYTE RspWriteTagDescriptorDate(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kWriteCodes))
        return 0;
    return storeCopy(ctx, data, count, 21, off::Tag);
}

BYTE RspWriteFinalAssemblyNumber(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kWriteCodes))
        return 0;
    return storeCopy(ctx, data, count, 3, off::FinalAssembly);
}

BYTE RspLongTag(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The long tag is taken whatever the response code says.
    constexpr std::size_t kLongTagSize = 32;
    const BYTE i = recordFor(ctx, data, count, kLongTagSize);
    if (!found(i))
        return 0;
    HartDevTable& r = ctx.Record(i);
    // The array is one byte longer than the tag. The second put covers only the first 32 bytes, so
    // a tag that uses all of them is still followed by a zero.
    const BYTE zeros[kLongTagSize + 1] = {};
    r.put(off::LongTag, zeros, sizeof zeros);
    r.put(off::LongTag, data, kLongTagSize);
    return 0;
}

BYTE RspReadDeviceVariables(HartRspContext&, const BYTE*, BYTE)
{
    // The device variables of command 33 are not kept.
    return 0;
}

// Commands 20 and 22 share a parser because both answers carry the same 32 bytes. The pairs 12 and
// 17, 13 and 18, and 16 and 19 store alike but have separate parsers, since the response codes
// they name differ.
void EnterUniversalParsers(HartParserSetBuilder& set)
{
    set.Enter(0, &RspReadUniqueIdentifier);
    set.Enter(1, &RspReadPrimaryVariable);
    set.Enter(2, &RspReadLoopCurrentAndPercent);
    set.Enter(3, &RspReadDynamicVariables);
    set.Enter(8, &RspReadVariableClassifications);
    set.Enter(6, &RspWritePollingAddress);
    set.Enter(7, &RspReadLoopConfiguration);
    set.Enter(11, &RspReadUniqueIdentifierByTag);
    set.Enter(12, &RspReadMessage);
    set.Enter(13, &RspReadTagDescriptorDate);
    set.Enter(14, &RspReadTransducerInformation);
    set.Enter(15, &RspReadDeviceInformation);
    set.Enter(16, &RspReadFinalAssemblyNumber);
    set.Enter(17, &RspWriteMessage);
    set.Enter(18, &RspWriteTagDescriptorDate);
    set.Enter(19, &RspWriteFinalAssemblyNumber);
    set.Enter(20, &RspLongTag);
    set.Enter(22, &RspLongTag);
    set.Enter(33, &RspReadDeviceVariables);
}
