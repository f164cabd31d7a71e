#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "pressure-transmitter-range": a pressure transmitter (type code 0x0001) whose sensor
// range is set with command 193: the range in kPa as a float least significant byte first (the
// one float of these devices in that order), then the pressure type 0 to 4. The range becomes
// the upper sensor limit that command 14 reports, in kPa.
inline constexpr const char* kSensorRangeProfile = "pressure-transmitter-range";

void registerSensorRangeCommand(CommandRegistry& registry);

} // namespace hartsim
