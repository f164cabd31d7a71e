#include "sim/BuiltinProfiles.h"

#include "sim/UniversalCommands.h"

namespace hartsim {

void registerBuiltinProfiles(CommandRegistry& registry)
{
    registerUniversalCommands(registry);
    // Families with common-practice and device-specific commands are registered below.
}

} // namespace hartsim
