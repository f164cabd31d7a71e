#include "sim/BuiltinProfiles.h"

#include "sim/CommonPracticeCommands.h"
#include "sim/DualSensorTemperatureCommands.h"
#include "sim/GuardedAccessCommands.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/ProductTypeCommand.h"
#include "sim/UniversalCommands.h"

namespace hartsim {

void registerBuiltinProfiles(CommandRegistry& registry)
{
    registerUniversalCommands(registry);
    registerProductTypeCommand(registry);
    registerCommonPracticeCommands(registry);
    registerGuardedAccessCommands(registry);
    registerDualSensorTemperatureCommands(registry);
    registerPressureTransmitterProfile(registry);
    // Families with common-practice and device-specific commands are registered below.
}

} // namespace hartsim
