/*
 * Builds the pressure transmitter profile on the product type profile, adding no commands itself.
 */
#include "sim/PressureTransmitterCommands.h"

#include "sim/ProductTypeCommand.h"

namespace hartsim {

void registerPressureTransmitterProfile(CommandRegistry& registry)
{
    registry.defineProfile(kPressureTransmitterProfile, kProductTypeProfile);
}

} // namespace hartsim
