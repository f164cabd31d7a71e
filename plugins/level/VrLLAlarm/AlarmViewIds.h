#pragma once

// Control ids of template 4000 and the texts of section "LLAlarmView" of the level alarm view.

#include "platform/WinConst.h"

namespace llalarmview {

inline constexpr UINT IDD = 4000;

inline constexpr int IdCriticalGroup = 4000;
// The labels beside the lamps are 4001 to 4014, each with the text of the same position.
inline constexpr int IdFirstLampLabel = 4001;

inline constexpr int TxtCaption = 11800;
// The lamp texts are 11801 to 11814.
inline constexpr int TxtFirstLamp = 11801;
inline constexpr int TxtCritical = 11815;

// The poll timer.
inline constexpr UINT kPollTimer = 232;
inline constexpr UINT kPollTimerMs = 100;

} // namespace llalarmview
