#pragma once

// Record fields of the dual-sensor temperature transmitters (type codes 0xE185, 0xE3E0, 0xE575,
// 0xEE98, 0xE40B, 0xE4A8, 0xE635, 0xE71F) that the record header does not name. What the
// setting bytes and values mean is the business of the pages that show them.

#include "fieldlink/HartDevTable.h"

#include <cstddef>

// Within each HartSensorConfig block (add DevTableOffset::SensorConfig1 or SensorConfig2).
namespace TempSensorOffset {
inline constexpr std::size_t Setting0 = 0;
inline constexpr std::size_t Setting1 = 1; // the same value as Setting1Copy
inline constexpr std::size_t Setting2 = 2;
inline constexpr std::size_t Setting3 = 3;
inline constexpr std::size_t Setting4 = 4;
inline constexpr std::size_t Setting5 = 5;
inline constexpr std::size_t WholeNumberFloat = 8; // float made from an unsigned 32-bit integer
inline constexpr std::size_t Value12 = 12;
inline constexpr std::size_t Value24 = 24;
inline constexpr std::size_t Value28 = 28;
inline constexpr std::size_t Value32 = 32;
inline constexpr std::size_t Value36 = 36;
inline constexpr std::size_t Setting1Copy = 40;
inline constexpr std::size_t Value44 = 44; // 44 to 64: the values of commands 223 and 224
inline constexpr std::size_t Value48 = 48;
inline constexpr std::size_t Value52 = 52;
inline constexpr std::size_t Value56 = 56;
inline constexpr std::size_t Value60 = 60;
inline constexpr std::size_t Value64 = 64;
inline constexpr std::size_t Value68 = 68; // 68 to 80: the values of commands 242 to 245
inline constexpr std::size_t Value72 = 72;
inline constexpr std::size_t Value76 = 76;
inline constexpr std::size_t Value80 = 80;
inline constexpr std::size_t CoefficientValue = 88; // sent with the Callendar-Van Dusen coefficients
} // namespace TempSensorOffset

namespace TempRecordOffset {
inline constexpr std::size_t Setting1538 = 1538;     // command 234
inline constexpr std::size_t PairSetting = 1539;     // commands 139, 235
inline constexpr std::size_t PairFirst = 1540;
inline constexpr std::size_t PairSecond = 1544;
inline constexpr std::size_t Value130 = 1856;
inline constexpr std::size_t Value138 = 1860;        // unsigned 16-bit
inline constexpr std::size_t Setting1862 = 1862;     // command 234
inline constexpr std::size_t Setting185 = 1863;      // commands 185, 186
inline constexpr std::size_t Number229First = 2292;  // unsigned 32-bit numbers holding one byte
inline constexpr std::size_t Number229Second = 2296;
inline constexpr std::size_t Number229Third = 2300;
inline constexpr std::size_t Value227 = 2304;        // commands 227, 228
inline constexpr std::size_t Value141Second = 2408;
inline constexpr std::size_t Value141First = 2412;
inline constexpr std::size_t Setting139 = 2416;      // 0xE635/0xE71F forms from here on
inline constexpr std::size_t Setting146 = 2417;
inline constexpr std::size_t Setting148 = 2418;
inline constexpr std::size_t Setting152 = 2419;
inline constexpr std::size_t Value150 = 2420;
inline constexpr std::size_t Setting231 = 2424;
inline constexpr std::size_t Setting153First = 2426; // 0xE185 group; shares the product type's high byte
inline constexpr std::size_t Setting153Second = 2427;
inline constexpr std::size_t Value250Low = 2476;     // selectors 0 and 1
inline constexpr std::size_t Value250High = 2480;    // other selectors
inline constexpr std::size_t Value252Zero = 2484;
inline constexpr std::size_t Value252Other = 2488;
inline constexpr std::size_t Setting153Zero = 2492;  // 0xE635/0xE71F, selector 0
inline constexpr std::size_t Setting153One = 2493;   // selector 1
} // namespace TempRecordOffset

// HartDevTableExtA at DevTableOffset::ExtA: the items of commands 190 and 191.
namespace ExtAOffset {
inline constexpr std::size_t Item1 = 0;
inline constexpr std::size_t Item2 = 1;
inline constexpr std::size_t Item3 = 4;
inline constexpr std::size_t Item4 = 8;
inline constexpr std::size_t Item5 = 12; // sixteen bytes as received
inline constexpr std::size_t Item5Size = 16;
inline constexpr std::size_t Item6 = 29;
inline constexpr std::size_t Item7 = 30;
} // namespace ExtAOffset

// HartDevTableExtB at DevTableOffset::ExtB: 4-bit values of commands 523 and 524, one per byte.
namespace ExtBOffset {
inline constexpr std::size_t Nibbles = 0;     // fourteen values
inline constexpr std::size_t NibbleCount = 14;
inline constexpr std::size_t HighNibble = 14; // 0xE71F only
} // namespace ExtBOffset

// ModbusHartInfo bytes 32 to 35: an unsigned 32-bit number of the short forms of command 139.
inline constexpr std::size_t kModbusInfoNumber = 32;

static_assert(DevTableOffset::SensorConfig1 + TempSensorOffset::Value80 + 4 <= DevTableOffset::SensorConfig2);
static_assert(ExtAOffset::Item7 < kHartDevTableExtASize);
static_assert(ExtBOffset::HighNibble < kHartDevTableExtBSize);
static_assert(kModbusInfoNumber + 4 <= kModbusHartInfoSize);
