#pragma once

// The totaliser area of the record (type code 0xE186), bytes 1892 to 1979.

#include <cstddef>

namespace TotaliserOffset {
inline constexpr std::size_t Values146 = 1892;     // four floats at 1892, 1896, 1900, 1904
inline constexpr std::size_t Enumerations = 1908;  // five 2-byte values of 133, 134
inline constexpr std::size_t Values128 = 1918;     // two 2-byte values
inline constexpr std::size_t Values149 = 1924;     // three floats at 1924, 1928, 1932
inline constexpr std::size_t FixedCurrent = 1936;  // mA, command 40
inline constexpr std::size_t TrimCurrent = 1940;   // mA, commands 45, 46
inline constexpr std::size_t Value142 = 1944;      // 2-byte value
inline constexpr std::size_t Value188 = 1946;      // 2-byte value, other than the product type
inline constexpr std::size_t Values151 = 1948;     // two floats
inline constexpr std::size_t UpperRange = 1956;    // PV upper and lower range values
inline constexpr std::size_t LowerRange = 1960;
inline constexpr std::size_t Values137 = 1964;     // two 4-byte values of 137, 138
inline constexpr std::size_t Values139 = 1972;     // two 4-byte values of 139, 140
} // namespace TotaliserOffset
