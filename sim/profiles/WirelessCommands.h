#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Command 211 of a device with a WirelessHART network interface. The first data byte selects:
//   0/1 network ID (2 bytes)   2/3 broadcast channel (1)   4/5 long address (8)
//   6/7 join key (16)          8/9 update time (2)         10 restart
// An even sub-function reads {sub, bytes}; the odd one after it writes {sub, bytes} and answers
// with the request. The settings are kept in extra["wireless.N"] (N the read sub-function) in wire
// order; a restart is counted in extra["wireless.restarts"].
void addWirelessCommands(CommandRegistry& registry, const std::string& profile);

// Profile "wireless-pressure": the pressure transmitter with the wireless command.
inline constexpr const char* kWirelessPressureProfile = "wireless-pressure";

void registerWirelessCommands(CommandRegistry& registry);

} // namespace hartsim
