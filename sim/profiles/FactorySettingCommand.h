#pragma once

#include "sim/CommandRegistry.h"

#include <string>
#include <vector>

namespace hartsim {

// Command 188 of the temperature transmitters: the product type query (request byte 0xF9, as the
// "product-type" profile answers it) and the factory sub-codes:
//    8  restore the default factory setting: the kept settings go, the family's defaults return
//   24  restore the factory setting: the settings that 40 saved (the defaults when none were)
//   39  return from hot backup (nothing kept changes)
//   40  save the present settings as the factory setting
// The settings are the Device::extra entries whose keys begin with one of the prefixes; 40 keeps
// a copy of each under "factory." + its key. A sub-code is answered with itself (one byte); others
// are refused with code 2, and 8, 24 and 40 with 7 while the device is write-protected.
void addFactorySettingCommand(CommandRegistry& registry, const std::string& profile,
                              std::vector<std::string> settingPrefixes);

} // namespace hartsim
