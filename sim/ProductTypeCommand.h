#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "product-type": a universal device that also answers command 188 with request byte 0xF9
// (the product type query): 0xF9 and the product type, big-endian. The type is kept in
// extra["productType"] as two bytes, high byte first (0 when missing).
inline constexpr const char* kProductTypeProfile = "product-type";

void registerProductTypeCommand(CommandRegistry& registry);

// The answer to command 188 with request byte 0xF9, for profiles that give 188 more sub-codes.
Reply readProductType(Device& d, const Request& q);

} // namespace hartsim
