#pragma once

// Control ids of the temperature calibration page (template 7001) and of its standard-temperature
// dialog (template 7008), and the texts of section "TTCC".

#include "platform/WinConst.h"

namespace calibratet {

inline constexpr UINT IDD_PAGE = 7001;
inline constexpr UINT IDD_STANDARD = 7008;

inline constexpr int kLockWait = 5;        // ms a worker waits for VrLock
inline constexpr int kSendsPerRequest = 3; // sends of a request to a listed device

// Page controls.
inline constexpr int IdSettingGroup = 7013;
inline constexpr int IdPointCountLabel = 7015;
inline constexpr int IdPointCount = 1225;
inline constexpr int IdIndexLabel = 7026;
inline constexpr int IdIndex = 1226;
inline constexpr int IdSetTemperature = 7007;
inline constexpr int IdDataGroup = 7017;
inline constexpr int IdHint = 1263;
inline constexpr int IdGrid = 1246;
inline constexpr int IdDeviceGroup = 7019;
inline constexpr int IdDeviceList = 1277;
inline constexpr int IdRead = 1256;
inline constexpr int IdClean = 7004;
inline constexpr int IdReadDevice = 7029;
inline constexpr int IdDownload = 7002;
inline constexpr int IdOpen = 2297;
inline constexpr int IdSave = 2298;

// Standard-temperature dialog controls: the edits of points 1 to 10, in this order.
inline constexpr int IdPointHeading = 7024;
inline constexpr int IdValueHeading = 7025;
inline constexpr int kValueEdits[] = {7009, 7010, 7012, 7014, 7016, 7018, 7020, 7021, 7022, 7023};

enum TextId : int {
    TxtCaption = 14004,
    TxtSettingGroup = 14006,
    TxtIndex = 14008,
    TxtSetTemperature = 14009,
    TxtDataGroup = 14012,
    TxtRead = 14013,
    TxtClean = 14014,
    TxtDownload = 14015,
    TxtDeviceGroup = 14016,
    TxtOpen = 14017,
    TxtSave = 14018,
    TxtPointHeading = 14019,
    TxtValueHeading = 14020,
    TxtOk = 14021,
    TxtCancel = 14022,
    TxtRefreshQuestion = 14023,
    TxtLeaveQuestion = 14024,
    TxtAutoSaveQuestion = 14025,
    TxtDownloadFinished = 14026,
    TxtHint = 14028,
    TxtDeviceLine = 14029,
    TxtUnitNotCelsius = 14030,
    TxtReadError = 14035,
    TxtDownloadQuestion = 14039,
    TxtDownloadFailed = 14040,
    TxtPointCountQuestion = 14042,
    TxtFileFilter = 14043,
    TxtCleanQuestion = 14044,
    TxtPointPrefix = 14045,
    TxtColumnIndex = 14046,
    TxtColumnTemperature = 14047,
    TxtColumnData = 14049,
    TxtPointCount = 14053,
    TxtNotInOrder = 14059,
    TxtNoZeroPoint = 14060,
    TxtReadDevice = 14061,
    // This system's own texts.
    TxtFailedDevices = 14070,
    TxtFileDamaged = 14071,
    TxtFilePointCount = 14072,
    TxtFileCannotOpen = 14073,
    TxtFileNotAFile = 14074,
    TxtFileDeviceLine = 14075,
    TxtFileSameDevice = 14076,
    TxtFilePointLine = 14077,
    TxtNotListed = 14078,
    TxtAutoSaveFailed = 14079,
    TxtSaveFailed = 14080,
    TxtFileDownloadQuestion = 14081,
    TxtFileDownloadLine = 14082,
};

} // namespace calibratet
