#pragma once

// Control ids of template 1037 and the texts of section "Liner" (and the one of "PTLiner").

#include "platform/WinConst.h"

namespace liner {

inline constexpr UINT IDD = 1037;

// Controls.
inline constexpr int IdPointList = 1037;
inline constexpr int IdTarget = 1003;
inline constexpr int IdTargetLabel = 1044;
inline constexpr int IdMeasured = 1019;
inline constexpr int IdMeasuredLabel = 1045;
inline constexpr int IdAdd = 1038;
inline constexpr int IdModify = 1039;
inline constexpr int IdDelete = 1040;
inline constexpr int IdMode = 1001;
inline constexpr int IdModeLabel = 1046;
inline constexpr int IdSensor = 1002;
inline constexpr int IdSensorLabel = 1047;
inline constexpr int IdCount = 1004;
inline constexpr int IdCountLabel = 1043;
inline constexpr int IdWrite = 1035;
inline constexpr int IdRestore = 1036;
inline constexpr int IdRead = 1042;

// The buttons a job keeps disabled, and the lists whose choice a running job has taken.
inline constexpr int kButtons[] = {IdWrite, IdRestore, IdAdd, IdModify, IdDelete, IdRead};
inline constexpr int kChoiceLists[] = {IdMode, IdSensor};

// Modes of list 1001.
inline constexpr int kModeValues = 0;   // "D": values in the unit of the primary variable
inline constexpr int kModeCurrents = 1; // "A": values as loop currents in mA

// Texts of section "Liner".
enum TextId : int {
    TxtPointsFull = 6666,
    TxtInputError = 6667,
    TxtCaption = 6668,
    TxtWrite = 6669,
    TxtRestore = 6670,
    TxtRead = 6671,
    TxtCount = 6672,
    TxtTarget = 6673,
    TxtMeasured = 6674,
    TxtMode = 6675,
    TxtAdd = 6676,
    TxtModify = 6677,
    TxtDelete = 6678,
    TxtIndex = 6679,
    TxtModeValues = 6680,
    TxtModeCurrents = 6681,
    TxtChooseSensor = 6682,
    TxtFirstSensor = 6683,
    TxtSecondSensor = 6684,
    TxtIncompleteWrite = 6685,
    TxtNoSpan = 6686,
    TxtAccessLocked = 6687,
};

// Section "PTLiner": the question asked when the page is left while a job runs.
inline constexpr int TxtLeaveWhileBusy = 103;

} // namespace liner
