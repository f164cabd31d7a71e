/*
 * Keeps burst messages as flat byte records in the device's extra map and works out from them what
 * the device bursts. A write handler passes refuse, loads the whole message, changes its own
 * fields and stores it again. store leads to setBurstMessage, which encodes the record and then
 * derives burst, burstCommand and burstPeriodMs anew from the stored messages. A record put into
 * the map by another way would leave those three fields stale.
 */
#include "sim/profiles/BurstConfigCommands.h"

#include "sim/GuardedAccessCommands.h"
#include "sim/HartConstants.h"
#include "sim/WireValues.h"

#include <algorithm>
#include <string>

namespace hartsim {

using namespace wire;

namespace {

constexpr std::uint8_t kMessages = 3;
constexpr std::uint8_t kSlots = 8;
constexpr std::uint8_t kInvalidBurstMessage = 9;
constexpr std::uint32_t kTicksPerMs = 32;
const char* const kDelayKey = "burst.delay";

// The layout decode relies on: control at byte 0, command at 1, period at 3, maximum period at 7,
// trigger mode, classification and units at 11 to 13, level at 14 and variables from 18. A change
// here has to be made there too.
Bytes encode(const BurstMessageState& m)
{
    Bytes out{m.control};
    putU16(out, m.command);
    putU32(out, m.period);
    putU32(out, m.maxPeriod);
    out.insert(out.end(), {m.triggerMode, m.classification, m.units});
    out.insert(out.end(), m.level.begin(), m.level.end());
    out.insert(out.end(), m.variables.begin(), m.variables.end());
    return out;
}

BurstMessageState decode(const Bytes& b)
{
    BurstMessageState m;
    // The sum is 26 bytes. A record of another length yields the default message, which also keeps
    // the fixed offsets below in range. A level of three bytes with eight variables would be
    // stored as 25 bytes and read back as defaults.
    if (b.size() != 1 + 2 + 4 + 4 + 3 + 4 + kSlots)
        return m;
    m.control = b[0];
    m.command = getU16(&b[1]);
    m.period = getU32(&b[3]);
    m.maxPeriod = getU32(&b[7]);
    m.triggerMode = b[11];
    m.classification = b[12];
    m.units = b[13];
    m.level.assign(b.begin() + 14, b.begin() + 18);
    m.variables.assign(b.begin() + 18, b.end());
    return m;
}

std::string key(std::uint8_t message) { return "burst." + std::to_string(message); }

using BurstMessage = BurstMessageState;

BurstMessage load(const Device& d, std::uint8_t message) { return burstMessage(d, message); }

void store(Device& d, std::uint8_t message, const BurstMessage& m)
{
    setBurstMessage(d, message, m);
    d.markConfigChanged();
}

// The checks every write shares: enough data, the message exists, the device lets it be written.
std::optional<Reply> refuse(const Device& d, const Request& q, std::size_t needed, std::size_t messageAt)
{
    // The length comes first because the next test indexes the data; messageAt therefore has to be
    // less than needed, as in 107 with 9 bytes and the message number at 8.
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[messageAt] >= kMessages)
        return Reply::error(kInvalidBurstMessage);
    // The access state is tested before write protection, so a device that is both locked and
    // protected answers kAccessRestricted.
    if (accessLocked(d))
        return Reply::error(rc::kAccessRestricted);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    return std::nullopt;
}

// Requires at least n data bytes. The callers ask refuse for the same number before they echo.
Bytes echo(const Request& q, std::size_t n) { return Bytes(q.data.begin(), q.data.begin() + static_cast<long>(n)); }

Reply writePeriod(Device& d, const Request& q)
{
    if (auto refused = refuse(d, q, 9, 0))
        return *refused;
    // Loading first keeps the fields this command does not carry, such as the trigger and the
    // burst command.
    BurstMessage m = load(d, q.data[0]);
    m.period = getU32(&q.data[1]);
    m.maxPeriod = getU32(&q.data[5]);
    store(d, q.data[0], m);
    return Reply::ok(echo(q, 9));
}

Reply writeTrigger(Device& d, const Request& q)
{
    if (auto refused = refuse(d, q, 8, 0))
        return *refused;
    if (q.data[1] > 4)
        return Reply::error(rc::kInvalidSelection);
    BurstMessage m = load(d, q.data[0]);
    m.triggerMode = q.data[1];
    m.classification = q.data[2];
    m.units = q.data[3];
    m.level.assign(q.data.begin() + 4, q.data.begin() + 8);
    store(d, q.data[0], m);
    return Reply::ok(echo(q, 8));
}

Reply readConfiguration(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[0] >= kMessages)
        return Reply::error(kInvalidBurstMessage);
    const BurstMessage m = load(d, q.data[0]);
    Bytes out{m.control, 0x1F};
    // The answer has its own field order, with the variables ahead of the message number, so the
    // record made by encode cannot be sent as it stands.
    out.insert(out.end(), m.variables.begin(), m.variables.end());
    out.push_back(q.data[0]);
    out.push_back(kMessages);
    putU16(out, m.command);
    putU32(out, m.period);
    putU32(out, m.maxPeriod);
    out.insert(out.end(), {m.triggerMode, m.classification, m.units});
    out.insert(out.end(), m.level.begin(), m.level.end());
    return Reply::ok(out);
}

Reply writeSlots(Device& d, const Request& q)
{
    if (auto refused = refuse(d, q, 9, 8))
        return *refused;
    BurstMessage m = load(d, q.data[8]);
    m.variables.assign(q.data.begin(), q.data.begin() + kSlots);
    store(d, q.data[8], m);
    return Reply::ok(echo(q, 9));
}

Reply writeCommand(Device& d, const Request& q)
{
    if (auto refused = refuse(d, q, 3, 2))
        return *refused;
    BurstMessage m = load(d, q.data[2]);
    m.command = getU16(&q.data[0]);
    store(d, q.data[2], m);
    return Reply::ok(echo(q, 3));
}

Reply control(Device& d, const Request& q)
{
    if (auto refused = refuse(d, q, 2, 1))
        return *refused;
    if (q.data[0] > 1)
        return Reply::error(rc::kInvalidSelection);
    // Reached only after the checks above, so a refused request uses up no code. With {33, 34}
    // kept, the first two requests get 33 and 34 and change nothing; the third switches the
    // message. The used-up entry stays in the map, hence the test for empty.
    auto delay = d.extra.find(kDelayKey);
    if (delay != d.extra.end() && !delay->second.empty()) {
        const std::uint8_t code = delay->second.front();
        delay->second.erase(delay->second.begin());
        return Reply{code, echo(q, 2), false};
    }
    BurstMessage m = load(d, q.data[1]);
    m.control = q.data[0];
    store(d, q.data[1], m);
    return Reply::ok(echo(q, 2));
}

} // namespace

BurstMessageState burstMessage(const Device& device, std::uint8_t message)
{
    const auto kept = device.extra.find(key(message));
    // A message that was not stored yet reads as the default one, whose control is 0, so it does
    // not burst.
    return kept == device.extra.end() ? BurstMessageState{} : decode(kept->second);
}

void setBurstMessage(Device& device, std::uint8_t message, const BurstMessageState& state)
{
    device.extra[key(message)] = encode(state);
    // Cleared first, so that switching off the last active message stops the burst. The command
    // and period then keep their former values.
    device.burst = false;
    for (std::uint8_t i = 0; i < kMessages; ++i) {
        const BurstMessageState on = burstMessage(device, i);
        if (on.control == 1) {
            device.burst = true;
            device.burstCommand = on.command;
            // The default period of 32000 gives 1000 ms. A period below 32 would divide to 0 and
            // is raised to 1 ms.
            device.burstPeriodMs = std::max<std::uint32_t>(on.period / kTicksPerMs, 1);
            // Without this stop a higher message that is also on would replace the lowest one.
            break;
        }
    }
}

void registerBurstConfigCommands(CommandRegistry& registry)
{
    registry.defineProfile(kBurstConfigProfile, kGuardedAccessProfile);
    registry.add(kBurstConfigProfile, 103, writePeriod);
    registry.add(kBurstConfigProfile, 104, writeTrigger);
    registry.add(kBurstConfigProfile, 105, readConfiguration);
    registry.add(kBurstConfigProfile, 107, writeSlots);
    registry.add(kBurstConfigProfile, 108, writeCommand);
    registry.add(kBurstConfigProfile, 109, control);
}

} // namespace hartsim
