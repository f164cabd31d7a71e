#pragma once

// Control ids of the LCD window settings page (template 1000) and the texts of sections
// "SettingWin" and "info".

#include "platform/WinConst.h"

namespace showwinitem {

inline constexpr UINT IDD = 1000;

inline constexpr int kLockWait = 5; // ms a job waits for VrLock

inline constexpr int IdWindowLabel = 1008;
inline constexpr int IdWindow = 1007;
inline constexpr int IdTimeLabel = 1005;
inline constexpr int IdTime = 1002;
inline constexpr int IdSeconds = 1010;
inline constexpr int IdWindowGroup = 1009;
inline constexpr int IdDecimalsLabel = 1003;
inline constexpr int IdDecimals = 1000;
inline constexpr int IdSourceLabel = 1004;
inline constexpr int IdSource = 1001;
inline constexpr int IdApply = 1006;

enum TextId : int {
    TxtCaption = 33460,
    TxtTimeLabel = 33461,
    TxtSourceLabel = 33462,
    TxtDecimalsLabel = 33463,
    TxtApply = 33464,
    TxtFirstSource = 33465, // eight sources, 33465 to 33472
    TxtFirstDecimals = 33473, // four, 33473 to 33476
    TxtWindowLabel = 33477,
    TxtWindowGroup = 33478,
    // Section "info".
    TxtNoChange = 9018,
    TxtTimeRange = 33479,
};

} // namespace showwinitem
