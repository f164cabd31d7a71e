/*
 * Numbers the controls and texts of the page so that separate code can agree on them without
 * sharing widget pointers. The template builder puts the control ids on the widgets it creates,
 * and the job results name their target edit by the same ids. Control ids must stay unique: 1001
 * to 1043 are each used once, spread over the three blocks below, so the next free one is 1044. A
 * button id may not be 0, because the row builder takes 0 as no button.
 */
#pragma once

// Control ids of template 1000 and the texts of section "LLFactory" of the level factory tool page.

#include "platform/WinConst.h"

namespace llfactory {

// Names the dialog template as a whole and is given to no control.
inline constexpr UINT IDD = 1000;

// Buttons.
inline constexpr int IdReadNegativeVoltage = 1001;
inline constexpr int IdReadPositiveVoltage = 1002;
inline constexpr int IdCalculateAngle = 1003;
inline constexpr int IdWriteAngleValues = 1004;
inline constexpr int IdReadAngleValues = 1005;
inline constexpr int IdReadLowTemperature = 1012;
inline constexpr int IdReadHighTemperature = 1013;
inline constexpr int IdCalculateCoefficient = 1014;
inline constexpr int IdWriteCoefficient = 1015;
inline constexpr int IdReadCoefficient = 1016;
inline constexpr int IdWriteLongAddress = 1022;
inline constexpr int IdReadLongAddress = 1023;
inline constexpr int IdReadCurrentAngle = 1040;
inline constexpr int IdReadCurrentVoltage = 1043;

// Edits.
inline constexpr int IdNegativeVoltage = 1006;
inline constexpr int IdNegativeAngle = 1007;
inline constexpr int IdPositiveVoltage = 1008;
inline constexpr int IdPositiveAngle = 1009;
inline constexpr int IdAngleStandard = 1010;
inline constexpr int IdAngleImbalance = 1011;
inline constexpr int IdLowTemperature = 1017;
// One reading job fills this edit together with IdLowTemperature, so the voltage and the
// temperature of a pair come from the same run. IdHighVoltage and IdHighTemperature are paired the
// same way.
inline constexpr int IdLowVoltage = 1018;
inline constexpr int IdHighTemperature = 1019;
inline constexpr int IdHighVoltage = 1020;
inline constexpr int IdCoefficient = 1021;
inline constexpr int IdLongAddress = 1024;
// Has two sources: the stored imbalance from the angle values job and the measured voltage from
// the current voltage job. The job that ends last decides what stands here.
inline constexpr int IdVoltageImbalance = 1042;

// Groups and labels.
inline constexpr int IdNegativeVoltageLabel = 1025;
inline constexpr int IdPositiveVoltageLabel = 1026;
inline constexpr int IdAngleGroup = 1027;
inline constexpr int IdAngleStandardLabel = 1028;
inline constexpr int IdAngleImbalanceLabel = 1029;
inline constexpr int IdNegativeAngleLabel = 1030;
inline constexpr int IdPositiveAngleLabel = 1031;
inline constexpr int IdCoefficientGroup = 1032;
inline constexpr int IdLowTemperatureLabel = 1033;
inline constexpr int IdHighTemperatureLabel = 1034;
inline constexpr int IdLowVoltageLabel = 1035;
inline constexpr int IdHighVoltageLabel = 1036;
inline constexpr int IdCoefficientLabel = 1037;
inline constexpr int IdLongAddressGroup = 1038;
inline constexpr int IdLongAddressLabel = 1039;
inline constexpr int IdVoltageImbalanceLabel = 1041;

// Texts of section "LLFactory".
inline constexpr int TxtCaption = 12200;
inline constexpr int TxtAngleGroup = 12201;
inline constexpr int TxtNegativeVoltage = 12202;
inline constexpr int TxtPositiveVoltage = 12203;
inline constexpr int TxtAngleStandard = 12204;
inline constexpr int TxtAngleImbalance = 12205;
inline constexpr int TxtNegativeAngle = 12206;
inline constexpr int TxtPositiveAngle = 12207;
// Read, Write and Calculate have one text each, although the page has several buttons of each
// kind.
inline constexpr int TxtRead = 12208;
inline constexpr int TxtWrite = 12209;
inline constexpr int TxtCalculate = 12210;
inline constexpr int TxtCoefficientGroup = 12211;
inline constexpr int TxtLowTemperature = 12212;
inline constexpr int TxtHighTemperature = 12213;
inline constexpr int TxtCoefficient = 12214;
inline constexpr int TxtLowVoltage = 12215;
inline constexpr int TxtHighVoltage = 12216;
inline constexpr int TxtLongAddressGroup = 12217;
inline constexpr int TxtLongAddress = 12218;
inline constexpr int TxtReadCurrentAngle = 12219;
inline constexpr int TxtVoltageImbalance = 12220;
inline constexpr int TxtReadCurrentVoltage = 12221;
// The page's own messages.
inline constexpr int TxtNotANumber = 12230;
inline constexpr int TxtCannotCalculate = 12231;
inline constexpr int TxtLongAddressRange = 12232;

} // namespace llfactory
