#pragma once

// Device-specific fields of the device record that the default set, the maker set, the converter
// answers, the KW5530 family and the 0x1304/0xE0E1 displacer family fill. Areas of different
// families overlap, since one record only ever holds one device.

#include <cstddef>

namespace MakerRecordOffset {
// Default set and maker set.
inline constexpr std::size_t LocalOperationType = 64;   // 201 sub-code 17 data 5
inline constexpr std::size_t DisplayType = 420;         // 200 data 0; 201 sub-code 17 data 3
inline constexpr std::size_t Language = 421;            // 201 sub-code 19
inline constexpr std::size_t SmallSignalCut = 424;      // 200, 201 sub-code 17 (float)
inline constexpr std::size_t Table201 = 428;            // 201 sub-codes 1 to 11: 24 bytes each
inline constexpr std::size_t Table201Short = 692;       // 201 sub-codes 12 to 15: 16 bytes each
inline constexpr std::size_t Table201Last = 756;        // 201 sub-code 16: 24 bytes
inline constexpr std::size_t Setting201A = 788;         // 201 sub-code 17 data 1
inline constexpr std::size_t Setting201B = 789;         // 201 sub-code 17 data 2
inline constexpr std::size_t Setting201C = 791;         // 201 sub-code 17 data 4
inline constexpr std::size_t NetworkId = 1428;          // 211 sub-code 0, wire order
inline constexpr std::size_t BroadcastChannel = 1430;   // 211 sub-code 2
inline constexpr std::size_t WirelessLongAddress = 1431; // 211 sub-code 4, 8 bytes wire order
inline constexpr std::size_t JoinKey = 1439;            // 211 sub-code 6, 16 bytes wire order
inline constexpr std::size_t UpdateTime = 1455;         // 211 sub-code 8, wire order
inline constexpr std::size_t Byte184 = 1485;            // 184 data 0
inline constexpr std::size_t Word184 = 1486;            // 184 data 1-2, wire order
inline constexpr std::size_t Byte191 = 1488;            // 191 data 0
inline constexpr std::size_t Block188 = 1524;           // 188 thirteen-byte form: 12 bytes
inline constexpr std::size_t Setting138 = 1538;         // 138, 225 two-byte form
inline constexpr std::size_t Setting139 = 1539;         // 139, 226 ten-byte form
inline constexpr std::size_t Value139A = 1540;          // 139, 226 (u32)
inline constexpr std::size_t Value139B = 1544;          // 139, 226 (u32)
inline constexpr std::size_t Byte141 = 1864;            // 141 data 0
inline constexpr std::size_t Float141 = 1868;           // 141 data 1-4
inline constexpr std::size_t Byte185 = 2356;            // 185, 186
inline constexpr std::size_t Byte188 = 2357;            // 188 one-byte form
inline constexpr std::size_t ValueA = 2400;             // 213, 216; 152, 153 with data 0 not 0 (u32)
inline constexpr std::size_t ValueB = 2404;             // 213, 217; 152, 153 with data 0 = 0 (u32)
inline constexpr std::size_t Values154 = 2496;          // 154, 155 sub-codes 0 to 2 at 2496, 2500, 2504

// Within a HartSensorConfig block (188 and 304).
inline constexpr std::size_t SensorHead = 0;            // 132: bytes 0 to 5
inline constexpr std::size_t SensorFloat8 = 8;
inline constexpr std::size_t SensorFloat12 = 12;        // 134
inline constexpr std::size_t SensorByte16 = 16;
inline constexpr std::size_t SensorFloat20 = 20;
inline constexpr std::size_t SensorFloat24 = 24;

// The displacer family of type codes 0x1304 and 0xE0E1.
inline constexpr std::size_t Block139Selector1 = 820;   // 16 bytes
inline constexpr std::size_t Block139Selector0 = 836;   // 16 bytes
inline constexpr std::size_t ByteTable128 = 852;        // entries 0 to 8
inline constexpr std::size_t FloatTable128 = 864;       // entries 0 to 8
inline constexpr std::size_t FloatTable130 = 900;       // entries 0 to 19
inline constexpr std::size_t PairTable142 = 980;        // 3 x 10 pairs of floats
inline constexpr std::size_t Float144 = 1220;
inline constexpr std::size_t ByteTable132 = 1240;       // entries 0 to 14
inline constexpr std::size_t Memory03100030 = 1256;     // 134: four floats per block
inline constexpr std::size_t Memory03100040 = 1272;
inline constexpr std::size_t Memory03100050 = 1288;
inline constexpr std::size_t Memory03080060 = 1304;
inline constexpr std::size_t FloatTable145 = 1320;      // five entries of four floats
inline constexpr std::size_t ByteTable145 = 1400;       // five bytes
inline constexpr std::size_t Words150 = 1406;           // three 16-bit values, wire order
inline constexpr std::size_t FloatTable170 = 1412;      // entries 0 to 3
} // namespace MakerRecordOffset
