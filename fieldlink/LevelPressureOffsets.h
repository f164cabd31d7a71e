#pragma once

// Record fields of the level meters (0xE0D3, 0xE0D1), the pressure display build (0xE2E1,
// 0xE2E2), the pressure transmitters (0xE0B3, 0xE0CF, 0xE71B) and the setting commands shared by
// several families. The pages read them by offset from record copies.

#include "fieldlink/HartDevTable.h"

#include <cstddef>

namespace LevelMeterOffset {
inline constexpr std::size_t LocalOperation = 64;   // 0xE0D1 only
inline constexpr std::size_t DisplayType = 420;     // 0xE0D1 only
inline constexpr std::size_t SmallSignalCut = 424;  // 0xE0D1 only, float
inline constexpr std::size_t CalibrationHead = 1484;
inline constexpr std::size_t CalibrationPoint = 1485;
inline constexpr std::size_t CalibrationRaw = 1486; // 2 bytes as received
inline constexpr std::size_t SelectedEntry = 1488;
inline constexpr std::size_t LimitSelector = 1489;
inline constexpr std::size_t HighValue = 1492;      // 4 bytes as received
inline constexpr std::size_t LowValue = 1496;       // 4 bytes as received
inline constexpr std::size_t Period = 1500;         // 2 bytes as received
inline constexpr std::size_t CalibrationTable = 1504; // 16 bytes as received
inline constexpr std::size_t CalibrationTableSize = 16;
inline constexpr std::size_t SensorOriginal0 = 1512;
inline constexpr std::size_t SensorOriginal1 = 1516;
inline constexpr std::size_t ProductBlock = 1524;   // 12 bytes as received
inline constexpr std::size_t ProductBlockSize = 12;
} // namespace LevelMeterOffset

namespace PressureDisplayOffset {
inline constexpr std::size_t ReadBackByte = 1552;
inline constexpr std::size_t ReadBackFirst = 1556;  // 4 bytes as received
inline constexpr std::size_t ReadBackSecond = 1560; // 4 bytes as received
inline constexpr std::size_t SettingC = 1564;
inline constexpr std::size_t MappedSelection = 1568;
inline constexpr std::size_t SettingA = 1572;
inline constexpr std::size_t Logo = 1576;
inline constexpr std::size_t LogoSize = 10;
inline constexpr std::size_t DecimalDigits = 1586;
inline constexpr std::size_t Count = 1592;
} // namespace PressureDisplayOffset

namespace PressureOffset {
inline constexpr std::size_t UserValue = 1596;      // float, host order
inline constexpr std::size_t UserUnit = 1600;
inline constexpr std::size_t UserUnitA = 1604;
inline constexpr std::size_t UserUnitB = 1608;
inline constexpr std::size_t UserUnitRaw = 1612;    // 4 bytes as received
inline constexpr std::size_t UserUnitC = 1616;
inline constexpr std::size_t UserUnitFirst = 1620;  // 4 bytes, host order
inline constexpr std::size_t UserUnitSecond = 1624; // 4 bytes, host order
inline constexpr std::size_t PointCount = 1628;     // u32, 0 to 16
inline constexpr std::size_t XColumn = 1632;        // 16 entries of 4 bytes, host order
inline constexpr std::size_t YColumn = 1696;
inline constexpr std::size_t TablePoints = 16;
inline constexpr std::size_t Values = 1760;         // four 4-byte values, host order
inline constexpr std::size_t ValueCount = 4;
inline constexpr std::size_t Slots = 1776;          // eleven 4-byte slots, low byte written
inline constexpr std::size_t SlotCount = 11;
inline constexpr std::size_t Text = 1872;           // 16 bytes and a zero at 1888
inline constexpr std::size_t TextSize = 16;
inline constexpr std::size_t BlockA0 = 2308;
inline constexpr std::size_t BlockA1 = 2309;
inline constexpr std::size_t BlockB0 = 2310;
inline constexpr std::size_t BlockABytes = 2311;    // 8 bytes as received
inline constexpr std::size_t BlockABytesSize = 8;
inline constexpr std::size_t BlockA2 = 2319;
inline constexpr std::size_t BlockBValues = 2320;   // four 4-byte values, host order
inline constexpr std::size_t BlockBValueCount = 4;
inline constexpr std::size_t BlockCValues = 2336;   // five 4-byte values, host order
inline constexpr std::size_t BlockCValueCount = 5;
} // namespace PressureOffset

namespace SharedSettingOffset {
inline constexpr std::size_t Value224First = 1820;
inline constexpr std::size_t Value224Second = 1824;
inline constexpr std::size_t Value224Third = 1832; // 1828 stays untouched
// One byte, two meanings: command 15 keeps the PV alarm selection here, the setting commands
// 217, 218 and 241 their setting byte. Whichever answer came last is what the byte holds.
inline constexpr std::size_t SettingByte = 1844;
inline constexpr std::size_t FloatPairFirst = 1848;
inline constexpr std::size_t FloatPairSecond = 1852;
inline constexpr std::size_t Value213First = 2400;
inline constexpr std::size_t Value213Second = 2404;
} // namespace SharedSettingOffset

static_assert(SharedSettingOffset::SettingByte == DevTableOffset::PvAlarmSelectionCopy);
static_assert(PressureOffset::YColumn == PressureOffset::XColumn + 4 * PressureOffset::TablePoints);
static_assert(PressureOffset::Values == PressureOffset::YColumn + 4 * PressureOffset::TablePoints);
static_assert(PressureOffset::Text + PressureOffset::TextSize + 1 <= kHartDevTableSize);
static_assert(PressureOffset::BlockCValues + 4 * PressureOffset::BlockCValueCount == 2356);
static_assert(LevelMeterOffset::ProductBlock + LevelMeterOffset::ProductBlockSize == 1536);
