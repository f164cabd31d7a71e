/*
 * Answers the count and point requests for linearisation tables, each kept as one byte block per
 * sensor in Device::extra. Both handlers parse the request with head, load the whole table, and
 * for a write pass refuseWrite, change one part, store the whole table again and mark the
 * configuration changed. The Layout bound at registration decides whether a sensor byte is
 * expected and whether the access lock applies. linearisationTable and setLinearisationTable share
 * the block format, so they must change together.
 */
#include "sim/profiles/LinearisationCommands.h"

#include "sim/DualSensorTemperatureCommands.h"
#include "sim/GuardedAccessCommands.h"
#include "sim/HartConstants.h"
#include "sim/WireValues.h"
#include "sim/profiles/BurstConfigCommands.h"

#include <string>

namespace hartsim {

using namespace wire;

namespace {

// Needs kLinearisationMaxPoints values: a shorter list would still compile and leave the remaining
// points at 0.
constexpr float kIdentityTable[kLinearisationMaxPoints] = {-200, -150, -100, -50, 0, 50, 100, 150,
                                                           200, 300, 400, 500, 600, 700, 800, 850};
constexpr std::size_t kPointBytes = 8;
constexpr std::uint8_t kRead = 0;
constexpr std::uint8_t kWrite = 1;

std::string key(int sensor) { return "linearisation." + std::to_string(sensor); }

// How one family lays out its requests: with a sensor byte after the operation, or without.
struct Layout {
    bool sensorByte;
    bool guarded; // writes refused while the access state is locked
    int sensors;
};

constexpr Layout kDual{true, true, 2};
constexpr Layout kSingle{false, false, 1};

// The access lock is tested before write protection, so a guarded device with both active answers
// kAccessRestricted.
std::optional<Reply> refuseWrite(const Device& d, const Layout& layout)
{
    if (layout.guarded && accessLocked(d))
        return Reply::error(rc::kAccessRestricted);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    return std::nullopt;
}

// The operation and the sensor of a request, and where the rest begins; nullopt when the request
// is too short or names no sensor the device has.
struct Head {
    std::uint8_t operation;
    int sensor;
    std::size_t rest;
};

// The order of checks fixes which response code wins: an unknown operation is reported before
// missing bytes, and missing bytes before a bad sensor. restBytes covers only what reads and
// writes both need, so callers check the longer write themselves. With the dual layout and
// restBytes 1, {0, 1} has 2 of 3 bytes and is refused as too short. Whenever nullopt is returned,
// refusal has been set.
std::optional<Head> head(const Request& q, const Layout& layout, std::size_t restBytes, Reply& refusal)
{
    const std::size_t headBytes = layout.sensorByte ? 2 : 1;
    if (q.data.size() < headBytes) {
        refusal = Reply::error(rc::kTooFewDataBytes);
        return std::nullopt;
    }
    // Without a sensor byte the sensor is 0, which passes the range check below and selects the
    // first table.
    Head h{q.data[0], layout.sensorByte ? q.data[1] : 0, headBytes};
    if (h.operation != kRead && h.operation != kWrite) {
        refusal = Reply::error(rc::kInvalidSelection);
        return std::nullopt;
    }
    if (q.data.size() < headBytes + restBytes) {
        refusal = Reply::error(rc::kTooFewDataBytes);
        return std::nullopt;
    }
    if (h.sensor >= layout.sensors) {
        refusal = Reply::error(rc::kInvalidSelection);
        return std::nullopt;
    }
    return h;
}

Bytes headBytes(const Head& h, const Layout& layout)
{
    Bytes out{h.operation};
    if (layout.sensorByte)
        out.push_back(static_cast<std::uint8_t>(h.sensor));
    return out;
}

Reply count(Device& d, const Request& q, const Layout& layout)
{
    Reply refusal;
    // A read of a sensorless count carries a byte that means nothing; the dual form one too.
    const auto h = head(q, layout, layout.sensorByte ? 1 : 0, refusal);
    if (!h)
        return refusal;
    LinearisationTable table = linearisationTable(d, h->sensor);
    if (h->operation == kWrite) {
        // The single layout asked head for no further byte, so this check must come before
        // q.data[h->rest] is read.
        if (q.data.size() < h->rest + 1)
            return Reply::error(rc::kTooFewDataBytes);
        if (auto refused = refuseWrite(d, layout))
            return *refused;
        const std::uint8_t n = q.data[h->rest];
        if (n > kLinearisationMaxPoints)
            return Reply::error(rc::kPassedParameterTooLarge);
        // Only the count changes. Points above it stay stored and can be read again once the count
        // is raised; a count of 0 is accepted and makes point reads fail.
        table.count = n;
        setLinearisationTable(d, h->sensor, table);
        d.markConfigChanged();
    }
    Bytes out = headBytes(*h, layout);
    out.push_back(static_cast<std::uint8_t>(table.count));
    return Reply::ok(out);
}

Reply point(Device& d, const Request& q, const Layout& layout)
{
    Reply refusal;
    const auto h = head(q, layout, 1, refusal);
    if (!h)
        return refusal;
    const std::uint8_t number = q.data[h->rest];
    if (number < 1 || number > kLinearisationMaxPoints)
        return Reply::error(rc::kInvalidSelection);
    LinearisationTable table = linearisationTable(d, h->sensor);
    // Refers into the local copy, so a write takes effect only through setLinearisationTable. The
    // index is in range because a loaded table has 16 points.
    LinearisationPoint& p = table.points[number - 1];
    if (h->operation == kWrite) {
        if (q.data.size() < h->rest + 1 + kPointBytes)
            return Reply::error(rc::kTooFewDataBytes);
        if (auto refused = refuseWrite(d, layout))
            return *refused;
        // In the dual layout rest is 2: the number is at byte 2, the target at 3 to 6 and the
        // measured value at 7 to 10, 11 bytes in all.
        p.target = getFloat(&q.data[h->rest + 1]);
        p.measured = getFloat(&q.data[h->rest + 5]);
        setLinearisationTable(d, h->sensor, table);
        d.markConfigChanged();
    } else if (number > table.count) {
        return Reply::error(rc::kInvalidSelection);
    }
    Bytes out = headBytes(*h, layout);
    out.push_back(number);
    putFloat(out, p.target);
    putFloat(out, p.measured);
    return Reply::ok(out);
}

} // namespace

LinearisationTable linearisationTable(const Device& d, int sensor)
{
    LinearisationTable table;
    const auto kept = d.extra.find(key(sensor));
    // The block is 1 + 16 * 8 = 129 bytes. Any other length is treated like a missing key and
    // gives the identity table, which also keeps the offsets below in bounds.
    if (kept == d.extra.end() || kept->second.size() != 1 + kLinearisationMaxPoints * kPointBytes) {
        table.count = kLinearisationMaxPoints;
        for (float v : kIdentityTable)
            table.points.push_back({v, v});
        return table;
    }
    const Bytes& b = kept->second;
    table.count = b[0];
    // For i = 2, point number 3, the target starts at byte 17 and the measured value at byte 21.
    for (int i = 0; i < kLinearisationMaxPoints; ++i)
        table.points.push_back({getFloat(&b[1 + i * kPointBytes]), getFloat(&b[5 + i * kPointBytes])});
    return table;
}

void setLinearisationTable(Device& d, int sensor, const LinearisationTable& table)
{
    Bytes b{static_cast<std::uint8_t>(table.count)};
    for (int i = 0; i < kLinearisationMaxPoints; ++i) {
        // Missing points are written as 0, 0 and points past 16 are dropped, so the block has the
        // exact length the reader demands.
        const LinearisationPoint p = i < static_cast<int>(table.points.size()) ? table.points[i] : LinearisationPoint{};
        putFloat(b, p.target);
        putFloat(b, p.measured);
    }
    d.extra[key(sensor)] = std::move(b);
}

void registerLinearisationCommands(CommandRegistry& registry)
{
    registry.defineProfile(kLinearisationDualProfile, kBurstConfigProfile);
    registry.defineProfile(kDualSensorLinearisedProfile, kDualSensorTemperatureProfile);
    for (const char* profile : {kLinearisationDualProfile, kDualSensorLinearisedProfile}) {
        registry.add(profile, 234, [](Device& d, const Request& q) { return count(d, q, kDual); });
        registry.add(profile, 235, [](Device& d, const Request& q) { return point(d, q, kDual); });
    }

    registry.defineProfile(kLinearisationSingleProfile);
    // Both numbers run the same handler on sensor 0, so a count written with 138 is read back with
    // 225.
    for (std::uint16_t command : {138, 225})
        registry.add(kLinearisationSingleProfile, command,
                     [](Device& d, const Request& q) { return count(d, q, kSingle); });
    for (std::uint16_t command : {139, 226})
        registry.add(kLinearisationSingleProfile, command,
                     [](Device& d, const Request& q) { return point(d, q, kSingle); });
}

} // namespace hartsim
