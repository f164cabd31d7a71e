/*
 * Answers reads of a device's access state and puts a lock check in front of its identity writes.
 * Both go through accessItem, so the reported values and the lock decision share the same
 * fallbacks.
 */
#include "sim/GuardedAccessCommands.h"

#include "sim/HartConstants.h"
#include "sim/ProductTypeCommand.h"

namespace hartsim {
namespace {

// An entry that is not exactly one byte long counts as missing.
std::uint8_t accessItem(const Device& d, const char* key, std::uint8_t fallback)
{
    const auto kept = d.extra.find(key);
    return kept != d.extra.end() && kept->second.size() == 1 ? kept->second[0] : fallback;
}

Reply readAccessItem(Device& d, const Request& q)
{
    if (q.data.size() < 2)
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[0] != 0 || (q.data[1] != 1 && q.data[1] != 2))
        return Reply::error(rc::kInvalidSelection);
    const std::uint8_t value = q.data[1] == 1 ? accessItem(d, "access1", 0) : accessItem(d, "access2", 3);
    return Reply::ok({0, q.data[1], value});
}

} // namespace

bool accessLocked(const Device& d)
{
    return accessItem(d, "access1", 0) == 1 && accessItem(d, "access2", 3) != 3;
}

void registerGuardedAccessCommands(CommandRegistry& registry)
{
    registry.defineProfile(kGuardedAccessProfile, kProductTypeProfile);
    registry.add(kGuardedAccessProfile, 190, readAccessItem);
    for (std::uint16_t command : {6, 17, 18, 19, 22}) {
        // The universal commands must be registered before this runs: a number not found here is
        // skipped and gets no guard.
        const auto universal = registry.find("universal", command);
        if (!universal)
            continue;
        // The closure keeps its own copy of the universal handler, so the wrapper does not depend
        // on a later lookup.
        CommandHandler write = universal->handler;
        registry.add(kGuardedAccessProfile, command, [write](Device& d, const Request& q) {
            return accessLocked(d) ? Reply::error(rc::kAccessRestricted) : write(d, q);
        });
    }
}

} // namespace hartsim
