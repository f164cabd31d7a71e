/*
 * Gives the numbers by which the level alarm settings page finds its controls and texts. The
 * template stamps the control ids on the widgets it creates, and code that fills or reads the page
 * must use the same constants. A control id has to stay unique within the page, or a look-up by id
 * becomes ambiguous. The numbers don't follow one pattern across the blocks, so use the names and
 * don't compute one id from another.
 */
#pragma once

// Control ids of template 44248 and the texts of section "LLAlarmSet" of the level alarm settings
// page.

#include "platform/WinConst.h"

namespace llalarm {

// The same number as IdPvHiHi: here it names the template, there an edit on it.
inline constexpr UINT IDD = 44248;

// Enable marks.
inline constexpr int IdPvHiHiEnable = 3002;
// The marks run Hi-Hi, Lo, Hi, Lo-Lo, while the edits run Hi-Hi, Hi, Lo, Lo-Lo. A loop that pairs
// mark 3002 + k with edit 44248 + k would swap Hi and Lo.
inline constexpr int IdPvLoEnable = 3003;
inline constexpr int IdPvHiEnable = 3004;
inline constexpr int IdPvLoLoEnable = 3005;
inline constexpr int IdProcessHiEnable = 3006;
inline constexpr int IdProcessLoEnable = 3007;
inline constexpr int IdElectronicsHiEnable = 3008;
inline constexpr int IdElectronicsLoEnable = 3009;

// Edits.
inline constexpr int IdPvHiHi = 44248;
inline constexpr int IdPvHi = 44249;
inline constexpr int IdPvLo = 44250;
inline constexpr int IdPvLoLo = 44251;
inline constexpr int IdProcessHi = 44252;
inline constexpr int IdProcessLo = 44253;
inline constexpr int IdElectronicsHi = 44254;
inline constexpr int IdElectronicsLo = 44255;
inline constexpr int IdPvDeadband = 44256;
inline constexpr int IdTemperatureDeadband = 44257;

// Lies between the enable marks (up to 3009) and the unit labels (from 3011).
inline constexpr int IdApply = 3010;

// Unit labels.
inline constexpr int IdPvHiHiUnit = 3011;
inline constexpr int IdPvHiUnit = 3012;
inline constexpr int IdPvLoUnit = 3013;
inline constexpr int IdPvLoLoUnit = 3014;
// The PV deadband's unit comes before the temperature units, while its edit 44256 comes after the
// temperature edits.
inline constexpr int IdPvDeadbandUnit = 3015;
inline constexpr int IdProcessHiUnit = 3016;
inline constexpr int IdProcessLoUnit = 3017;
inline constexpr int IdElectronicsHiUnit = 3018;
inline constexpr int IdElectronicsLoUnit = 3019;
inline constexpr int IdTemperatureDeadbandUnit = 3020;

// Groups and labels.
inline constexpr int IdPvGroup = 3021;
inline constexpr int IdPvHiHiLabel = 3022;
inline constexpr int IdPvHiLabel = 3023;
inline constexpr int IdPvLoLabel = 3024;
inline constexpr int IdPvLoLoLabel = 3025;
inline constexpr int IdPvDeadbandLabel = 3026;
inline constexpr int IdProcessGroup = 3027;
inline constexpr int IdProcessHiLabel = 3028;
inline constexpr int IdProcessLoLabel = 3029;
inline constexpr int IdElectronicsHiLabel = 3030;
inline constexpr int IdElectronicsLoLabel = 3031;
inline constexpr int IdTemperatureDeadbandLabel = 3032;
// This group's number follows its labels, unlike the PV and process groups, whose numbers come
// first.
inline constexpr int IdElectronicsGroup = 3033;

// Texts of section "LLAlarmSet".
inline constexpr int TxtCaption = 11700;
inline constexpr int TxtPvAlarm = 11701;
// From here to 11709 the texts alternate, the enable text of a limit first and its alarm text
// next.
inline constexpr int TxtHiHiEnable = 11702;
inline constexpr int TxtHiHiAlarm = 11703;
inline constexpr int TxtPvHiEnable = 11704;
inline constexpr int TxtPvHiAlarm = 11705;
inline constexpr int TxtPvLoEnable = 11706;
inline constexpr int TxtPvLoAlarm = 11707;
inline constexpr int TxtLoLoEnable = 11708;
inline constexpr int TxtLoLoAlarm = 11709;
inline constexpr int TxtPvDeadband = 11710;
inline constexpr int TxtProcessAlarm = 11711;
inline constexpr int TxtProcessHiEnable = 11712;
inline constexpr int TxtProcessHiAlarm = 11713;
inline constexpr int TxtProcessLoEnable = 11714;
inline constexpr int TxtProcessLoAlarm = 11715;
inline constexpr int TxtElectronicsAlarm = 11716;
inline constexpr int TxtElectronicsHiEnable = 11717;
inline constexpr int TxtElectronicsHiAlarm = 11718;
inline constexpr int TxtElectronicsLoEnable = 11719;
inline constexpr int TxtElectronicsLoAlarm = 11720;
inline constexpr int TxtTemperatureDeadband = 11721;
inline constexpr int TxtApply = 11722;
inline constexpr int TxtIllegalPvAlarm = 11723;
inline constexpr int TxtNotANumber = 11724;
// Outside the run 11700 to 11724 of the other texts.
inline constexpr int TxtNoChange = 13000;

} // namespace llalarm
