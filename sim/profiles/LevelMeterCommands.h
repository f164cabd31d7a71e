#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "level-meter-e0d3": the device-specific commands of the level meter with type code E0D3,
// over a device that answers the product type query (188 F9). It keeps, in Device::extra:
//   "levelDisplay"   1 byte, LCD display code 0 to 4 (191 writes, 201 sub-code 2 reads)
//   "levelHigh", "levelLow"  4 bytes each, the high-low switch values as big-endian floats (203, 202)
//   "levelPeriod"    2 bytes, the acquisition period in 0.1 s, big-endian (207, 206)
//   "levelPoints"    16 bytes as the device answers them, least significant byte first: the level
//                    fractions of calibration points 1 and 2 (1.0 = 100 %), then their sensor
//                    original values (184 writes one point, 201 sub-code 1 reads)
//   "levelSensorRaw" 4 bytes, big-endian float: the sensor's present original value, which an
//                    automatic calibration point takes
//   "levelFactory"   the five settings above as saved by 188 sub-code 40, restored by sub-code 24
//   "levelZeroRestores", "levelCardCalibrations"  1 byte each: how often 188 sub-code 23 and 208
//                    were carried out
// Missing keys read as the built-in defaults, to which 188 sub-code 8 returns.
inline constexpr const char* kLevelMeterProfile = "level-meter-e0d3";

void registerLevelMeterCommands(CommandRegistry& registry);

} // namespace hartsim
