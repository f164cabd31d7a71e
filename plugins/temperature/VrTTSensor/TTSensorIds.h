/*
 * Gives the sensor page's code one shared set of numbers. The template puts the control ids on the
 * widgets, and the page finds the widgets, recognises clicked buttons and fetches texts through
 * the same constants. Arrays with two entries are indexed by the sensor, 0 or 1, so one loop body
 * can serve both sensors. Control ids and text ids are separate sets that meet only where the page
 * pairs a control with its text.
 */
#pragma once

// Control ids of template 1000 and the texts of section "TTSen" of the sensor page of the
// earliest temperature transmitters.

#include "platform/WinConst.h"

namespace ttsensor {

inline constexpr UINT IDD = 1000;

// Per sensor: index 0 sensor 1, index 1 sensor 2.
inline constexpr int IdGroup[] = {1005, 1012};
inline constexpr int IdRawLabel[] = {1006, 1013};
inline constexpr int IdRaw[] = {2028, 2031};
inline constexpr int IdRawUnit[] = {4015, 4016};
inline constexpr int IdChannelLabel[] = {1007, 1014};
inline constexpr int IdChannel[] = {2027, 2030};
inline constexpr int IdTypeLabel[] = {1008, 1015};
inline constexpr int IdType[] = {4002, 4005};
inline constexpr int IdWiringLabel[] = {1009, 1016};
inline constexpr int IdWiring[] = {4003, 4006};
inline constexpr int IdColdLabel[] = {1010, 1017};
inline constexpr int IdCold[] = {4004, 4007};
inline constexpr int IdZeroCalibrate[] = {2029, 2032};
// The numbers run downwards here and in IdR0, so the id for sensor 2 cannot be had by adding a
// fixed step to the one for sensor 1; go through the array.
inline constexpr int IdFirstCalibrate[] = {2034, 2033};
inline constexpr int IdR0Label[] = {1011, 1018};
inline constexpr int IdR0[] = {1003, 1001};
inline constexpr int IdCorrect[] = {1002, 1004};
inline constexpr int IdCalc[] = {1025, 1026};
// Common.
inline constexpr int IdLimitGroup = 1019;
inline constexpr int IdUpperLabel = 1020;
inline constexpr int IdLowerLabel = 1021;
inline constexpr int IdSpanLabel = 1022;
inline constexpr int IdUpper = 2016;
inline constexpr int IdLower = 2017;
inline constexpr int IdSpan = 2018;
inline constexpr int IdUpperUnit = 4019;
inline constexpr int IdLowerUnit = 4020;
inline constexpr int IdSpanUnit = 4021;
inline constexpr int IdColdTemperatureLabel = 1023;
inline constexpr int IdColdTemperature = 2006;
// Has the same number as IDD, which does no harm: one names the template, the other a control
// inside it.
inline constexpr int IdApply = 1000;
// Hidden, in no exchange.
inline constexpr int IdSerialLabel = 1024;
inline constexpr int IdSerial = 2015;

// The buttons that are disabled while a job runs: Apply and the four pairs for zero, correct,
// factory calibration and calc. The ids are repeated as plain numbers, so a change to one above
// must be made here too, or that button stays enabled during a job.
inline constexpr int kJobButtons[] = {1000, 2029, 2032, 1002, 1004, 2034, 2033, 1025, 1026};

// The page's values are read again every 4 s while it is idle.
inline constexpr UINT kRefreshTimer = 3;
inline constexpr UINT kRefreshPeriodMs = 4000;

// Texts of section "TTSen".
inline constexpr int TxtCaption = 4522;
inline constexpr int TxtSetFailed[] = {4508, 4509};
inline constexpr int TxtUnitOrRangeFailed = 4510;
inline constexpr int TxtNoChanges = 4514;
inline constexpr int TxtAskZero[] = {4515, 4516};
inline constexpr int TxtCalibrateFailed = 4521;
inline constexpr int TxtAskFirst[] = {4523, 4524};
inline constexpr int TxtAskR0[] = {4525, 4526};
inline constexpr int TxtFirstFailed = 4527;
inline constexpr int TxtR0Failed = 4528;
// The two titles are not neighbours: 4530 to 4538 between them are texts both sensors share.
inline constexpr int TxtGroup[] = {4529, 4539};
inline constexpr int TxtRaw = 4530;
inline constexpr int TxtChannel = 4531;
inline constexpr int TxtType = 4532;
inline constexpr int TxtWiring = 4533;
inline constexpr int TxtCold = 4534;
inline constexpr int TxtZeroCalibrate = 4535;
inline constexpr int TxtFirstCalibrate = 4536;
inline constexpr int TxtR0 = 4537;
inline constexpr int TxtCorrect = 4538;
inline constexpr int TxtLimitGroup = 4540;
inline constexpr int TxtUpper = 4541;
inline constexpr int TxtLower = 4542;
inline constexpr int TxtSpan = 4543;
inline constexpr int TxtColdTemperature = 4544;
inline constexpr int TxtApply = 4545;
inline constexpr int TxtR0OutOfLimit = 4546;
inline constexpr int TxtWrongType = 4547;
inline constexpr int TxtNotNearZero = 4548;
inline constexpr int TxtCalcFailed = 4549;
inline constexpr int TxtCalcDone = 4550;
inline constexpr int TxtCalc = 4552;
// This program's own: the sensor type switched for Calc could not be set back.
inline constexpr int TxtRestoreFailed[] = {4590, 4591};

} // namespace ttsensor
