/*
 * Defines one profile on top of the single linearisation profile, adds the sensor, hot-backup and
 * factory-setting commands to it, and lets the request length choose between two meanings of
 * command 138.
 */
#include "sim/profiles/Zv718TemperatureCommands.h"

#include "sim/profiles/FactorySettingCommand.h"
#include "sim/profiles/LinearisationCommands.h"
#include "sim/profiles/TemperatureSensorCommands.h"
#include "sim/profiles/TemperatureSettingCommands.h"

#include <stdexcept>

namespace hartsim {

namespace {

constexpr std::size_t kCalibrationResultRequest = 1;

} // namespace

void registerZv718TemperatureCommands(CommandRegistry& registry)
{
    const char* const p = kZv718TemperatureProfile;
    registry.defineProfile(p, kLinearisationSingleProfile);
    addTemperatureSensorCommands(registry, p, kZv718SensorFamily);
    // Looked up in the base profile before this profile gets its own 138; the lambda keeps a copy
    // of the handler.
    const auto liner = registry.find(kLinearisationSingleProfile, 138);
    if (!liner)
        throw std::logic_error("the linearisation commands are registered first");
    // The calibration result is asked with one byte, the linearisation count with two.
    registry.add(p, 138, [count = liner->handler](Device& d, const Request& q) {
        return q.data.size() == kCalibrationResultRequest ? readCalibrationResult(d, q) : count(d, q);
    });
    addHotBackupCommands(registry, p);
    addFactorySettingCommand(registry, p, {"sensor"});
}

} // namespace hartsim
