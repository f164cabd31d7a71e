#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "dual-sensor-temperature" (on top of "product-type"): the temperature transmitters of
// type codes 0xE185, 0xE3E0 and 0xE575. Per sensor (0 or 1) the device keeps a sensor type, a
// wiring and a cold-junction mode in extra["sensor0"] / extra["sensor1"] (3 bytes; 5, 3, 1 when
// missing). Command 132 {sensor} reads the sensor's settings (30 data bytes), 133 {sensor, type,
// wiring} writes type and wiring, 134 {sensor, mode} writes the cold-junction mode.
inline constexpr const char* kDualSensorTemperatureProfile = "dual-sensor-temperature";

void registerDualSensorTemperatureCommands(CommandRegistry& registry);

} // namespace hartsim
