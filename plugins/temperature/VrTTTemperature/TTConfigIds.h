/*
 * Ties the parts of the page together by number: the template stamps these ids on its widgets, the
 * page class finds the widgets again by the same ids, and the string table is keyed by the text
 * numbers. Control ids and text ids are separate sets that overlap, so 4011 is both the Correct
 * button and the message about a bad damping; a number has a meaning only with the call it is
 * passed to. The arrays name controls that the page switches, hides or fills as one set.
 */
#pragma once

// Control ids of template 3999 and the texts of section "TTconfig" of the PV settings page of the
// earliest temperature transmitters.

#include "platform/WinConst.h"

namespace ttconfig {

inline constexpr UINT IDD = 3999;

// Output values.
inline constexpr int IdOutputGroup = 4027;
inline constexpr int IdPvLabel = 4028;
inline constexpr int IdPv = 3967;
inline constexpr int IdPvUnit = 4014;
inline constexpr int IdColdLabel = 4029;
inline constexpr int IdCold = 3968;
inline constexpr int IdColdUnit = 4013;
inline constexpr int IdCurrentLabel = 4030;
inline constexpr int IdCurrent = 3969;
inline constexpr int IdPercentLabel = 4031;
inline constexpr int IdPercent = 3970;
// PV settings.
inline constexpr int IdSettingGroup = 4035;
inline constexpr int IdPvTypeLabel = 4036;
inline constexpr int IdPvType = 3973;
inline constexpr int IdDampingLabel = 4037;
inline constexpr int IdDamping = 3972;
inline constexpr int IdUnitLabel = 4038;
inline constexpr int IdUnit = 3974;
inline constexpr int IdSettingLabel = 4039;
inline constexpr int IdUpperLabel = 4040;
inline constexpr int IdUpper = 3975;
inline constexpr int IdUpperUnit = 4017;
inline constexpr int IdLowerLabel = 4041;
inline constexpr int IdLower = 3976;
inline constexpr int IdLowerUnit = 4018;
inline constexpr int IdByCurrentLabel = 4042;
inline constexpr int IdSetUpper = 3986;
inline constexpr int IdSetLower = 3987;
inline constexpr int IdPvZero = 3996;
inline constexpr int IdApply = 4000;
// Range correction.
inline constexpr int IdRangeGroup = 4032;
inline constexpr int IdPointLabel = 4033;
inline constexpr int IdPoint = 4023;
inline constexpr int IdValueLabel = 4034;
inline constexpr int IdValue = 4024;
inline constexpr int IdGetValue = 4025;
inline constexpr int IdCorrect = 4011;

// EnableButtons switches these as one set. A button that starts a job but is missing here would
// keep its state when the others are disabled.
inline constexpr int kJobButtons[] = {IdApply, IdSetUpper, IdSetLower, IdPvZero, IdGetValue, IdCorrect};
// Display shows or hides these by device type. The group box is listed with its children, so the
// visible flag of each child is set as well.
inline constexpr int kRangeControls[] = {IdRangeGroup, IdPointLabel, IdPoint, IdValueLabel, IdValue, IdGetValue, IdCorrect};
// Display writes the name of the range unit into these. The cold item's unit label is not among
// them, because OnInitDialog fixes it to °C.
inline constexpr int kUnitNameLabels[] = {IdPvUnit, IdUpperUnit, IdLowerUnit};

// The output values are read every 4 s while the page is idle.
inline constexpr UINT kOutputTimer = 4;
inline constexpr UINT kOutputPeriodMs = 4000;

// Texts of section "TTconfig". Control c (4027 to 4042) takes text c - 4.
inline constexpr int TxtCaption = 4022;
// Control 4027 takes text 4023 and control 4042 takes text 4038, so both runs must stay in the
// same order and without gaps. Text 4039 is the first one outside this rule and is asked for by
// name.
inline constexpr int kControlTextOffset = 4;
inline constexpr int TxtApply = 4039;
inline constexpr int TxtGetValue = 4040;
inline constexpr int TxtCorrect = 4041;
inline constexpr int TxtSetUpper = 4042;
inline constexpr int TxtSetLower = 4043;
inline constexpr int TxtPvZero = 4044;
inline constexpr int TxtPointUpper = 4045;
inline constexpr int TxtPointLower = 4046;

inline constexpr int TxtDampingFailed = 4002;
inline constexpr int TxtRangeFailed = 4003;
inline constexpr int TxtUnitFailed = 4006;
inline constexpr int TxtPvTypeFailed = 4007;
inline constexpr int TxtReReadFailed = 4010;
inline constexpr int TxtBadDamping = 4011;
inline constexpr int TxtUnitAndRange = 4013;
inline constexpr int TxtNoChanges = 4014;
inline constexpr int TxtAskSetUpper = 4017;
inline constexpr int TxtAskSetLower = 4018;
inline constexpr int TxtSetUpperFailed = 4019;
inline constexpr int TxtSetLowerFailed = 4020;
inline constexpr int TxtChoosePoint = 4047;
inline constexpr int TxtReadValueFirst = 4048;
inline constexpr int TxtLowBias = 4049;
inline constexpr int TxtUpBias = 4050;
inline constexpr int TxtCorrectFailed = 4052;
inline constexpr int TxtPvZeroFailed = 4053;
inline constexpr int TxtAskPvZero = 4054;
inline constexpr int TxtAskCorrect = 4055;
inline constexpr int TxtBadUpper = 4056;
inline constexpr int TxtBadLower = 4057;
// This program's own: a range without span cannot be corrected.
inline constexpr int TxtNoSpan = 4090;

} // namespace ttconfig
