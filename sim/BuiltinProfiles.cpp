/*
 * Fills a registry with the command tables of the built-in profiles by calling one registration
 * function per family, all on the same registry. Duplicates are refused for the whole run, so two
 * families that declare the same command for the same profile raise std::logic_error here instead
 * of one quietly replacing the other. Once the last family is in, the refusal is lifted and later
 * additions may replace handlers.
 */
#include "sim/BuiltinProfiles.h"

#include "sim/CommonPracticeCommands.h"
#include "sim/DualSensorTemperatureCommands.h"
#include "sim/GuardedAccessCommands.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/ProductTypeCommand.h"
#include "sim/UniversalCommands.h"
#include "sim/profiles/AttachedSensorCommands.h"
#include "sim/profiles/ColdJunctionCommand.h"
#include "sim/profiles/BurstConfigCommands.h"
#include "sim/profiles/CalibrationReadCommands.h"
#include "sim/profiles/CalibrationTableCommand.h"
#include "sim/profiles/DisplacerLevelCommands.h"
#include "sim/profiles/EarliestTemperatureCommands.h"
#include "sim/profiles/SensorRangeCommand.h"
#include "sim/profiles/LevelMeterCommands.h"
#include "sim/profiles/LinearisationCommands.h"
#include "sim/profiles/PressureSensorModuleCommands.h"
#include "sim/profiles/WirelessCommands.h"
#include "sim/profiles/PressureSpecialCommands.h"
#include "sim/profiles/Zv718TemperatureCommands.h"

namespace hartsim {

void registerBuiltinProfiles(CommandRegistry& registry)
{
    // This must come before the first registration, as the check is made only at the moment a
    // command is added. A second call on a filled registry throws for the same reason: command 7
    // of "universal" is already present.
    registry.setRefuseDuplicates(true);
    registerUniversalCommands(registry);
    registerProductTypeCommand(registry);
    registerCommonPracticeCommands(registry);
    registerGuardedAccessCommands(registry);
    // This profile names another one as its base, but the base is kept as a name and looked up
    // when a command is searched, so the order of the two registrations does not matter.
    registerDualSensorTemperatureCommands(registry);
    registerColdJunctionCommand(registry);
    registerPressureTransmitterProfile(registry);
    registerAttachedSensorCommands(registry);
    registerSensorRangeCommand(registry);
    registerPressureSensorModuleCommands(registry);
    registerPressureSpecialCommands(registry);
    registerPressureDisplayCommands(registry);
    registerCalibrationReadCommands(registry);
    registerCalibrationTableCommand(registry);
    registerLevelMeterCommands(registry);
    registerBurstConfigCommands(registry);
    registerLinearisationCommands(registry);
    registerZv718TemperatureCommands(registry);
    registerEarliestTemperatureCommands(registry);
    registerDisplacerLevelCommands(registry);
    registerWirelessCommands(registry);
    // Families with common-practice and device-specific commands are registered above.
    registry.setRefuseDuplicates(false); // tests replace answers at run time
}

} // namespace hartsim
