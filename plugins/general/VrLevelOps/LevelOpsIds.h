/*
 * Gives names to the numbers that the level meter page shares with its template and its language
 * section. Control ids and text ids are separate series that overlap, so 16002 is both
 * IdPercentage and TxtCalibrationGroup, and only the place of use tells them apart. The command
 * button array gathers the controls that are locked together during a job.
 */
#pragma once

// Control ids of template 16000 and the texts of section "LevelOps" of the level meter's special
// commands page.

#include "platform/WinConst.h"

namespace levelops {

// Equal to IdDisplayList, which does not clash because one numbers a template and the other a
// control in it.
inline constexpr UINT IDD = 16000;

// Controls.
inline constexpr int IdDisplayList = 16000;
inline constexpr int IdPointList = 16001;
inline constexpr int IdPercentage = 16002;
// The command buttons are not one id range: 16003 to 16007 are together, but 16016, 16019, 16032
// and 16037 stand apart. A loop over ids would hit other controls, so kCommandButtons lists them,
// and a new command button has to be added there.
inline constexpr int IdRestoreFactory = 16003;
inline constexpr int IdSaveFactory = 16004;
inline constexpr int IdRestoreSystem = 16005;
inline constexpr int IdRestorePvZero = 16006;
inline constexpr int IdSetDisplay = 16007;
inline constexpr int IdSensorValue = 16009;
inline constexpr int IdHigh = 16013;
inline constexpr int IdLow = 16014;
inline constexpr int IdSetCalibration = 16016;
inline constexpr int IdPeriod = 16017;
inline constexpr int IdSetHighLow = 16019;
inline constexpr int IdCalibrationGroup = 16020;
inline constexpr int IdPointLabel = 16021;
inline constexpr int IdPercentageLabel = 16022;
inline constexpr int IdHighLowGroup = 16023;
inline constexpr int IdHighLabel = 16024;
inline constexpr int IdLowLabel = 16025;
inline constexpr int IdPeriodGroup = 16026;
inline constexpr int IdPeriodLabel = 16027;
inline constexpr int IdSensorValueLabel = 16029;
inline constexpr int IdDisplayGroup = 16030;
inline constexpr int IdDisplayLabel = 16031;
inline constexpr int IdSetPeriod = 16032;
inline constexpr int IdCalibrateCard = 16037;
inline constexpr int IdHighUnit = 16038;
inline constexpr int IdLowUnit = 16039;
inline constexpr int IdPeriodUnit = 16040;
inline constexpr int IdSensorModeList = 16041;
inline constexpr int IdSensorModeLabel = 16042;

// The nine command buttons: disabled while any job runs.
inline constexpr int kCommandButtons[] = {IdSetCalibration, IdSetDisplay,     IdSetHighLow,
                                          IdSetPeriod,      IdRestoreFactory, IdSaveFactory,
                                          IdRestoreSystem,  IdRestorePvZero,  IdCalibrateCard};

// Texts of section "LevelOps".
enum TextId : int {
    TxtCaption = 16001,
    TxtCalibrationGroup = 16002,
    TxtPoint = 16003,
    TxtPercentage = 16004,
    TxtSet = 16005,
    TxtDisplayGroup = 16006,
    TxtDisplayCode = 16007,
    TxtHighLowGroup = 16008,
    TxtHigh = 16009,
    TxtLow = 16010,
    TxtPeriodGroup = 16011,
    TxtPeriod = 16012,
    // The numbering jumps here from 16012 to 16019. Values are written out because they must match
    // the keys of the language section, not the order of this list.
    TxtRestoreFactoryButton = 16019,
    TxtRestoreSystemButton = 16020,
    TxtSaveFactoryButton = 16021,
    TxtRestorePvZeroButton = 16022,
    TxtLeaveWhileBusy = 16023,
    TxtDisplaySet = 16024,
    TxtDisplayFailed = 16025,
    TxtFactoryRestored = 16026,
    TxtFactoryFailed = 16027,
    TxtAskDisplay = 16028,
    TxtAskFactory = 16029,
    TxtAskPvZero = 16030,
    TxtPvZeroRestored = 16031,
    TxtPvZeroFailed = 16032,
    // The text for a code is this value plus the code, so code 3 gives 16038. A code of 5 would
    // land on TxtPoint1. An enumerator added after this one without a value would become 16036 and
    // share the text of code 1.
    TxtDisplayPv = 16035, // 16035 to 16039: the display codes 0 to 4
    TxtPoint1 = 16040,
    TxtPoint2 = 16041,
    TxtAskHighLow = 16042,
    TxtAskPeriod = 16044,
    TxtAskSystem = 16045,
    // High and low have separate result texts, although IdSetHighLow is the one command button for
    // the pair.
    TxtHighSet = 16046,
    TxtHighFailed = 16047,
    TxtLowSet = 16048,
    TxtLowFailed = 16049,
    TxtAskSaveFactory = 16050,
    TxtAskCalibration = 16053,
    TxtCalibrationSet = 16054,
    TxtCalibrationFailed = 16055,
    TxtPeriodSet = 16056,
    TxtPeriodFailed = 16057,
    TxtAskCard = 16058,
    TxtCardCalibrated = 16059,
    TxtCardFailed = 16060,
    TxtCardButton = 16061,
    TxtPercentageInvalid = 16062,
    TxtPeriodInvalid = 16063,
    TxtHighInvalid = 16064,
    TxtLowInvalid = 16065,
    TxtNoChange = 16066,
    TxtSensorValue = 16067,
    TxtCalibrationReadFailed = 16069,
    TxtSystemRestored = 16070,
    TxtSystemFailed = 16071,
    TxtSeconds = 16072,
    TxtManual = 16073,
    TxtAuto = 16074,
    TxtSensorMode = 16075,
    // Not one of the page's original texts: a manual sensor value that is no number is refused.
    TxtSensorValueInvalid = 16076,
};

} // namespace levelops
