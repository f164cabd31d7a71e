// The lifecycle, record, answer and converter-block exports of the link.

#include "fieldlink/HartComm.h"

#include "fieldlink/FieldlinkModule.h"

#include "global/VrSetting.h"

#include <algorithm>
#include <atomic>

namespace {

// Built by the first link initialisation; until then every character reads as zero.
std::atomic<bool> g_asciiTableBuilt{false};

char packedAsciiChar(int code)
{
    if (!g_asciiTableBuilt.load())
        return 0;
    return static_cast<char>(code < 32 ? 0x40 + code : code);
}

bool validIndex(unsigned index)
{
    return index < kHartDevTableCount;
}

// Copies length bytes of a record from offset, when the caller's length is exactly the one asked.
BYTE copyRecordPart(BYTE index, BYTE* buffer, std::size_t length, std::size_t wanted, std::size_t offset)
{
    if (!buffer || length != wanted || !validIndex(index))
        return 0xFF;
    fieldlink::Core().WithRecords([&](HartDevTables& records) {
        records[index].read(offset, buffer, wanted);
        return 0;
    });
    return 0xF0;
}

} // namespace

int InitHartComm(const QString& port)
{
    HartLinkCore& core = fieldlink::Core();
    core.ResetCommState();
    core.SetBurstPlus(VrSetting().IsBurstPlus() ? 1 : 0);
    g_asciiTableBuilt.store(true);
    HartSerialPort& serial = fieldlink::Port();
    fieldlink::SendPath().SetPortWriter(&serial);
    // The clock thread runs even when the port fails to open, so that later sends end promptly.
    fieldlink::LinkDriver().Start();
    // The old reader ends before the port changes: it never reads the new descriptor, whose
    // first reader is the one started below, after the open.
    serial.EndReader();
    const bool opened = serial.Open(port);
    // Whatever the old reader had begun belongs to the port as it was before.
    core.ResetReceiver();
    // Also after a failed open: a send opens the port again by itself, and its answers must be read.
    serial.StartReader();
    return opened ? TRUE : FALSE;
}

BYTE HartReturnAllThread()
{
    fieldlink::Port().Close();
    return 0xF0;
}

BYTE SetSerialPort(const QString& port)
{
    HartSerialPort& serial = fieldlink::Port();
    fieldlink::LinkDriver().Start();
    const bool opened = serial.Open(port);
    serial.StartReader();
    return opened ? 0xF0 : 0xFF;
}

void SetCurrentIndex(BYTE index)
{
    fieldlink::Core().SetCurrentIndex(index);
}

WORD GetCurTypeCode()
{
    return fieldlink::Core().CurTypeCode();
}

BYTE HartGetDevTable(BYTE index, BYTE* buffer, int length)
{
    if (length < 0)
        return 0xFF;
    return copyRecordPart(index, buffer, static_cast<std::size_t>(length), kHartDevTableSize, 0);
}

BYTE HartGetTagDesDate(BYTE index, BYTE* buffer, BYTE length)
{
    return copyRecordPart(index, buffer, length, 21, DevTableOffset::Tag);
}

BYTE HartGetPVOutputInf(BYTE index, BYTE* buffer, BYTE length)
{
    return copyRecordPart(index, buffer, length, 24, DevTableOffset::PvAlarmSelection);
}

BYTE GetHARTVersion(int index)
{
    const BYTE record = static_cast<BYTE>(index & 0xFF);
    if (!validIndex(record))
        return 0;
    return fieldlink::Core().WithRecords(
        [&](HartDevTables& records) { return records[record].u8(DevTableOffset::UniversalRevision); });
}

BYTE HartGetTableInUse(BYTE index)
{
    if (!validIndex(index))
        return 0;
    return fieldlink::Core().WithRecords(
        [&](HartDevTables& records) { return static_cast<BYTE>(records[index].u8(DevTableOffset::InUse) != 0); });
}

BYTE HartSetTableInUse(BYTE index, WORD typeCode)
{
    if (validIndex(index)) {
        fieldlink::Core().WithRecords([&](HartDevTables& records) {
            records[index].setU8(DevTableOffset::InUse, 1);
            records[index].setU16(DevTableOffset::TypeCode, typeCode);
            return 0;
        });
    }
    return 0xF0;
}

BYTE ClearDevTable(BYTE index)
{
    if (!validIndex(index))
        return 0xFF;
    fieldlink::Core().WithRecords([&](HartDevTables& records) {
        records[index].fill(0);
        return 0;
    });
    return 0xF0;
}

BYTE ResetProductType(BYTE index)
{
    if (!validIndex(index))
        return 0xFF;
    fieldlink::Core().WithRecords([&](HartDevTables& records) {
        records[index].setU8(DevTableOffset::ProductType, 0);
        return 0;
    });
    return 0xF0;
}

void GetDevAsciiTag(const BYTE* packed, char* out, BYTE n)
{
    if (!packed || !out)
        return;
    // Whole groups only: a count that is no multiple of three never reads past the caller's bytes.
    for (std::size_t i = 0, o = 0; i + 3 <= n; i += 3) {
        const BYTE b0 = packed[i], b1 = packed[i + 1], b2 = packed[i + 2];
        out[o++] = packedAsciiChar(b0 >> 2);
        out[o++] = packedAsciiChar(((b0 & 3) << 4) | (b1 >> 4));
        out[o++] = packedAsciiChar(((b1 & 0x0F) << 2) | (b2 >> 6));
        out[o++] = packedAsciiChar(b2 & 0x3F);
    }
}

BYTE GetModbusHartInfo(BYTE* buffer, int length)
{
    if (!buffer || length != static_cast<int>(kModbusHartInfoSize))
        return 0xFF;
    fieldlink::Core().CopyConverterInfo(buffer);
    return 0xF0;
}

BYTE GetModbusHartDevInfo(BYTE block, BYTE* buffer, int length)
{
    if (!buffer || length != static_cast<int>(kModbusHartDevInfoSize) || block > 6)
        return 0xFF;
    fieldlink::Core().CopyConverterDevInfo(block, buffer);
    return 0xF0;
}
