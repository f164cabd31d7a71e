#pragma once

// The calibration readings of one listed device: its polling address, its sensor's serial number,
// the download tables and the mean reading of each point on both travels.

#include "CalibrationRules.h"

#include <cstdint>

namespace CalibratePress {

struct VrPressData {
    int address = 0;
    std::uint64_t sensorSerial = 0;
    float positiveUp[calibratepress::kMaxPoints] = {};
    float positiveDown[calibratepress::kMaxPoints] = {};
    float negativeUp[calibratepress::kMaxPoints] = {};
    float negativeDown[calibratepress::kMaxPoints] = {};
    float positivePressures[calibratepress::kMaxPoints] = {};
    float negativePressures[calibratepress::kMaxPoints] = {};
    float upTravel[calibratepress::kMaxPoints] = {};
    float downTravel[calibratepress::kMaxPoints] = {};

    // Zeroes the eight tables; address and serial stay.
    void ClearPoints();
};

} // namespace CalibratePress
