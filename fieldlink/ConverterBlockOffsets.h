#pragma once

// Named places in the converter blocks that the device-specific answers fill. The converter pages
// read the blocks in place, so every offset is part of the interface; the names say which answer
// selector or command puts a value there, since the meaning belongs to the pages.

#include <cstddef>

// ModbusHartInfo, 92 bytes.
namespace ModbusInfoOffset {
inline constexpr std::size_t Selector26 = 0;            // 136
inline constexpr std::size_t Selector18 = 8;            // 134 (u32)
inline constexpr std::size_t Selector19 = 12;           // 134 (u32)
inline constexpr std::size_t Selector24 = 16;           // 136; selector 25 at 17
inline constexpr std::size_t Selector46 = 18;           // 136
inline constexpr std::size_t Selector28 = 19;           // 136; selectors 28 to 35 at 19 to 26
inline constexpr std::size_t ShortValue = 32;           // 138, 139, 225, 226: the 1-to-3-byte value
inline constexpr std::size_t WordValue = 40;            // 143: data 0 x 256 + data 1
inline constexpr std::size_t ReversedValue = 52;        // 141, 148, 149 (0xE6EE form)
inline constexpr std::size_t RawValue = 56;             // 141, 143 of the KW5530 family, wire order
inline constexpr std::size_t Selector49 = 60;           // 136, 137
inline constexpr std::size_t Setting146 = 61;           // 146, 147: data 0
inline constexpr std::size_t Value146 = 64;             // 146, 147 five-byte form (u32)
inline constexpr std::size_t Word146 = 68;              // 146, 147 three-byte form (u16)
inline constexpr std::size_t Selector20 = 72;           // 134, 135 (u32)
inline constexpr std::size_t Selector48 = 76;           // 136, 137
inline constexpr std::size_t Setting148 = 77;           // 148, 149: data 0; selector 54 of 136, 137
inline constexpr std::size_t Value148 = 80;             // 148, 149; 132, 133 block 6 (u32)
inline constexpr std::size_t Selector50 = 84;           // 136, 137 of 0xE6A3; selectors 50 to 53 at 84 to 87
} // namespace ModbusInfoOffset

// ModbusHartDevInfo, seven blocks of 48 bytes; selectors address block k = selector - base.
namespace ModbusDevInfoOffset {
inline constexpr std::size_t SelectorByte0 = 1;    // 136 selectors 0 to 5
inline constexpr std::size_t SelectorByte6 = 2;    // 136 selectors 6 to 11
inline constexpr std::size_t Floats130 = 4;        // 130: five floats at 4, 8, 12, 16, 20
inline constexpr std::size_t SelectorByte12 = 24;  // 136 selectors 12 to 17
inline constexpr std::size_t SelectorByte40 = 25;  // 136 selectors 40 to 45, modulo 3
inline constexpr std::size_t SelectorWord0 = 28;   // 134 selectors 0 to 5 (u32)
inline constexpr std::size_t SelectorByte18 = 32;  // 136 selectors 18 to 23
inline constexpr std::size_t Value132 = 36;        // 132 five-byte form
inline constexpr std::size_t SelectorWord6 = 40;   // 134 selectors 6 to 11 (u32)
inline constexpr std::size_t SelectorWord12 = 44;  // 134 selectors 12 to 17 (u32)
} // namespace ModbusDevInfoOffset

