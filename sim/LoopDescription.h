#pragma once

#include "sim/Device.h"
#include "sim/Fault.h"

#include <optional>
#include <string>
#include <vector>

namespace hartsim {

// A loop as a person writes it: devices as "key=value,key=value" on the command line, or a
// small file with a [device] section per device, one key=value a line, '#' comments and
// "fault=..." lines outside the sections. The keys are listed by deviceKeysHelp().
struct LoopDescription {
    std::vector<Device> devices;
    std::vector<FaultRule> faults;
};

bool applyDeviceKey(Device& device, const std::string& key, const std::string& value, std::string& error);
std::optional<Device> parseDeviceSpec(const std::string& description, std::string& error);
bool loadLoopFile(const std::string& path, LoopDescription& into, std::string& error);
// The test bench's air source applies kPa to the device: its calibration readings, and its
// process value when it measures in kPa.
void applyAirSource(Device& device, float kPa);

// The demo loop of a first run: devices of different types and revisions (HART 5, 6 and 7).
std::vector<Device> demoDevices();

std::string describeDevice(const Device& device);
const char* deviceKeysHelp();

} // namespace hartsim
