#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "temperature-transmitter" (on top of "dual-sensor-temperature"): the temperature
// transmitters of type codes 0xE40B and 0xE4A8. Their answer to 132 {0} carries the
// cold-junction temperature of sensor 0 in data bytes 9 to 12 (big-endian float); the device
// reports its secondary variable, the terminal temperature, there.
inline constexpr const char* kTemperatureTransmitterProfile = "temperature-transmitter";

void registerColdJunctionCommand(CommandRegistry& registry);

} // namespace hartsim
