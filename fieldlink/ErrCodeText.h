#pragma once

// The texts of section "ErrCode" that say what an answer's response code meant for its command.

#include "platform/WinTypes.h"

#include <QString>

namespace ErrCodeId {
inline constexpr DWORD NoText = 0; // no answer was processed: no text
inline constexpr DWORD NoCommandSpecificErrors = 10000000;
inline constexpr DWORD AccessRestricted = 12000001;    // code 16
inline constexpr DWORD DeviceSpecificError = 12000002; // code 6
inline constexpr DWORD UpdateFailure = 12000003;       // code 8 of 1, 2, 3, 8
inline constexpr DWORD InvalidSelection = 12000004;    // code 2
inline constexpr DWORD TooFewDataBytes = 12000005;     // code 5
inline constexpr DWORD WriteProtected = 12000006;      // code 7
inline constexpr DWORD ParameterTooLarge = 12000007;   // code 3
inline constexpr DWORD ParameterTooSmall = 12000008;   // code 4
inline constexpr DWORD SetToNearest = 12000009;        // code 8 of 34
inline constexpr DWORD LowerRangeTooHigh = 12000010;   // code 9 of 35
inline constexpr DWORD LowerRangeTooLow = 12000011;    // code 10 of 35
inline constexpr DWORD UpperRangeTooHigh = 12000012;   // code 11 of 35
inline constexpr DWORD UpperRangeTooLow = 12000013;    // code 12 of 35
inline constexpr DWORD RangeOutOfLimits = 12000014;    // code 13 of 35
inline constexpr DWORD SpanTooSmall = 12000015;        // code 14 of 35, 36
inline constexpr DWORD ProcessTooHigh = 12000016;      // code 9 of 36, 37, 43
inline constexpr DWORD ProcessTooLow = 12000017;       // code 10 of 36, 37, 43
inline constexpr DWORD NewLowerRange = 12000018;       // code 14 of 37
inline constexpr DWORD MultidropMode = 12000019;       // code 11 of 40, 45, 46
inline constexpr DWORD NotProperCurrentMode = 12000020; // code 9 of 45, 46
inline constexpr DWORD UpdateInProgress = 12000021;    // code 8 of 48
inline constexpr DWORD DeviceBusy = 12000030;          // code 32
} // namespace ErrCodeId

// The English default of an id of the vocabulary; empty for an id outside it.
const char16_t* ErrCodeDefault(DWORD id);

// The text of an id through the program's text look-up (HartLinkHost.h): the current language's
// "ErrCode" text, then the string tables, then the English default. Empty for NoText.
QString ErrCodeText(DWORD id);
