#pragma once

// Control ids of template 8000, the texts of section "PTSen" and the message the download job
// posts when it is done.

#include "platform/WinConst.h"

namespace adjustsensor {

inline constexpr UINT IDD = 8000;
inline constexpr UINT MsgPageWorkDone = WM_USER + 1000; // 2024

// Controls.
inline constexpr int IdWarning = 8002;
inline constexpr int IdPressureLabel = 8006;
inline constexpr int IdPressureType = 8005;
inline constexpr int IdRangeCodeLabel = 8004;
inline constexpr int IdRangeCode = 1282;
inline constexpr int IdRangeLabel = 8003;
inline constexpr int IdRange = 1226;
inline constexpr int IdDownload = 8000;

inline constexpr int kPressureTypeCount = 5;

// Texts.
enum TextId : int {
    TxtCaption = 8002,
    TxtWarning = 8003,
    TxtRangeCode = 8004,
    TxtRange = 8005,
    TxtDownload = 8006,
    TxtLeaveWhileBusy = 8007,
    TxtRangeEmpty = 8008,
    TxtCalibrationLost = 8009,
    TxtDownloadFailed = 8010,
    TxtPressure = 8011,
    TxtGageAll = 8012,
    TxtGageSingle = 8013,
    TxtAbsolute = 8014,
    TxtDifferential = 8015,
    TxtUninitialized = 8016,
    TxtRangeNotNumber = 8020,
};

// The pressure types in the order of their type byte.
inline constexpr int kPressureTypeTexts[kPressureTypeCount] = {TxtUninitialized, TxtAbsolute, TxtGageSingle,
                                                               TxtGageAll, TxtDifferential};

} // namespace adjustsensor
