#pragma once

// The flow meter area of the record (type code 0x00FF), bytes 1988 to 2291. What the setting
// bytes and values mean is the business of the flow meter pages.

#include <cstddef>

namespace FlowMeterOffset {
inline constexpr std::size_t Setting216 = 1988;
inline constexpr std::size_t Setting218 = 1989;
inline constexpr std::size_t Setting220 = 1990;
inline constexpr std::size_t Group1 = 1991; // a byte and two values
inline constexpr std::size_t Group1Values = 1992;
inline constexpr std::size_t Group2 = 2000; // bytes 2001 to 2003 unused
inline constexpr std::size_t Group2Values = 2004;
inline constexpr std::size_t Group3 = 2012;
inline constexpr std::size_t Group3Values = 2016;
inline constexpr std::size_t Settings224 = 2024; // two bytes
inline constexpr std::size_t Values238 = 2028;   // three values at 2028, 2032, 2036
inline constexpr std::size_t Values225 = 2040;   // six values at 2040 to 2060
inline constexpr std::size_t Value238Fourth = 2064;
inline constexpr std::size_t Settings226 = 2068; // four bytes
inline constexpr std::size_t Values226 = 2072;   // four values
inline constexpr std::size_t Settings228 = 2088; // two bytes
inline constexpr std::size_t Values228 = 2092;   // twelve values
inline constexpr std::size_t Value230 = 2140;
inline constexpr std::size_t Setting230 = 2144;
inline constexpr std::size_t Values230 = 2148;   // sixteen values
inline constexpr std::size_t ZeroTrimCurrent = 2212; // mA, command 45
inline constexpr std::size_t GainTrimCurrent = 2216; // mA, command 46
inline constexpr std::size_t Values232 = 2220;   // two values
inline constexpr std::size_t Values234 = 2232;   // six values
inline constexpr std::size_t Values236 = 2256;   // eight values
inline constexpr std::size_t Raw236 = 2288;      // two bytes as received
inline constexpr std::size_t Settings236 = 2290; // two bytes
} // namespace FlowMeterOffset
