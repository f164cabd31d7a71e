/*
 * Gives numbers to the page's controls and texts, so that the template, the string table and the
 * jobs refer to the same item by one name. The template attaches the Id values to the widgets it
 * creates. The Txt values are looked up together with a section name, but the English table lists
 * them without a section, so a text id has to be unique across all the sections here.
 */
#pragma once

// Control ids of template 2039 and the texts of the PV settings page of the dual-sensor
// temperature transmitters (section "ZV718config", and a few of "RX4491", "info" and "CellSetup").

#include "platform/WinConst.h"

namespace zv718config {

// Also the number under which ZV718ConfigTemplate builds its template.
inline constexpr UINT IDD = 2039;

// PV settings.
inline constexpr int IdSettingGroup = 2100;
inline constexpr int IdDampingLabel = 2104;
inline constexpr int IdDamping = 2007;
inline constexpr int IdUnitLabel = 2106;
inline constexpr int IdUnit = 2009;
inline constexpr int IdSettingLabel = 2108;
inline constexpr int IdUpperLabel = 2110;
inline constexpr int IdUpper = 2010;
// The two unit labels stand beside the upper and lower edits; the template creates them without
// text.
inline constexpr int IdUpperUnit = 2064;
inline constexpr int IdLowerLabel = 2112;
inline constexpr int IdLower = 2011;
inline constexpr int IdLowerUnit = 2067;
inline constexpr int IdByCurrentLabel = 2114;
inline constexpr int IdSetUpper = 2021;
inline constexpr int IdSetLower = 2022;
inline constexpr int IdPvZero = 2031;
inline constexpr int IdApply = 2035;
// Alarm.
inline constexpr int IdAlarmGroup = 4045;
inline constexpr int IdDirectionLabel = 4046;
inline constexpr int IdDirection = 4044;
inline constexpr int IdHighAlarmLabel = 4047;
inline constexpr int IdHighAlarm = 4043;
inline constexpr int IdLowAlarmLabel = 4049;
inline constexpr int IdLowAlarm = 4048;
inline constexpr int IdAlarmTypeLabel = 4067;
inline constexpr int IdAlarmType = 4064;
// Variable mapping.
inline constexpr int IdMappingGroup = 4059;
inline constexpr int IdPvMapLabel = 2086;
inline constexpr int IdPvMap = 4051;
inline constexpr int IdSvMapLabel = 4053;
inline constexpr int IdSvMap = 4054;
inline constexpr int IdTvMapLabel = 4055;
inline constexpr int IdTvMap = 4056;
inline constexpr int IdQvMapLabel = 4057;
inline constexpr int IdQvMap = 4058;
// Write protection.
inline constexpr int IdProtectGroup = 4071;
inline constexpr int IdProtectTypeLabel = 4068;
inline constexpr int IdProtectType = 4069;
inline constexpr int IdProtect = 4065;
inline constexpr int IdUnprotect = 4066;

// Holds every push button the template creates. Keep it in step when a button is added or removed
// there.
inline constexpr int kJobButtons[] = {IdApply, IdSetUpper, IdSetLower, IdPvZero, IdProtect, IdUnprotect};
// The order is PV, SV, TV, QV, so index 0 is the PV list and index 3 the QV list.
inline constexpr int kMapLists[] = {IdPvMap, IdSvMap, IdTvMap, IdQvMap};

// Section "ZV718config".
inline constexpr int TxtCaption = 2074;
// The English text names the limits 0 to 32 in words, so a changed limit has to be changed there
// too.
inline constexpr int TxtBadDamping = 2053;
inline constexpr int TxtUnitAndRange = 2055;
inline constexpr int TxtNoChanges = 2057;
inline constexpr int TxtDampingFailed = 2038;
inline constexpr int TxtBadUpper = 2129;
inline constexpr int TxtBadLower = 2130;
inline constexpr int TxtRangeFailed = 2040;
inline constexpr int TxtUnitFailed = 2046;
inline constexpr int TxtMappingFailed = 2131;
// ApplyJob shows this when a read after the writes is not accepted, at most once per job, although
// the English text speaks of modifying.
inline constexpr int TxtReReadFailed = 2051;
// Shown by ApplyJob when reading sensor one back is not accepted; sensor two has no message.
inline constexpr int TxtSensorReadFailed = 2048;
inline constexpr int TxtAskSetUpper = 2063;
inline constexpr int TxtAskSetLower = 2066;
// RangeSetJob picks between this and the next text by the command it was given.
inline constexpr int TxtSetUpperFailed = 2068;
inline constexpr int TxtSetLowerFailed = 2070;
inline constexpr int TxtAskPvZero = 2127;
inline constexpr int TxtPvZeroFailed = 2126;
inline constexpr int TxtDirectionHigh = 4103;
inline constexpr int TxtDirectionLow = 4104;
// Section "RX4491".
inline constexpr int TxtBadHighAlarm = 50000;
// Like its high counterpart, the English text spells out the permitted currents, here 3.5 to 3.75.
inline constexpr int TxtBadLowAlarm = 50001;
inline constexpr int TxtProtect = 50002;
inline constexpr int TxtUnprotect = 50003;
inline constexpr int TxtImplementationType = 50004;
inline constexpr int TxtSoftwareType = 50005;
inline constexpr int TxtHardwareType = 50006;
inline constexpr int TxtTypesFailed = 50007;
inline constexpr int TxtProtectGroup = 50010;
// This and the next text report success, so ProtectJob shows them without the error icon.
inline constexpr int TxtProtected = 50012;
inline constexpr int TxtUnprotected = 50013;
// This program's own: asked before write protection is removed.
inline constexpr int TxtAskUnprotect = 50020;
// Section "info".
inline constexpr int TxtAlarmFailed = 4105;
// Belongs to the write of the alarm currents; the text before it belongs to the write of the alarm
// direction.
inline constexpr int TxtAlarmCurrentFailed = 9072;
// Section "CellSetup".
inline constexpr int TxtSetFailed = 44453;

} // namespace zv718config
