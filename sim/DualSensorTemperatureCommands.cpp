#include "sim/DualSensorTemperatureCommands.h"

#include "sim/HartConstants.h"
#include "sim/ProductTypeCommand.h"
#include "sim/WireValues.h"

#include <string>

namespace hartsim {
namespace {

constexpr std::size_t kType = 0;
constexpr std::size_t kWiring = 1;
constexpr std::size_t kColdJunction = 2;
constexpr std::uint8_t kHighestSensor = 1;
constexpr std::uint8_t kHighestType = 17;
constexpr std::uint8_t kHighestColdJunction = 3;

Bytes& settings(Device& d, std::uint8_t sensor)
{
    Bytes& s = d.extra["sensor" + std::to_string(sensor)];
    if (s.size() != 3)
        s = {5, 3, 1};
    return s;
}

Reply readSensor(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t sensor = q.data[0];
    if (sensor > kHighestSensor)
        return Reply::error(rc::kInvalidSelection);
    const Bytes& s = settings(d, sensor);
    Bytes out{sensor, s[kType], s[kWiring], s[kColdJunction], 0};
    wire::putU32(out, 0);                  // 5..8: whole-number setting
    for (int i = 0; i < 5; ++i)      // 9..28: five float settings
        wire::putFloat(out, 0.0f);
    out.push_back(0);                // 29
    return Reply::ok(out);
}

Reply writeTypeAndWiring(Device& d, const Request& q)
{
    if (q.data.size() < 3)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    const std::uint8_t type = q.data[1];
    const std::uint8_t wiring = q.data[2];
    if (q.data[0] > kHighestSensor || type < 1 || type > kHighestType || wiring < 2 || wiring > 4)
        return Reply::error(rc::kInvalidSelection);
    Bytes& s = settings(d, q.data[0]);
    s[kType] = type;
    s[kWiring] = wiring;
    d.markConfigChanged();
    return Reply::ok(Bytes(q.data.begin(), q.data.begin() + 3));
}

Reply writeColdJunction(Device& d, const Request& q)
{
    if (q.data.size() < 2)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    if (q.data[0] > kHighestSensor || q.data[1] > kHighestColdJunction)
        return Reply::error(rc::kInvalidSelection);
    settings(d, q.data[0])[kColdJunction] = q.data[1];
    d.markConfigChanged();
    return Reply::ok(Bytes(q.data.begin(), q.data.begin() + 2));
}

} // namespace

void registerDualSensorTemperatureCommands(CommandRegistry& registry)
{
    registry.defineProfile(kDualSensorTemperatureProfile, kProductTypeProfile);
    registry.add(kDualSensorTemperatureProfile, 132, readSensor);
    registry.add(kDualSensorTemperatureProfile, 133, writeTypeAndWiring);
    registry.add(kDualSensorTemperatureProfile, 134, writeColdJunction);
}

} // namespace hartsim
