/*
 * Ties the page's template, its logic and its text table together by number. The template gives a
 * widget one of the control ids, the logic pairs a value's text with the same id, and the text ids
 * select entries of the English table. Control ids run from 5000 to 5050, text ids from 11900
 * upwards. A number changed here follows the name through the code, but a text id must also match
 * the number used in the language file.
 */
#pragma once

// Control ids of template 5000, the timer and the texts of section "LLTrouble" of the level
// troubleshooting page.

#include "platform/WinConst.h"

namespace lltrouble {

// The template id has the same value as IdMicroprocessorWrites. One names the whole template and
// the other a control on it, so they serve in different places.
inline constexpr UINT IDD = 5000;
// Paces the polling rounds.
inline constexpr UINT kTimerId = 232;
inline constexpr UINT kTimerMs = 100;

// Edits: the write counters.
inline constexpr int IdMicroprocessorWrites = 5000;
inline constexpr int IdElectronicsWrites = 5001;
inline constexpr int IdTransducerWrites = 5002;
// Edits: the hardware monitors.
inline constexpr int IdAlarmJumper = 5022; // combo box
inline constexpr int IdFreeTime = 5019;
inline constexpr int IdSensorDrive = 5020;
inline constexpr int IdMonitorVoltage = 5021;
// Edits: the internal quantities.
inline constexpr int IdTorqueTubeVoltage = 5003;
inline constexpr int IdTemperatureScalar = 5004;
inline constexpr int IdMagneticCorrection = 5005;
inline constexpr int IdReferenceCouplingPoint = 5006;
inline constexpr int IdDryDegrees = 5007;
inline constexpr int IdDegreesNew = 5008;
inline constexpr int IdRcor = 5009;
inline constexpr int IdRcorPerLength = 5010;
inline constexpr int IdBuoyancy = 5011;
inline constexpr int IdVolumeTimesDensity = 5012;
inline constexpr int IdApparentGravity = 5013;
inline constexpr int IdUpperGravity = 5014;
inline constexpr int IdLowerGravity = 5015;
inline constexpr int IdPvNormalised = 5016;
inline constexpr int IdPvAbsolute = 5017;
inline constexpr int IdProcv = 5018;
// Its number lies after the labels' 5048, outside the run 5003 to 5018 of the other quantities, so
// a loop over that run would miss it.
inline constexpr int IdDegreesCurrent = 5049;

// Groups and labels.
inline constexpr int IdWritesGroup = 5023;
inline constexpr int IdMicroprocessorLabel = 5024;
inline constexpr int IdElectronicsLabel = 5025;
inline constexpr int IdTransducerLabel = 5026;
inline constexpr int IdMonitorsGroup = 5027;
inline constexpr int IdAlarmJumperLabel = 5028;
inline constexpr int IdFreeTimeLabel = 5029;
inline constexpr int IdSensorDriveLabel = 5030;
inline constexpr int IdMonitorVoltageLabel = 5031;
inline constexpr int IdQuantitiesGroup = 5032;
// For the quantities from 5003 to 5018 the label's id is the edit's plus 30, as here 5033. This
// holds neither for the monitors (5019 and 5029) nor for the current degrees (5049 and 5050), so
// name both ids instead of calculating one.
inline constexpr int IdTorqueTubeVoltageLabel = 5033;
inline constexpr int IdTemperatureScalarLabel = 5034;
inline constexpr int IdMagneticCorrectionLabel = 5035;
inline constexpr int IdReferenceCouplingPointLabel = 5036;
inline constexpr int IdDryDegreesLabel = 5037;
inline constexpr int IdDegreesNewLabel = 5038;
inline constexpr int IdRcorLabel = 5039;
inline constexpr int IdRcorPerLengthLabel = 5040;
inline constexpr int IdBuoyancyLabel = 5041;
inline constexpr int IdVolumeTimesDensityLabel = 5042;
inline constexpr int IdApparentGravityLabel = 5043;
inline constexpr int IdUpperGravityLabel = 5044;
inline constexpr int IdLowerGravityLabel = 5045;
inline constexpr int IdPvNormalisedLabel = 5046;
inline constexpr int IdPvAbsoluteLabel = 5047;
inline constexpr int IdProcvLabel = 5048;
inline constexpr int IdDegreesCurrentLabel = 5050;

// Texts of section "LLTrouble".
inline constexpr int TxtCaption = 11900;
inline constexpr int TxtWritesGroup = 11901;
inline constexpr int TxtMicroprocessor = 11902;
inline constexpr int TxtElectronics = 11903;
inline constexpr int TxtTransducer = 11904;
inline constexpr int TxtMonitorsGroup = 11905;
inline constexpr int TxtAlarmJumper = 11906;
inline constexpr int TxtFreeTime = 11907;
inline constexpr int TxtSensorDrive = 11908;
inline constexpr int TxtMonitorVoltage = 11909;
inline constexpr int TxtTorqueTubeVoltage = 11911;
inline constexpr int TxtTemperatureScalar = 11912;
inline constexpr int TxtMagneticCorrection = 11913;
inline constexpr int TxtReferenceCouplingPoint = 11914;
// The dry degrees have no text id, because the template writes their label "DDry" itself. The same
// goes for Rcor and the buoyancy, among others.
inline constexpr int TxtDegreesNew = 11916;
inline constexpr int TxtUpperGravity = 11922;
inline constexpr int TxtLowerGravity = 11923;
inline constexpr int TxtQuantitiesGroup = 11927;
inline constexpr int TxtDegreesCurrent = 11928;
// Section "global": the alarm jumper's texts, one per row of the alarm selection table.
inline constexpr int TxtFirstAlarmSelection = 160000;

} // namespace lltrouble
