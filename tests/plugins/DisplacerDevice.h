#pragma once

// LT-201 of the demo loop as the level page tests set it up: a HART 7 displacer level transmitter
// (type E0E1) at polling address 1, its PV the interface in metres, its SV the process temperature.

#include "sim/Device.h"
#include "sim/profiles/DisplacerLevelCommands.h"

namespace simpage {

inline hartsim::Device DisplacerDevice(std::uint8_t pvVariable = 1)
{
    hartsim::Device d;
    d.profile = hartsim::kDisplacerLevelProfile;
    d.hartRevision = 7;
    d.pollingAddress = 1;
    d.manufacturerId = 0x601E;
    d.deviceType = 0xE0E1;
    d.deviceId = 0xA0B0C0;
    d.tag = "LT-201";
    d.descriptor = "INTERFACE LVL";
    d.extra["assignments"] = {pvVariable, 3, 4, 0};
    d.maxDeviceVariables = 5;
    d.pv = {45, 1.25f};
    d.sv = {32, 126.5f};
    d.tv = {32, 23.1f};
    d.qv = {45, 1.62f};
    d.rangeUnit = 45;
    d.upperRange = 2.0f;
    d.lowerRange = 0.0f;
    return d;
}

} // namespace simpage
