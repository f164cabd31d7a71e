#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Every profile the simulator knows. A new device family registers its commands from here
// (see CommandRegistry.h).
void registerBuiltinProfiles(CommandRegistry& registry);

} // namespace hartsim
