/*
 * Implements the per-sensor commands of the dual-input temperature transmitters. Requests first
 * pass a shared check of length and sensor number, and writes also pass kept::refuseWrite.
 * Accepted values go into Device::extra under keys built from the sensor number, as the request
 * bytes themselves, and reads fall back to defaults when a key is missing. Calibrations are only
 * recorded: starting one stores a single code, which the result query later compares with the code
 * it is asked about. What differs between families, such as type lists and bounds, comes in
 * through TemperatureSensorFamily.
 */
#include "sim/profiles/TemperatureSensorCommands.h"

#include "sim/CommonPracticeCommands.h"
#include "sim/profiles/KeptState.h"

#include <algorithm>
#include <cmath>

namespace hartsim {

using namespace wire;

// The default type of each family is a resistance type with 3 wires, a pair that wiringFits
// accepts on both sensors.
const TemperatureSensorFamily kDualSensorFamily{17, 8, -40.0f, 90.0f, Bytes{5, 3, 1}};
const TemperatureSensorFamily kZv718SensorFamily{22, 12, -45.0f, 95.0f, Bytes{8, 3, 1}};

namespace {

constexpr std::uint8_t kHighestSensor = 1;
constexpr std::size_t kType = 0;
constexpr std::size_t kWires = 1;
constexpr std::size_t kMode = 2;
constexpr std::uint8_t kHighestMode = 3;
constexpr std::uint8_t kModeSensorTwo = 3;
constexpr std::uint8_t kHighestCalibrationCode = 5;
constexpr std::uint8_t kStart = 1;
constexpr std::uint8_t kStepRtd = 2;
constexpr std::uint8_t kStepThermocouple = 3;
constexpr std::uint8_t kKindThermocouple = 1;
constexpr std::uint8_t kKindRtd = 2;
constexpr std::uint8_t kCelsius = 32;
constexpr float kLowestR0 = 0.9f;
constexpr float kHighestR0 = 1.1f;
// The raw count: the reading in thousandths above half the range of a 24-bit converter.
constexpr double kCountOffset = 8388608.0;
constexpr double kCountsPerUnit = 1000.0;

const char* const kCalibrationKey = "calibration";

// Builds the Device::extra key: key(0) gives "sensor0" and key(1, ".r0") gives "sensor1.r0".
std::string key(std::uint8_t sensor, const char* what = "")
{
    return "sensor" + std::to_string(sensor) + what;
}

const Bytes& defaultRealValues()
{
    static const Bytes values = kept::floats({400.0f, 1600.0f, 3200.0f, 15.0f});
    return values;
}

float coldJunctionValue(const Device& d, std::uint8_t sensor)
{
    return kept::floatAt(kept::bytes(d, key(sensor, ".coldJunction"), kept::floats({0.0f})), 0);
}

// Computed in double, where the offset and the thousandths both fit: a reading of 25.0 gives
// 8388608 + 25000 = 8413608. The clamp comes before the cast because converting a double outside
// the 32-bit range is undefined; -10000.0 would give -1611392 and becomes 0.
std::uint32_t rawCount(float reading)
{
    const double count = kCountOffset + static_cast<double>(reading) * kCountsPerUnit;
    return static_cast<std::uint32_t>(std::clamp(count, 0.0, 4294967295.0));
}

// The sensor byte of a request that needs `needed` bytes, or the refusal.
std::optional<Reply> refuseSensor(const Request& q, std::size_t needed)
{
    // The length goes first because data[0] is read next, so `needed` must be at least 1.
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[0] > kHighestSensor)
        return Reply::error(rc::kInvalidSelection);
    return std::nullopt;
}

// The sensor number is judged before kept::refuseWrite is asked, so an unknown sensor gets the
// invalid-selection code even while the device is write-protected.
std::optional<Reply> refuseSensorWrite(const Device& d, const Request& q, std::size_t needed)
{
    if (auto refused = refuseSensor(q, needed))
        return refused;
    return kept::refuseWrite(d, q, needed);
}

// Both bounds are inclusive: with the dual-sensor family 90.0 passes and 90.5 is too large.
// Infinities count as no number and are refused as an invalid selection, not as too large or too
// small, which is why that test comes first.
std::optional<Reply> refuseOutside(float value, float lowest, float highest)
{
    if (!std::isfinite(value))
        return Reply::error(rc::kInvalidSelection);
    if (value > highest)
        return Reply::error(rc::kPassedParameterTooLarge);
    if (value < lowest)
        return Reply::error(rc::kPassedParameterTooSmall);
    return std::nullopt;
}

Reply readSensor(Device& d, const Request& q, const TemperatureSensorFamily& family)
{
    if (auto refused = refuseSensor(q, 1))
        return *refused;
    const std::uint8_t s = q.data[0];
    const Bytes settings = sensorSettings(d, s, family.defaults);
    // The answer's layout follows from the order of these calls: sensor, type, wires, mode and
    // status in bytes 0-4, the raw count in 5-8, five floats in 9-28 and the unit in byte 29.
    Bytes out{s, settings[kType], settings[kWires], settings[kMode], 0};
    putU32(out, rawCount(sensorReading(d, s)));
    putFloat(out, coldJunctionValue(d, s));
    putFloat(out, r0Factor(d, s));
    putFloat(out, d.upperTransducerLimit);
    putFloat(out, d.lowerTransducerLimit);
    putFloat(out, d.minimumSpan);
    out.push_back(sensorUnit(d, s));
    return Reply::ok(out);
}

// Keeps request bytes 1 to n - 1 as the sensor's settings from `first` on, and echoes the request.
Reply keepSettings(Device& d, const Request& q, const Bytes& defaults, std::size_t first, std::size_t n)
{
    // Starts from the settings in force so that the bytes the request does not carry survive. With
    // the dual-sensor defaults {5, 3, 1}, a command 134 request {0, 2} has first = 2 and n = 2 and
    // stores {5, 3, 2}. The caller must keep first + n - 1 within the three settings bytes, since
    // the copy itself does not check.
    Bytes settings = sensorSettings(d, q.data[0], defaults);
    std::copy(q.data.begin() + 1, q.data.begin() + static_cast<std::ptrdiff_t>(n),
              settings.begin() + static_cast<std::ptrdiff_t>(first));
    keepSensorSettings(d, q.data[0], settings);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, n));
}

// Type 0 and the types above highestResistance take exactly 2 wires. In the dual-sensor family
// type 5 takes 2 to 4 wires on sensor 0 and 2 or 3 on sensor 1, while type 9 takes only 2.
bool wiringFits(const TemperatureSensorFamily& family, std::uint8_t sensor, std::uint8_t type, std::uint8_t wires)
{
    const bool resistance = type >= 1 && type <= family.highestResistance;
    const std::uint8_t most = !resistance ? 2 : sensor == 0 ? 4 : 3;
    return wires >= 2 && wires <= most;
}

Reply writeTypeAndWiring(Device& d, const Request& q, const TemperatureSensorFamily& family)
{
    if (auto refused = refuseSensorWrite(d, q, 3))
        return *refused;
    const std::uint8_t s = q.data[0];
    const std::uint8_t type = q.data[1];
    const std::uint8_t wires = q.data[2];
    // Type 0 passes for sensor 1 alone, and it still needs a wire count of 2: {1, 0, 2} is
    // accepted, {1, 0, 0} is refused.
    const bool typeKnown = type <= family.highestType && (type >= 1 || s == 1);
    if (!typeKnown || !wiringFits(family, s, type, wires))
        return Reply::error(rc::kInvalidSelection);
    return keepSettings(d, q, family.defaults, kType, 3);
}

Reply writeColdJunctionMode(Device& d, const Request& q, const TemperatureSensorFamily& family)
{
    if (auto refused = refuseSensorWrite(d, q, 2))
        return *refused;
    const std::uint8_t s = q.data[0];
    const std::uint8_t mode = q.data[1];
    // Mode 3 borrows the value of the other sensor, so it is refused on sensor 1.
    if (mode > kHighestMode || (mode == kModeSensorTwo && s != 0))
        return Reply::error(rc::kInvalidSelection);
    return keepSettings(d, q, family.defaults, kMode, 2);
}

Reply writeColdJunctionValue(Device& d, const Request& q, const TemperatureSensorFamily& family)
{
    if (auto refused = refuseSensorWrite(d, q, 5))
        return *refused;
    const float value = getFloat(q.data.data() + 1);
    if (auto refused = refuseOutside(value, family.lowestColdJunction, family.highestColdJunction))
        return *refused;
    // The four value bytes are kept as received, the form that kept::floatAt reads back in
    // coldJunctionValue.
    d.extra[key(q.data[0], ".coldJunction")] = Bytes(q.data.begin() + 1, q.data.begin() + 5);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 5));
}

Reply startCalibrationStep(Device& d, const Request& q)
{
    if (auto refused = refuseSensorWrite(d, q, 2))
        return *refused;
    const std::uint8_t step = q.data[1];
    if (step != kStepRtd && step != kStepThermocouple)
        return Reply::error(rc::kInvalidSelection);
    // Step and kind numbers differ: step 2 is RTD, kind 2, but step 3 is thermocouple, kind 1. So
    // {1, 2} records code 2 x 2 + 1 = 5, and {0, 3} records 2 x 1 + 0 = 2; these are the codes
    // command 138 has to be asked for.
    const std::uint8_t kind = step == kStepRtd ? kKindRtd : kKindThermocouple;
    startCalibration(d, static_cast<std::uint8_t>(2 * kind + q.data[0]));
    return Reply::ok(kept::echo(q, 2));
}

Reply readRealValues(Device& d, const Request& q)
{
    if (auto refused = refuseSensor(q, 1))
        return *refused;
    Bytes out{q.data[0]};
    const Bytes values = kept::bytes(d, key(q.data[0], ".realValues"), defaultRealValues());
    out.insert(out.end(), values.begin(), values.end());
    return Reply::ok(out);
}

// The answer carries the millivolt value first and leaves the 2000-ohm value out.
Reply writeRealValues(Device& d, const Request& q)
{
    if (auto refused = refuseSensorWrite(d, q, 17))
        return *refused;
    // All four floats are checked before any is stored, so one bad value refuses the whole set.
    for (std::size_t at = 1; at < 17; at += 4)
        if (!kept::finiteAt(q, at))
            return Reply::error(rc::kInvalidSelection);
    const Bytes values(q.data.begin() + 1, q.data.begin() + 17);
    d.extra[key(q.data[0], ".realValues")] = values;
    d.markConfigChanged();
    Bytes out{q.data[0]};
    // Offsets into `values`, which no longer has the sensor byte; offset 4, the 2000-ohm value, is
    // skipped. With the sensor byte in front the answer is 1 + 3 x 4 = 13 bytes.
    for (std::size_t at : {12, 0, 8}) // mV, 500 ohm, 4000 ohm
        out.insert(out.end(), values.begin() + static_cast<std::ptrdiff_t>(at),
                   values.begin() + static_cast<std::ptrdiff_t>(at + 4));
    return Reply::ok(out);
}

} // namespace

Bytes sensorSettings(const Device& d, std::uint8_t sensor, const Bytes& defaults)
{
    return kept::bytes(d, key(sensor), defaults);
}

void keepSensorSettings(Device& d, std::uint8_t sensor, const Bytes& settings)
{
    d.extra[key(sensor)] = settings;
}

float sensorReading(const Device& d, std::uint8_t sensor)
{
    // Any number other than 0 reads the SV, so callers check the range first.
    return sensor == 0 ? d.pv.value : d.sv.value;
}

std::uint8_t sensorUnit(const Device& d, std::uint8_t sensor)
{
    return deviceVariableUnit(d, sensor, kCelsius);
}

float r0Factor(const Device& d, std::uint8_t sensor)
{
    return kept::floatAt(kept::bytes(d, key(sensor, ".r0"), kept::floats({1.0f})), 0);
}

// One key serves both sensors and all kinds, so a new start replaces the previous code, and asking
// for the earlier one then answers 1.
void startCalibration(Device& d, std::uint8_t code)
{
    d.extra[kCalibrationKey] = Bytes{code};
}

Reply readCalibrationResult(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t code = q.data[0];
    if (code > kHighestCalibrationCode)
        return Reply::error(rc::kInvalidSelection);
    // find is used so that asking creates no entry. Before any calibration has been started each
    // valid code answers 1. The entry is left in place, so repeated queries for the same code keep
    // answering 0 until another calibration starts.
    const auto last = d.extra.find(kCalibrationKey);
    const bool done = last != d.extra.end() && last->second == Bytes{code};
    return Reply::ok({code, static_cast<std::uint8_t>(done ? 0 : 1)});
}

Reply writeR0Factor(Device& d, const Request& q)
{
    if (auto refused = refuseSensorWrite(d, q, 5))
        return *refused;
    // Unlike the cold-junction bounds, these limits are the same for both families, so the handler
    // needs no family argument.
    if (auto refused = refuseOutside(getFloat(q.data.data() + 1), kLowestR0, kHighestR0))
        return *refused;
    d.extra[key(q.data[0], ".r0")] = Bytes(q.data.begin() + 1, q.data.begin() + 5);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 5));
}

Reply startTwoWireZero(Device& d, const Request& q)
{
    if (auto refused = refuseSensorWrite(d, q, 2))
        return *refused;
    if (q.data[1] != kStart)
        return Reply::error(rc::kInvalidSelection);
    // The zero calibration is kind 0, so its code 2 x 0 + sensor is just the sensor number.
    startCalibration(d, q.data[0]);
    return Reply::ok(kept::echo(q, 2));
}

void addTemperatureSensorCommands(CommandRegistry& registry, const std::string& profile,
                                  const TemperatureSensorFamily& family)
{
    // Turns a handler that needs the family into the two-argument form the registry is given. The
    // inner lambda copies the function pointer but holds the family by reference, so a temporary
    // passed here would dangle once commands are served.
    const auto with = [&family](Reply (*handler)(Device&, const Request&, const TemperatureSensorFamily&)) {
        return [handler, &family](Device& d, const Request& q) { return handler(d, q, family); };
    };
    registry.add(profile, 131, with(writeColdJunctionValue));
    registry.add(profile, 132, with(readSensor));
    registry.add(profile, 133, with(writeTypeAndWiring));
    registry.add(profile, 134, with(writeColdJunctionMode));
    registry.add(profile, 135, writeR0Factor);
    registry.add(profile, 136, startTwoWireZero);
    registry.add(profile, 137, startCalibrationStep);
    registry.add(profile, 223, readRealValues);
    registry.add(profile, 224, writeRealValues);
}

} // namespace hartsim
