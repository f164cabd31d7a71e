#pragma once

#include "sim/CommandRegistry.h"

#include <optional>
#include <utility>
#include <vector>

namespace hartsim {

// The calibration tables of the pressure transmitters (profile "pressure-transmitter" and those
// derived from it). Command 184 writes one entry: {side (0 positive, 1 negative), index 0-9,
// pressure, reading}, both floats least significant byte first as the device holds them; index
// 10 (with zeros) closes the side, which the device then holds as received. An entry of index 0
// starts the side anew. 188 {40}, the save as default, keeps the tables received so far as saved.
void registerCalibrationTableCommand(CommandRegistry& registry);

using CalibrationEntries = std::vector<std::pair<float, float>>; // pressure, reading

// The ten entries of a side the device received and saw closed; nullopt before that.
std::optional<CalibrationEntries> receivedCalibrationTable(const Device& d, int side);
// The side as the last save as default kept it; nullopt when none was kept.
std::optional<CalibrationEntries> savedCalibrationTable(const Device& d, int side);
// What 188 {40} does to the tables.
void saveCalibrationTables(Device& d);

} // namespace hartsim
