#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "pressure-transmitter": the device-specific commands of the pressure transmitters
// (type codes E0B3, E0CF, E71B), over a device that answers the product type query (188 F9).
// Each group of commands lives in a file of its own and adds itself to this profile from
// registerBuiltinProfiles(), after registerPressureTransmitterProfile().
inline constexpr const char* kPressureTransmitterProfile = "pressure-transmitter";

void registerPressureTransmitterProfile(CommandRegistry& registry);

} // namespace hartsim
