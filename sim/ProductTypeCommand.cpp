/*
 * Answers the product type query from the device's extra data and registers it as command 188.
 */
#include "sim/ProductTypeCommand.h"

#include "sim/HartConstants.h"

namespace hartsim {
namespace {

constexpr std::uint8_t kProductTypeQuery = 0xF9;

} // namespace

Reply readProductType(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[0] != kProductTypeQuery)
        return Reply::error(rc::kInvalidSelection);
    Bytes type{0, 0};
    const auto kept = d.extra.find("productType");
    // A stored value of any other length counts as missing, so type keeps exactly two bytes for
    // the answer below.
    if (kept != d.extra.end() && kept->second.size() == 2)
        type = kept->second;
    return Reply::ok({kProductTypeQuery, type[0], type[1]});
}

void registerProductTypeCommand(CommandRegistry& registry)
{
    registry.defineProfile(kProductTypeProfile);
    registry.add(kProductTypeProfile, 188, readProductType);
}

} // namespace hartsim
