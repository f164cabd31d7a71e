/*
 * Answers command 211, whose first byte is a sub-code that selects both a setting and a direction:
 * even reads, the odd number after it writes, and 10 records a restart. Written values are kept in
 * Device::extra and take the place of the table's initial ones.
 */
#include "sim/profiles/WirelessCommands.h"

#include "sim/HartConstants.h"
#include "sim/PressureTransmitterCommands.h"

#include <string>

namespace hartsim {
namespace {

constexpr std::uint8_t kRestart = 10;

// readSub must be even and `initial` must be `size` bytes long, so that reads answer the same
// length before and after a write.
struct Setting {
    std::uint8_t readSub;
    std::size_t size;
    Bytes initial;
};

const Setting kSettings[] = {
    {0, 2, {0x00, 0x01}},
    {2, 1, {11}},
    {4, 8, {0x00, 0x1B, 0x1E, 0xE6, 0x35, 0x00, 0x00, 0x01}},
    {6, 16, Bytes(16, 0x00)},
    {8, 2, {0x00, 0x10}},
};

const Setting* settingOf(std::uint8_t sub)
{
    // Clearing the lowest bit maps a write to its row: 5 becomes 4. Sub-code 11 becomes 10, which
    // has no row, and is refused.
    for (const Setting& s : kSettings)
        if (s.readSub == (sub & ~1u))
            return &s;
    return nullptr;
}

std::string key(const Setting& s) { return "wireless." + std::to_string(s.readSub); }

Reply wireless(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t sub = q.data[0];
    // Each restart appends a byte, so the entry's length counts them.
    if (sub == kRestart) {
        Bytes& restarts = d.extra["wireless.restarts"];
        restarts.push_back(kRestart);
        return Reply::ok({kRestart});
    }
    const Setting* s = settingOf(sub);
    if (!s)
        return Reply::error(rc::kInvalidSelection);
    const std::string k = key(*s);
    if (sub % 2 == 0) {
        // find, unlike operator[], adds no empty entry that would hide the initial value next
        // time.
        const auto kept = d.extra.find(k);
        Bytes out{sub};
        const Bytes& value = kept == d.extra.end() ? s->initial : kept->second;
        out.insert(out.end(), value.begin(), value.end());
        return Reply::ok(out);
    }
    // Sub-code 5 needs 1 + 8 = 9 bytes; bytes beyond that are ignored.
    if (q.data.size() < 1 + s->size)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    d.extra[k] = Bytes(q.data.begin() + 1, q.data.begin() + 1 + static_cast<long>(s->size));
    d.markConfigChanged();
    return Reply::ok(Bytes(q.data.begin(), q.data.begin() + 1 + static_cast<long>(s->size)));
}

} // namespace

void addWirelessCommands(CommandRegistry& registry, const std::string& profile)
{
    registry.add(profile, 211, wireless);
}

void registerWirelessCommands(CommandRegistry& registry)
{
    registry.defineProfile(kWirelessPressureProfile, kPressureTransmitterProfile);
    addWirelessCommands(registry, kWirelessPressureProfile);
}

} // namespace hartsim
