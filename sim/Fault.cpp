/*
 * Turns a fault description into a FaultRule and a rule back into readable text. The parser goes
 * through the key and value items in order, starting from a rule of defaults, and gives up at the
 * first mistake with a message in the error string. Names are translated in both directions
 * through one table.
 */
#include "sim/Fault.h"

#include "sim/KeyValueText.h"

#include <array>
#include <utility>

namespace hartsim {

namespace {

// A new fault kind needs a row here and a larger array size; without the row it cannot be parsed
// and its name prints as "?".
constexpr std::array<std::pair<FaultKind, const char*>, 9> kNames{{
    {FaultKind::NoAnswer, "silent"},
    {FaultKind::BadCheck, "badcheck"},
    {FaultKind::CommError, "commerror"},
    {FaultKind::Busy, "busy"},
    {FaultKind::ResponseCode, "code"},
    {FaultKind::ShortData, "short"},
    {FaultKind::Noise, "noise"},
    {FaultKind::Split, "split"},
    {FaultKind::Slow, "slow"},
}};

} // namespace

const char* faultKindName(FaultKind kind)
{
    for (const auto& [k, name] : kNames)
        if (k == kind)
            return name;
    return "?";
}

std::optional<FaultKind> faultKindFromName(const std::string& name)
{
    // The names in the table must be lower case, since the input is lowered before it is compared.
    const std::string n = text::lower(name);
    for (const auto& [k, known] : kNames)
        if (n == known)
            return k;
    return std::nullopt;
}

std::optional<FaultRule> parseFaultRule(const std::string& description, std::string& error)
{
    FaultRule rule;
    bool haveKind = false;
    const auto items = text::splitItems(description);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& [key, value] = items[i];
        // Only the first item may be a bare kind, so "busy,dev=1" works, while in "dev=1,busy" the
        // word is taken as a key and refused as unknown.
        if (i == 0 && value.empty()) {
            auto kind = faultKindFromName(key);
            if (!kind) {
                error = "unknown fault kind '" + key + "'";
                return std::nullopt;
            }
            rule.kind = *kind;
            haveKind = true;
            continue;
        }
        if (key == "kind") {
            auto kind = faultKindFromName(value);
            if (!kind) {
                error = "unknown fault kind '" + value + "'";
                return std::nullopt;
            }
            // A later kind replaces an earlier one, so "busy,kind=slow" gives a slow fault.
            rule.kind = *kind;
            haveKind = true;
            continue;
        }
        // Each numeric key only picks its field and range; the parsing below is shared. The
        // minimum of -1 lets the text spell out the default of that field.
        int* target = nullptr;
        long long min = 0, max = 0;
        if (key == "dev" || key == "device") {
            target = &rule.device, min = -1, max = 1000;
        } else if (key == "cmd" || key == "command") {
            target = &rule.command, min = -1, max = 0xFFFF;
        } else if (key == "value") {
            target = &rule.value, min = -1, max = 600000;
        } else if (key == "delay") {
            target = &rule.delayMs, min = -1, max = 600000;
        } else if (key == "count") {
            target = &rule.count, min = -1, max = 1000000;
        } else if (key == "data") {
            // This key sets a bool, so it is parsed here and skips the shared integer path.
            auto v = text::parseInteger(value, 0, 1);
            if (!v) {
                error = "data must be 0 or 1";
                return std::nullopt;
            }
            rule.withData = *v == 1;
            continue;
        } else {
            error = "unknown fault key '" + key + "'";
            return std::nullopt;
        }
        auto v = text::parseInteger(value, min, max);
        if (!v) {
            error = "bad value for '" + key + "': '" + value + "'";
            return std::nullopt;
        }
        *target = static_cast<int>(*v);
    }
    // The rule has a default kind, so without this check "dev=1,cmd=3" would silence the device.
    if (!haveKind) {
        error = "fault without a kind";
        return std::nullopt;
    }
    return rule;
}

// Value and delay are left out while negative. A busy fault on device 1 and command 3 with a count
// of 2 reads "busy on device 1, command 3, 2 time(s)".
std::string describeFault(const FaultRule& r)
{
    std::string s = faultKindName(r.kind);
    s += r.device < 0 ? " on every device" : " on device " + std::to_string(r.device);
    s += r.command < 0 ? ", every command" : ", command " + std::to_string(r.command);
    if (r.value >= 0)
        s += ", value " + std::to_string(r.value);
    if (r.delayMs >= 0)
        s += ", delay " + std::to_string(r.delayMs) + " ms";
    s += r.count < 0 ? ", until cleared" : ", " + std::to_string(r.count) + " time(s)";
    return s;
}

} // namespace hartsim
