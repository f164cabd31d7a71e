#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "earliest-temperature" (on top of "product-type"): the earliest temperature transmitters
// of type codes 0xE0D0, 0xE4A7 and 0x24A7. Two sensors (s = 0, 1) of the 16-row type list, kept
// as "sensor<s>" {type, wiring 2-4, cold-junction compensation 1 on / 0 off} ({5, 3, 1} when
// missing) and "sensor<s>.r0" (the R0 factor, 1.0); a sensor reads the value of the dynamic
// variable of its number (PV, SV) in its device variable's unit (see TemperatureSensorCommands.h).
//   130 {} / 131 {type}   the PV type, 0 to 6 ("pvType", 1 byte; 0)
//   132 {}                both sensors, 20 bytes: per sensor type, unit, wiring, 0, cold-junction
//                         code, channel state (0, enabled), then its reading as a float
//   133 {s, type, wiring, cold junction}   write a sensor's setting; the answer echoes it
//   134 {}                both R0 factors, 8 bytes
//   135 {s, factor}       write an R0 factor (0.9 to 1.1)
//   136 {s, 1}            start the two-wire zero calibration
//   137 {s}               start the first (factory) calibration
//   142 {k}               point k (0-9) of the calibration table: {count, 0, standard, measured}
//   143 {n, k, standard, measured}   write point k (below n, 2 <= n <= 10) and the count n
//                         ("calibrationTable": the count, then ten float pairs; 2 points, (0, 0)
//                         and (100, 100), when missing)
//   182 {end, value}      correct the lower (0) or upper (1) range end by the value measured there
//                         ("rangeCorrection<end>", the float)
//   183 {}                the present measured value (the PV), 4 bytes
//   188                   the product type query and the factory sub-codes of the dual-sensor
//                         transmitters; the factory setting holds the sensors and the table
// Writes echo their request; out-of-range selections and values that are no number are refused
// with code 2, R0 factors out of range with 3 or 4, every write while write-protected with 7.
inline constexpr const char* kEarliestTemperatureProfile = "earliest-temperature";

void registerEarliestTemperatureCommands(CommandRegistry& registry);

} // namespace hartsim
