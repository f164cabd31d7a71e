#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Universal commands 7 and 8 and the common-practice commands 34 to 47, 49 to 51, 108 and 109 in
// the "universal" profile, so every profile built on it answers them.
void registerCommonPracticeCommands(CommandRegistry& registry);

} // namespace hartsim
