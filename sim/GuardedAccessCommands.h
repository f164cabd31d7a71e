#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "guarded-access" (on top of "product-type"): a device with an access state that it
// reports through command 190. Request {0, item}; answer {0, item, value} for items 1 (lock
// state) and 2 (access level), kept in extra["access1"] and extra["access2"] as one byte each
// (0 and 3 when missing). While item 1 is 1 and item 2 is not 3 the device refuses the identity
// writes (commands 6, 17, 18, 19 and 22) with response code 16, access restricted.
inline constexpr const char* kGuardedAccessProfile = "guarded-access";

void registerGuardedAccessCommands(CommandRegistry& registry);

// Whether the device's access state forbids writes: item 1 is 1 and item 2 is not 3. The families
// built on this profile refuse their own writes with it.
bool accessLocked(const Device& d);

} // namespace hartsim
