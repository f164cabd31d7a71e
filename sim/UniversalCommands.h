#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Universal commands 0-3, 6, 11-22, 38 and 48 in the "universal" profile, answered in the form of
// each device's universal revision (5, 6 or 7).
void registerUniversalCommands(CommandRegistry& registry);

// Data of the command 0 answer (also answered by commands 11 and 21).
Bytes identityData(const Device& device);

} // namespace hartsim
