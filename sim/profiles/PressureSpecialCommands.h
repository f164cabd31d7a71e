#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// The special commands of the pressure transmitters, added to profile "pressure-transmitter":
// 188 reads the sensor version text (sub-code 0) and restores the range (22), the PV zero (23),
// the factory settings (24) or saves the settings as default (40, the calibration tables received
// with 184 too) beside the product type query;
// 191 the LCD display type (0-5), 202 the local operation type (0-2), 199 the small-signal cut
// (big-endian float, 0 to 0.005), 201 sub-code 17 reads all three (sub-code 1 in the layout of
// type E0D1); 130-137 the user unit, user value and the 2-16 point X-Y table. Every write is kept
// and seen by the next read.
void registerPressureSpecialCommands(CommandRegistry& registry);

// Profile "pressure-display": a pressure transmitter of type E2E1 whose sensor range is set as on
// "pressure-transmitter-range", with the display commands of its own: 138 the 10-character logo,
// 139 the decimal digits ({1, 0} reads, {0, n} sets 0-4), 205 the manufacturer text (10 bytes),
// 206 and 207 the count (1 or 2).
inline constexpr const char* kPressureDisplayProfile = "pressure-display";

void registerPressureDisplayCommands(CommandRegistry& registry);

} // namespace hartsim
