#pragma once

// The device record: what the system knows about the device at one polling address. Every offset
// is part of the interface, since other deliverables copy the 2508 bytes and read them in place.

#include "fieldlink/ByteBlock.h"

#include <array>
#include <cstddef>

inline constexpr std::size_t kHartDevTableSize = 2508;
inline constexpr std::size_t kHartDevTableCount = 64;

namespace DevTableOffset {
inline constexpr std::size_t InUse = 0;
inline constexpr std::size_t LongAddress = 1; // 5 bytes: bytes 1 to 5 address the device
inline constexpr std::size_t LongAddressSize = 5;
inline constexpr std::size_t DeviceId = 3;
inline constexpr std::size_t ManufacturerId = 6;
inline constexpr std::size_t ManufacturerIdCopy = 7;
inline constexpr std::size_t PollingAddress = 8;
inline constexpr std::size_t UniversalRevision = 9;
inline constexpr std::size_t DeviceRevision = 10;
inline constexpr std::size_t SoftwareRevision = 11;
inline constexpr std::size_t HardwareRevision = 12;
inline constexpr std::size_t Tag = 13;           // 6 bytes Packed-ASCII
inline constexpr std::size_t Descriptor = 19;    // 12 bytes Packed-ASCII
inline constexpr std::size_t Date = 31;          // day, month, year - 1900
inline constexpr std::size_t Message = 34;       // 24 bytes Packed-ASCII
inline constexpr std::size_t FinalAssembly = 58; // 3 bytes
inline constexpr std::size_t MinPreambles = 61;
inline constexpr std::size_t Flags = 63;
inline constexpr std::size_t PvBlock = 68; // 20-byte variable blocks
inline constexpr std::size_t SvBlock = 88;
inline constexpr std::size_t TvBlock = 108;
inline constexpr std::size_t QvBlock = 128;
inline constexpr std::size_t VarClassification = 0; // within a variable block
inline constexpr std::size_t VarUnit = 1;
inline constexpr std::size_t VarValue = 4;
inline constexpr std::size_t VarLoopCurrent = 8;
inline constexpr std::size_t VarPercentOfRange = 12;
inline constexpr std::size_t VarDeviceVariable = 16;
inline constexpr std::size_t PvAlarmSelection = 148;
inline constexpr std::size_t PvTransferFunction = 149;
inline constexpr std::size_t PvRangeUnit = 150;
inline constexpr std::size_t PvUpperRange = 152;
inline constexpr std::size_t PvLowerRange = 156;
inline constexpr std::size_t PvDamping = 160;
inline constexpr std::size_t WriteProtect = 164;
inline constexpr std::size_t PrivateLabel = 165;
inline constexpr std::size_t ManufacturerId16Copy = 166;
inline constexpr std::size_t SubIndex130 = 168;
inline constexpr std::size_t TransducerSerial = 172; // 3 bytes
inline constexpr std::size_t TransducerUnit = 175;
inline constexpr std::size_t TransducerUpper = 176;
inline constexpr std::size_t TransducerLower = 180;
inline constexpr std::size_t MinimumSpan = 184;
inline constexpr std::size_t SensorConfig1 = 188; // HartSensorConfig, 116 bytes
inline constexpr std::size_t SensorConfig2 = 304;
inline constexpr std::size_t AdditionalStatus = 792; // 25 bytes
inline constexpr std::size_t BurstCommand = 1464;
inline constexpr std::size_t BurstModeControl = 1466;
inline constexpr std::size_t BurstMessageIndex = 1467;
inline constexpr std::size_t TypeCode = 1536;
inline constexpr std::size_t DynamicVariableCount = 1548;
inline constexpr std::size_t ManufacturerId16 = 1588;
inline constexpr std::size_t DeviceType16 = 1590;
inline constexpr std::size_t PvAlarmSelectionCopy = 1844;
inline constexpr std::size_t PvUpperRangeCopy = 1956;
inline constexpr std::size_t PvLowerRangeCopy = 1960;
inline constexpr std::size_t LoopCurrentMode = 1980;
inline constexpr std::size_t LongTag = 2367; // 32 bytes and a zero
inline constexpr std::size_t ProductType = 2425;
inline constexpr std::size_t ExtA = 2428; // HartDevTableExtA, 31 bytes
inline constexpr std::size_t ExtB = 2460; // HartDevTableExtB, 15 bytes
} // namespace DevTableOffset

// The per-sensor block at offsets 188 and 304.
namespace SensorConfigOffset {
inline constexpr std::size_t Size = 116;
inline constexpr std::size_t CvdA = 92;
inline constexpr std::size_t CvdB = 96;
inline constexpr std::size_t CvdC = 100;
} // namespace SensorConfigOffset

inline constexpr std::size_t kHartDevTableExtASize = 31;
inline constexpr std::size_t kHartDevTableExtBSize = 15;

class HartDevTable : public ByteBlock<kHartDevTableSize> {
public:
    // A record as the library holds it at load: zero, except the platinum sensor coefficients of
    // both sensor blocks and the marker byte of the extension block.
    static HartDevTable Initial();
};
static_assert(sizeof(HartDevTable) == kHartDevTableSize);
static_assert(DevTableOffset::SensorConfig2 + SensorConfigOffset::Size <= 420);
static_assert(DevTableOffset::ExtB + kHartDevTableExtBSize <= 2476);

using HartDevTables = std::array<HartDevTable, kHartDevTableCount>;

// The converter blocks, held once for the whole loop.
inline constexpr std::size_t kModbusHartInfoSize = 92;
inline constexpr std::size_t kModbusHartDevInfoSize = 48;
inline constexpr std::size_t kModbusHartDevInfoCount = 7;
using ModbusHartInfo = ByteBlock<kModbusHartInfoSize>;
using ModbusHartDevInfo = ByteBlock<kModbusHartDevInfoSize>;
static_assert(sizeof(ModbusHartInfo) == 92 && sizeof(ModbusHartDevInfo) == 48);
