#pragma once

// Control ids of the loop-current trim page (template 6760) and the texts of section "TTCur".

#include "platform/WinConst.h"

namespace calibratecurrent {

inline constexpr UINT IDD = 6760;

inline constexpr int kLockWait = 5;      // ms a worker waits for VrLock
inline constexpr int kExitLockWait = 1000; // ms the exit from fixed-current mode waits for it

inline constexpr int IdFixedGroup = 5000;
inline constexpr int IdFixedLabel = 5001;
inline constexpr int IdFixedValue = 2776;
inline constexpr int IdFixedUnit = 5005;
inline constexpr int IdFixedMode = 2826;
inline constexpr int IdTrimGroup = 5002;
inline constexpr int IdValueLabel = 5003;
inline constexpr int IdValue = 2777;
inline constexpr int IdMeasuredLabel = 5004;
inline constexpr int IdMeasured = 2778;
inline constexpr int IdMeasuredUnit = 5006;
inline constexpr int IdApply = 22287;

enum TextId : int {
    TxtCaption = 6501,
    TxtFixedGroup = 6502,
    TxtFixedLabel = 6503,
    TxtEnterFixedMode = 6504,
    TxtTrimGroup = 6505,
    TxtValueLabel = 6506,
    TxtMeasuredLabel = 6507,
    TxtApply = 6508,
    TxtFourMilliamps = 6509,
    TxtTwentyMilliamps = 6510,
    TxtLeaveQuestion = 6511,
    TxtCommandFailed = 6512,
    TxtNoFixedValue = 6513,
    TxtExitFixedMode = 6514,
    TxtNoMeasuredValue = 6515,
    TxtTrimUnanswered = 6516,
    TxtTrimRefused = 6517,
    TxtNotANumber = 6518,
};

} // namespace calibratecurrent
