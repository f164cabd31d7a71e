#pragma once

// Control ids of the calibration page (template 7000) and of the standard pressure dialog
// (template 7003), the texts of section "PTCC", and the page's timer.

#include "platform/WinConst.h"

namespace calibratepress {

inline constexpr UINT IDD_PAGE = 7000;
inline constexpr UINT IDD_PAGE_WIDE = 7004; // the earlier build's layout for Russian texts
inline constexpr UINT IDD_STANDARD = 7003;

inline constexpr UINT_PTR kAirTimer = 24;
inline constexpr UINT kAirTimerMs = 2000;

// What the workers share.
inline constexpr int kLockWait = 5;                     // ms a worker waits for VrLock
inline constexpr DWORD kAirEventPoll = 100;             // ms between looks at the air-source event

// Page controls.
inline constexpr int IdAirGroup = 7005;
inline constexpr int IdAirLamp = 1261;
inline constexpr int IdAirText = 1258;
inline constexpr int IdRangeText = 1262;
inline constexpr int IdSettingGroup = 7006;
inline constexpr int IdPointCountLabel = 7007;
inline constexpr int IdPointCount = 1225;
inline constexpr int IdIndexLabel = 7016;
inline constexpr int IdIndex = 1226;
inline constexpr int IdSetPressure = 7002;
inline constexpr int IdUpTravel = 1259;
inline constexpr int IdDownTravel = 1260;
inline constexpr int IdNoReturn = 7019;
inline constexpr int IdDataGroup = 7008;
inline constexpr int IdHint = 1263;
inline constexpr int IdGrid = 1246;
inline constexpr int IdDeviceGroup = 7009;
inline constexpr int IdDeviceList = 1277;
inline constexpr int IdRead = 1256;
inline constexpr int IdClean = 7001;
inline constexpr int IdDownload = 7000;
inline constexpr int IdOpen = 2297;
inline constexpr int IdSave = 2298;
inline constexpr int IdBuildLabel = 4043; // the earlier build's "Dll ID:8"

// Standard pressure dialog controls.
inline constexpr int IdPointHeading = 7014;
inline constexpr int IdValueHeading = 7015;
inline constexpr int IdFirstValue = 7004; // point k + 1 in IdFirstValue + k
inline constexpr int IdEqualDivision = 7018;
inline constexpr int IdOkButton = 1;
inline constexpr int IdCancelButton = 2;

enum TextId : int {
    TxtCaption = 7004,
    TxtAirGroup = 7005,
    TxtSettingGroup = 7006,
    TxtIndex = 7008,
    TxtSetPressure = 7009,
    TxtUpTravel = 7010,
    TxtDownTravel = 7011,
    TxtDataGroup = 7012,
    TxtRead = 7013,
    TxtClean = 7014,
    TxtDownload = 7015,
    TxtDeviceGroup = 7016,
    TxtOpen = 7017,
    TxtSave = 7018,
    TxtPointHeading = 7019,
    TxtValueHeading = 7020,
    TxtOk = 7021,
    TxtCancel = 7022,
    TxtRefreshQuestion = 7023,
    TxtLeaveQuestion = 7024,
    TxtAutoSaveQuestion = 7025,
    TxtDownloadFinished = 7026,
    TxtHintDown = 7027,
    TxtHintUp = 7028,
    TxtDeviceLine = 7029,
    TxtUnitNotKPa = 7030,
    TxtAirWaiting = 7031,
    TxtAirStable = 7032,
    TxtRangeLine = 7033,
    TxtReadError = 7035,
    TxtDiscrepancy = 7037,
    TxtDownloadQuestion = 7039,
    TxtDownloadFailed = 7040,
    TxtPointCountQuestion = 7042,
    TxtFileFilter = 7043,
    TxtCleanQuestion = 7044,
    TxtPointPrefix = 7045,
    TxtColumnIndex = 7046,
    TxtColumnPressure = 7047,
    TxtColumnUp = 7049,
    TxtColumnDown = 7050,
    TxtPointCount = 7053,
    TxtNotInOrder = 7059,
    TxtNoZeroPoint = 7060,
    TxtEqualDivision = 7061,
    TxtNoReturnQuestion = 7062,
    TxtNoReturn = 7063,
    TxtTableInvalid = 7064,
    // This system's own texts.
    TxtFailedDevices = 7070,
    TxtFileDamaged = 7071,
    TxtFilePointCount = 7072,
    TxtFileCannotOpen = 7073,
    TxtFileNotAFile = 7074,
    TxtFileDeviceLine = 7075,
    TxtFileSameSensor = 7076,
    TxtFilePointLine = 7077,
};

} // namespace calibratepress
