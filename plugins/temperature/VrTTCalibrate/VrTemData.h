#pragma once

// The calibration data of one listed device: its polling address, its device id, and per point
// the standard temperature stored in the device, its measured temperature and the fourth column
// of the calibration files, which the page carries from file to file.

#include "CalibrationPoints.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace CalibrateT {

struct VrTemData {
    int address = 0;
    std::uint64_t deviceId = 0;
    float deviceStandard[calibratepress::kMaxPoints] = {};
    float measured[calibratepress::kMaxPoints] = {};
    float extra[calibratepress::kMaxPoints] = {};

    // Zeroes the points; address and id stay.
    void ClearPoints()
    {
        for (float* table : {deviceStandard, measured, extra})
            std::fill(table, table + calibratepress::kMaxPoints, 0.0f);
    }
};

} // namespace CalibrateT
