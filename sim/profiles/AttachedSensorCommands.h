#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// The attached sensor information of the pressure transmitters, added to profile
// "pressure-transmitter": 138/140 read and write the four loop-current limits (big-endian floats),
// 139/141 the eleven construction codes, 128 the sensor serial number (sub-code 1 reads,
// 2 writes; devices from revision 3 on). Every write is kept and seen by the next read.
void registerAttachedSensorCommands(CommandRegistry& registry);

} // namespace hartsim
