/*
 * Answers command 193 by checking a five-byte request and, once it passes, keeping its raw bytes
 * in Device::extra and moving the upper transducer limit and unit along with them. The handler is
 * added to a profile defined on the plain pressure transmitter.
 */
#include "sim/profiles/SensorRangeCommand.h"

#include "sim/HartConstants.h"
#include "sim/PressureTransmitterCommands.h"

#include <bit>
#include <cmath>

namespace hartsim {
namespace {

constexpr std::size_t kRequestBytes = 5;
constexpr std::uint8_t kHighestPressureType = 4;
constexpr std::uint8_t kKilopascal = 12;

float littleEndianFloat(const std::uint8_t* p)
{
    // Least significant byte first: 100 kPa, 0x42C80000, travels as 00 00 C8 42.
    const std::uint32_t bits = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
    return std::bit_cast<float>(bits);
}

Reply setSensorRange(Device& d, const Request& q)
{
    if (q.data.size() < kRequestBytes)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    const float kPa = littleEndianFloat(q.data.data());
    if (q.data[4] > kHighestPressureType)
        return Reply::error(rc::kInvalidSelection);
    // Zero, negatives and minus infinity end here, so the next check meets only plus infinity.
    if (std::isnan(kPa) || !(kPa > 0.0f))
        return Reply::error(rc::kPassedParameterTooSmall);
    if (std::isinf(kPa))
        return Reply::error(rc::kPassedParameterTooLarge);
    // Nothing is stored before this point, so a refused request leaves the device unchanged.
    d.extra["sensorRange"] = Bytes(q.data.begin(), q.data.begin() + kRequestBytes);
    d.upperTransducerLimit = kPa;
    d.transducerUnit = kKilopascal;
    d.markConfigChanged();
    return Reply::ok(d.extra["sensorRange"]);
}

} // namespace

void registerSensorRangeCommand(CommandRegistry& registry)
{
    registry.defineProfile(kSensorRangeProfile, kPressureTransmitterProfile);
    registry.add(kSensorRangeProfile, 193, setSensorRange);
}

} // namespace hartsim
