#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Universal commands 7 and 8 and the common-practice commands 34 to 47, 49 to 51, 53, 108 and 109
// in the "universal" profile, so every profile built on it answers them. Command 53 sets the unit
// of the dynamic variables that carry the device variable (by the assignments of 50 and 51).
void registerCommonPracticeCommands(CommandRegistry& registry);

// The unit of a device variable: that of the first dynamic variable (PV, SV, TV, QV) carrying it,
// else the fallback.
std::uint8_t deviceVariableUnit(const Device& d, std::uint8_t variable, std::uint8_t fallback);

} // namespace hartsim
