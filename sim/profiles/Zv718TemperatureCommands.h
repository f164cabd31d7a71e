#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "zv718-temperature" (on top of "linearisation-single"): the ZV718 temperature
// transmitters of type codes 0xE3D0 and 0xE40A, whose configuration also loads the one-sensor
// linearisation page.
//   131 to 137, 223, 224   per sensor, as the dual-sensor transmitters answer them, with the
//                          22-row type list (thermocouples 14 to 22, 13 the millivolt input) and
//                          fixed cold-junction values -45 to 95 (TemperatureSensorCommands.h)
//   138 {code}             one byte: the result of a calibration; two bytes {operation, value}:
//                          the linearisation table's point count, as "linearisation-single"
//   185, 186               the hot-backup switch
//   188                    the product type query and the factory sub-codes 8, 24, 39 and 40; the
//                          factory setting is every kept "sensor..." entry
inline constexpr const char* kZv718TemperatureProfile = "zv718-temperature";

// Needs the linearisation commands registered first.
void registerZv718TemperatureCommands(CommandRegistry& registry);

} // namespace hartsim
