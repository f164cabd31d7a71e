#pragma once

#include "sim/CommandRegistry.h"

#include <vector>

namespace hartsim {

// Devices that keep a linearisation table: up to 16 points, each a target value and a measured
// value (IEEE 754 single floats, big-endian on the wire), numbered from 1.
//
// Profile "linearisation-dual" (on top of "burst-config", so 190 reports the access state): one
// table per sensor (0 and 1).
//   234 {1, sensor, count}                    write the point count   answer {1, sensor, count}
//   234 {0, sensor, x}                        read the point count    answer {0, sensor, count}
//   235 {1, sensor, index, target, measured}  write a point           answer: the request
//   235 {0, sensor, number}                   read a point            answer {0, sensor, number,
//                                                                              target, measured}
// While the access state is locked the writes are refused with response code 16.
//
// Profile "linearisation-single" (on top of "universal"): one table, the same requests without
// the sensor byte, as 138 (count) and 139 (point), and again as 225 and 226.
//
// Profile "dual-sensor-linearised" (on top of "dual-sensor-temperature"): a dual-sensor
// transmitter with the tables and requests of "linearisation-dual" (234, 235).
inline constexpr const char* kLinearisationDualProfile = "linearisation-dual";
inline constexpr const char* kLinearisationSingleProfile = "linearisation-single";
inline constexpr const char* kDualSensorLinearisedProfile = "dual-sensor-linearised";

inline constexpr int kLinearisationMaxPoints = 16;

struct LinearisationPoint {
    float target = 0.0f;
    float measured = 0.0f;
    bool operator==(const LinearisationPoint&) const = default;
};

// The table of one sensor as the device keeps it: the count it was last given, and every point
// written so far (numbers 1 to 16; a point never written is 0, 0).
struct LinearisationTable {
    int count = 0;
    std::vector<LinearisationPoint> points; // always 16
};

// A device starts with the 16-point identity table of -200 to 850.
LinearisationTable linearisationTable(const Device& d, int sensor);
void setLinearisationTable(Device& d, int sensor, const LinearisationTable& table);

void registerLinearisationCommands(CommandRegistry& registry);

} // namespace hartsim
