/*
 * Ties the page's widgets, code and texts together by number. The template gives each control its
 * id, the page code reaches the control through that id, and the text ids are the keys of both the
 * language look-up and the built-in English table. Both text enums feed that one table, so their
 * numbers must not overlap: one runs from 44444 to 44472, the other from 5002 to 5055. The arrays
 * let a whole group of controls be handled in one loop, so a new control has to be entered in each
 * group it belongs to.
 */
#pragma once

// Control ids of template 44443 and the texts of sections "CellSetup" and "PTConfig" of the
// pressure-sensor settings page.

#include "platform/WinConst.h"

namespace cellsetup {

inline constexpr UINT IDD = 44443;

// Controls.
inline constexpr int IdPressureType = 1000;
inline constexpr int IdMaker = 1001;
inline constexpr int IdPressureTypeLabel = 1002;
inline constexpr int IdMakerLabel = 1003;
inline constexpr int IdSet = 1004;
inline constexpr int IdHighLabel = 1005;
inline constexpr int IdLowLabel = 1006;
inline constexpr int IdPressureLabel = 1007;
inline constexpr int IdTemperatureLabel = 1008;
// The device's own value, read-only in the template; the value the user types for comparison has
// its own id, IdVerifyHigh.
inline constexpr int IdHigh = 1009;
inline constexpr int IdPressure = 1010;
inline constexpr int IdLow = 1011;
// Has no unit id beside it, because the template puts a fixed degree sign there. The same holds
// for IdVerifyTemperature.
inline constexpr int IdTemperature = 1012;
inline constexpr int IdHighUnit = 1013;
inline constexpr int IdLowUnit = 1014;
inline constexpr int IdPressureUnit = 1015;
inline constexpr int IdRefresh = 1016;
// Limited to nine characters in the template, the size of the serial number field in the write
// request.
inline constexpr int IdSerial = 1017;
inline constexpr int IdSerialLabel = 1018;
inline constexpr int IdZeroLabel = 1019;
inline constexpr int IdZero = 1020;
inline constexpr int IdFactorKLabel = 1021;
// The two factors have no unit ids, and the template leaves their unit cells empty.
inline constexpr int IdFactorK = 1022;
inline constexpr int IdFactorBLabel = 1023;
inline constexpr int IdFactorB = 1024;
inline constexpr int IdUpLabel = 1025;
inline constexpr int IdUp = 1026;
inline constexpr int IdDownLabel = 1027;
inline constexpr int IdDown = 1028;
inline constexpr int IdZeroUnit = 1029;
inline constexpr int IdUpUnit = 1030;
inline constexpr int IdDownUnit = 1031;
// From here to 1042 are the fields the user fills in for Verify, in the same order as the device's
// values from 1009 to 1012: high, pressure, low, temperature.
inline constexpr int IdVerifyHigh = 1039;
inline constexpr int IdVerifyPressure = 1040;
inline constexpr int IdVerifyLow = 1041;
inline constexpr int IdVerifyTemperature = 1042;
inline constexpr int IdVerifyHighUnit = 1043;
inline constexpr int IdVerifyLowUnit = 1044;
inline constexpr int IdVerifyPressureUnit = 1045;
inline constexpr int IdVerify = 1046;
inline constexpr int IdPvZero = 2008;
inline constexpr int IdRangeGroup = 2039;
inline constexpr int IdPointLabel = 2040;
inline constexpr int IdValueLabel = 2041;
inline constexpr int IdPoint = 4009;
inline constexpr int IdReadValue = 4010;
inline constexpr int IdDownload = 4011;
// Read-only in the template: ReadPresentValue fills it with six decimals.
inline constexpr int IdValue = 4012;

// The controls the jobs disable while they run.
inline constexpr int kJobControls[] = {IdPressureType, IdMaker, IdSet, IdHigh, IdPressure, IdLow, IdTemperature,
                                       IdPoint, IdValue, IdReadValue, IdDownload, IdZero, IdFactorK, IdFactorB,
                                       IdSerial, IdUp, IdDown, IdPvZero, IdRefresh, IdVerifyHigh,
                                       IdVerifyPressure, IdVerifyLow, IdVerifyTemperature, IdVerify};
// The range-correct controls, shown for one device family only.
inline constexpr int kRangeControls[] = {IdRangeGroup, IdPointLabel, IdPoint, IdValueLabel, IdValue, IdReadValue,
                                         IdDownload};
// Every unit label.
inline constexpr int kUnitLabels[] = {IdHighUnit, IdLowUnit, IdPressureUnit, IdZeroUnit, IdUpUnit, IdDownUnit,
                                      IdVerifyHighUnit, IdVerifyLowUnit, IdVerifyPressureUnit};

// Texts of section "CellSetup".
enum CellTextId : int {
    TxtCaption = 44444,
    TxtPressureType = 44445,
    TxtMaker = 44446,
    TxtSet = 44447,
    TxtHigh = 44448,
    TxtLow = 44449,
    TxtPressure = 44450,
    TxtTemperature = 44451,
    TxtNoDevice = 44452,
    // Shown when command 222 fails, whether it was sent by Set or as the first step of Verify.
    TxtSetFailed = 44453,
    TxtTypePress = 44454, // 44454 to 44457: the four pressure types
    // The four pressure types take 44454 to 44457, though only the first has a name, so the makers
    // can start no lower than 44458.
    TxtMakerPelvar = 44458,
    TxtMakerOther = 44459,
    TxtRefresh = 44460,
    TxtZero = 44461,
    TxtFactorK = 44462,
    TxtFactorB = 44463,
    TxtUp = 44464,
    TxtDown = 44465,
    TxtSerial = 44466,
    TxtVerify = 44467,
    TxtVerifyEmpty = 44468,
    TxtVerifySuccess = 44469,
    TxtVerifyFail = 44470,
    // Not among the page's original texts: a span of zero refuses the check instead of passing it.
    TxtVerifyNoSpan = 44471,
    // Shown when the transducer limits give no usable span, since the bias is a fraction of that
    // span.
    TxtRangeNoSpan = 44472,
};

// Texts of section "PTConfig", shared with other pages.
enum PtConfigTextId : int {
    // These numbers belong to a section other pages use too, so they cannot be renumbered for this
    // page alone.
    TxtUpLimit = 5002,
    TxtLowLimit = 5003,
    TxtPvZeroButton = 5025,
    TxtRangeGroup = 5026,
    TxtPoint = 5027,
    TxtValue = 5028,
    TxtReadValue = 5029,
    TxtDownload = 5030,
    TxtAskPvZero = 5045,
    TxtPvZeroFailed = 5048,
    TxtAskRangeCorrect = 5049,
    TxtChoosePoint = 5050,
    TxtReadValueFirst = 5051,
    // The value lies further from the low limit than one hundredth of the transducer span;
    // TxtUpBias is the same for the up limit.
    TxtLowBias = 5052,
    TxtUpBias = 5053,
    TxtRangeFailed = 5055,
};

} // namespace cellsetup
