#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "dual-sensor-temperature" (on top of "product-type"): the dual-sensor temperature
// transmitters of type codes 0xE185, 0xE3E0, 0xE575 and 0xEE98.
//   131 to 138, 223, 224   per sensor: see sim/profiles/TemperatureSensorCommands.h (types 0-17)
//   141, 153, 154, 217 to 220, 227 to 230, 242 to 245   see sim/profiles/TemperatureSettingCommands.h
//   185, 186               the hot-backup switch
//   188                    the product type query and the factory sub-codes 8, 24, 39 and 40
//                          (sim/profiles/FactorySettingCommand.h); the factory setting is every
//                          kept "sensor..." entry: types, wiring, modes, values, level points
inline constexpr const char* kDualSensorTemperatureProfile = "dual-sensor-temperature";

void registerDualSensorTemperatureCommands(CommandRegistry& registry);

} // namespace hartsim
