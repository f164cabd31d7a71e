#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// The pressure readings a calibration takes from the pressure transmitters (profile
// "pressure-transmitter" and those derived from it):
//  - 180 reads the pressure the device measures (4 bytes, big-endian float);
//  - 186 {side} reads the same pressure for the calibration table of that side (0 positive,
//    1 negative), 4 bytes, big-endian float.
// The pressure is the one applied to the device by the air source of the test bench. The source
// drifts by a set amount per reading, so a source can be made stable (drift 0) or not.
void registerCalibrationReadCommands(CommandRegistry& registry);

// The applied pressure (kPa) and the drift added before each reading; both 0 until set.
void setAppliedPressure(Device& d, float kPa);
void setAirDrift(Device& d, float kPaPerReading);
float appliedPressure(const Device& d);
// The side byte of the latest 186 request; -1 before the first.
int lastCalibrationSide(const Device& d);

} // namespace hartsim
