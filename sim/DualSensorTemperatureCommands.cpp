/*
 * Puts the dual-sensor profile together from helpers shared with other families, adding command
 * 138 directly.
 */
#include "sim/DualSensorTemperatureCommands.h"

#include "sim/ProductTypeCommand.h"
#include "sim/profiles/FactorySettingCommand.h"
#include "sim/profiles/TemperatureSensorCommands.h"
#include "sim/profiles/TemperatureSettingCommands.h"

namespace hartsim {

void registerDualSensorTemperatureCommands(CommandRegistry& registry)
{
    // Comes first to set the base: the first add to an undefined profile would define it on
    // "universal" instead, as CommandRegistry::add() does.
    registry.defineProfile(kDualSensorTemperatureProfile, kProductTypeProfile);
    addTemperatureSensorCommands(registry, kDualSensorTemperatureProfile, kDualSensorFamily);
    registry.add(kDualSensorTemperatureProfile, 138, readCalibrationResult);
    addDualSensorSettingCommands(registry, kDualSensorTemperatureProfile);
    addHotBackupCommands(registry, kDualSensorTemperatureProfile);
    addFactorySettingCommand(registry, kDualSensorTemperatureProfile, {"sensor"});
}

} // namespace hartsim
