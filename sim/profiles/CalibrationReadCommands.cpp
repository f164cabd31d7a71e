/*
 * Simulates pressure readings from a drifting air source, with pressure, drift and last side kept
 * as bytes in d.extra. Both read commands go through measure, which stores the moved pressure
 * before answering, so each successful reading shifts the next. The setters and getters reach the
 * same entries without taking a reading.
 */
#include "sim/profiles/CalibrationReadCommands.h"

#include "sim/HartConstants.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/WireValues.h"

namespace hartsim {
namespace {

constexpr const char* kApplied = "appliedPressure";
constexpr const char* kDrift = "airDrift";
constexpr const char* kSide = "calibrationSide";
constexpr std::uint8_t kHighestSide = 1;

float keptFloat(const Device& d, const char* key)
{
    // A missing entry, or one that is not four bytes long, counts as 0.
    const auto kept = d.extra.find(key);
    return kept == d.extra.end() || kept->second.size() != 4 ? 0.0f : wire::getFloat(kept->second.data());
}

void keepFloat(Device& d, const char* key, float value)
{
    Bytes b;
    wire::putFloat(b, value);
    d.extra[key] = b;
}

// The air source moves by its drift, then the device measures it.
Bytes measure(Device& d)
{
    // With 100 kPa applied and a drift of 0.5, the first reading gives 100.5 and the second 101;
    // appliedPressure then returns 101 too.
    const float now = keptFloat(d, kApplied) + keptFloat(d, kDrift);
    keepFloat(d, kApplied, now);
    Bytes out;
    wire::putFloat(out, now);
    return out;
}

Reply readPressure(Device& d, const Request&)
{
    return Reply::ok(measure(d));
}

Reply readCalibrationPressure(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[0] > kHighestSide)
        return Reply::error(rc::kInvalidSelection);
    // A refused request returns before this, so it changes neither the side nor the pressure.
    d.extra[kSide] = Bytes{q.data[0]};
    return Reply::ok(measure(d));
}

} // namespace

void registerCalibrationReadCommands(CommandRegistry& registry)
{
    registry.add(kPressureTransmitterProfile, 180, readPressure);
    registry.add(kPressureTransmitterProfile, 186, readCalibrationPressure);
}

void setAppliedPressure(Device& d, float kPa)
{
    keepFloat(d, kApplied, kPa);
}

void setAirDrift(Device& d, float kPaPerReading)
{
    keepFloat(d, kDrift, kPaPerReading);
}

float appliedPressure(const Device& d)
{
    return keptFloat(d, kApplied);
}

int lastCalibrationSide(const Device& d)
{
    const auto kept = d.extra.find(kSide);
    return kept == d.extra.end() || kept->second.empty() ? -1 : kept->second[0];
}

} // namespace hartsim
