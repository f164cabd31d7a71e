#pragma once

// Control ids of template 6000 and the texts of section "TTconfig" of the wireless network page.

#include "platform/WinConst.h"

namespace meshnet {

inline constexpr UINT IDD = 6000;
inline constexpr UINT_PTR kTextTimer = 1;
inline constexpr UINT kTextTimerMs = 2000;

// Controls; each label, group and button shows the text of its own id.
inline constexpr int IdSettingsGroup = 4058;
inline constexpr int IdNetworkIdLabel = 4059;
inline constexpr int IdChannelLabel = 4060;
inline constexpr int IdLongAddressLabel = 4061;
inline constexpr int IdJoinKeyLabel = 4062;
inline constexpr int IdUpdateTimeLabel = 4063;
inline constexpr int IdForce = 4064;
inline constexpr int IdApply = 4065;
inline constexpr int IdOperationsGroup = 4066;
inline constexpr int IdRestart = 4067;
inline constexpr int IdSecondsLabel = 4068;
inline constexpr int IdNetworkId = 6001;
inline constexpr int IdChannel = 6002;
inline constexpr int IdLongAddress = 6003;
inline constexpr int IdJoinKey = 6004;
inline constexpr int IdUpdateTime = 6005;

// Texts of section "TTconfig" after the control captions.
enum Text : int {
    TxtNetworkIdInvalid = 4069,
    TxtLongAddressInvalid = 4070,
    TxtJoinKeyInvalid = 4071,
    TxtUpdateTimeInvalid = 4072,
    TxtNoChange = 4073,
    TxtRestartFailed = 4074,
    TxtRestarted = 4075,
    TxtNetworkIdFailed = 4076,
    TxtLongAddressFailed = 4077,
    TxtJoinKeyFailed = 4078,
    TxtUpdateTimeFailed = 4079,
    TxtChannelFailed = 4080,
};

} // namespace meshnet
