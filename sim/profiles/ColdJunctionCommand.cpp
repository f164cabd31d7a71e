/*
 * Wraps the dual-sensor handler of command 132: the inherited handler builds the answer, and the
 * wrapper replaces four of its bytes with the secondary variable.
 */
#include "sim/profiles/ColdJunctionCommand.h"

#include "sim/DualSensorTemperatureCommands.h"
#include "sim/WireValues.h"

#include <stdexcept>

namespace hartsim {

namespace {

constexpr std::size_t kSensorAnswerSize = 30;
constexpr std::size_t kColdJunctionAt = 9;

} // namespace

void registerColdJunctionCommand(CommandRegistry& registry)
{
    registry.defineProfile(kTemperatureTransmitterProfile, kDualSensorTemperatureProfile);
    const auto base = registry.find(kDualSensorTemperatureProfile, 132);
    if (!base)
        throw std::logic_error("the dual-sensor temperature commands are registered first");
    // The handler is copied into the lambda, which runs long after base is gone.
    registry.add(kTemperatureTransmitterProfile, 132, [read = base->handler](Device& d, const Request& q) {
        Reply reply = read(d, q);
        // Errors and answers for other sensors pass unchanged, and the size test keeps the
        // overwritten bytes in range.
        if (reply.code == 0 && reply.data.size() == kSensorAnswerSize && reply.data[0] == 0) {
            Bytes value;
            wire::putFloat(value, d.sv.value);
            std::copy(value.begin(), value.end(), reply.data.begin() + kColdJunctionAt);
        }
        return reply;
    });
}

} // namespace hartsim
