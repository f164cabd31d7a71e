/*
 * Answers the commands of a two-sensor temperature transmitter mainly from named entries in
 * Device::extra, so a write is seen by the next read. A write handler checks the length and write
 * protection first, then the values, and acts only after both, so a refused request changes
 * nothing. Entries read through kept::bytes count only when they have exactly the size of their
 * default, so writers must store that size. The registration at the end ties handlers to command
 * numbers and names the entries that the factory setting covers.
 */
#include "sim/profiles/EarliestTemperatureCommands.h"

#include "sim/ProductTypeCommand.h"
#include "sim/profiles/FactorySettingCommand.h"
#include "sim/profiles/KeptState.h"
#include "sim/profiles/TemperatureSensorCommands.h"

#include <string>

namespace hartsim {

using namespace wire;

namespace {

const char* const kPvTypeKey = "pvType";
const char* const kTableKey = "calibrationTable";
const Bytes kSensorDefaults{5, 3, 1}; // PT100, three wires, compensated

constexpr std::uint8_t kHighestPvType = 6;
constexpr std::uint8_t kHighestSensor = 1;
constexpr std::uint8_t kHighestType = 16;
constexpr std::uint8_t kFirstCalibrationKind = 1;
constexpr std::uint8_t kFewestPoints = 2;
constexpr std::uint8_t kMostPoints = 10;
constexpr std::size_t kPointBytes = 8;

Reply readPvType(Device& d, const Request&)
{
    return Reply::ok(kept::bytes(d, kPvTypeKey, Bytes{0}));
}

Reply writePvType(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 1))
        return *refused;
    if (q.data[0] > kHighestPvType)
        return Reply::error(rc::kInvalidSelection);
    d.extra[kPvTypeKey] = kept::echo(q, 1);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 1));
}

Reply readBothSensors(Device& d, const Request&)
{
    Bytes out;
    for (std::uint8_t s = 0; s <= kHighestSensor; ++s) {
        const Bytes settings = sensorSettings(d, s, kSensorDefaults);
        // Ten bytes go out per sensor, six codes and then a four-byte reading, so sensor 1 begins
        // at byte 10 of the answer.
        out.insert(out.end(), {settings[0], sensorUnit(d, s), settings[1], 0, settings[2], 0});
        putFloat(out, sensorReading(d, s));
    }
    return Reply::ok(out);
}

Reply writeSensorSetting(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 4))
        return *refused;
    const std::uint8_t s = q.data[0];
    const std::uint8_t type = q.data[1];
    const std::uint8_t wiring = q.data[2];
    const std::uint8_t compensation = q.data[3];
    if (s > kHighestSensor || type < 1 || type > kHighestType || wiring < 2 || wiring > 4 || compensation > 1)
        return Reply::error(rc::kInvalidSelection);
    keepSensorSettings(d, s, {type, wiring, compensation});
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 4));
}

Reply readR0Factors(Device& d, const Request&)
{
    return Reply::ok(kept::floats({r0Factor(d, 0), r0Factor(d, 1)}));
}

Reply startFirstCalibration(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 1))
        return *refused;
    if (q.data[0] > kHighestSensor)
        return Reply::error(rc::kInvalidSelection);
    // The sensor number takes the lowest bit beside the calibration kind: sensor 0 gives 2, sensor
    // 1 gives 3.
    startCalibration(d, static_cast<std::uint8_t>(2 * kFirstCalibrationKind + q.data[0]));
    return Reply::ok(kept::echo(q, 1));
}

// The table has 81 bytes, so point k starts at 1 + 8k. The default sets only the second pair,
// bytes 9 to 16; the first is already (0, 0), since a float of zero is four zero bytes.
Bytes calibrationTable(const Device& d)
{
    Bytes fallback(1 + kMostPoints * kPointBytes, 0);
    fallback[0] = kFewestPoints;
    kept::putFloatAt(fallback, 1 + kPointBytes, 100.0f);
    kept::putFloatAt(fallback, 1 + kPointBytes + 4, 100.0f);
    return kept::bytes(d, kTableKey, fallback);
}

Reply readTablePoint(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t k = q.data[0];
    if (k >= kMostPoints)
        return Reply::error(rc::kInvalidSelection);
    const Bytes table = calibrationTable(d);
    Bytes out{table[0], 0};
    // Point 9 ends at byte 80, the last of the table. A point at or above the count can be read
    // too, as only the capacity of ten limits k.
    const auto point = table.begin() + static_cast<std::ptrdiff_t>(1 + k * kPointBytes);
    out.insert(out.end(), point, point + kPointBytes);
    return Reply::ok(out);
}

Reply writeTablePoint(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 10))
        return *refused;
    const std::uint8_t n = q.data[0];
    const std::uint8_t k = q.data[1];
    // The point is judged against the count in this request, not the kept one: with n = 3 it may
    // be 0, 1 or 2.
    if (n < kFewestPoints || n > kMostPoints || k >= n || !kept::finiteAt(q, 2) || !kept::finiteAt(q, 6))
        return Reply::error(rc::kInvalidSelection);
    Bytes table = calibrationTable(d);
    // The count and one pair go into a copy of the whole table, so the other points survive.
    // Lowering the count from 5 to 2 leaves points 2 to 4 stored, and raising it again brings them
    // back.
    table[0] = n;
    std::copy(q.data.begin() + 2, q.data.begin() + 10,
              table.begin() + static_cast<std::ptrdiff_t>(1 + k * kPointBytes));
    d.extra[kTableKey] = table;
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 10));
}

Reply correctRangeEnd(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 5))
        return *refused;
    if (q.data[0] > 1 || !kept::finiteAt(q, 1))
        return Reply::error(rc::kInvalidSelection);
    d.extra["rangeCorrection" + std::to_string(q.data[0])] = Bytes(q.data.begin() + 1, q.data.begin() + 5);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 5));
}

Reply readMeasuredValue(Device& d, const Request&)
{
    return Reply::ok(kept::floats({d.pv.value}));
}

} // namespace

void registerEarliestTemperatureCommands(CommandRegistry& registry)
{
    const char* const p = kEarliestTemperatureProfile;
    registry.defineProfile(p, kProductTypeProfile);
    registry.add(p, 130, readPvType);
    registry.add(p, 131, writePvType);
    registry.add(p, 132, readBothSensors);
    registry.add(p, 133, writeSensorSetting);
    registry.add(p, 134, readR0Factors);
    registry.add(p, 135, writeR0Factor);
    registry.add(p, 136, startTwoWireZero);
    registry.add(p, 137, startFirstCalibration);
    registry.add(p, 142, readTablePoint);
    registry.add(p, 143, writeTablePoint);
    registry.add(p, 182, correctRangeEnd);
    registry.add(p, 183, readMeasuredValue);
    // As a prefix, "sensor" takes in the settings and R0 factors of both sensors. The PV type and
    // the range corrections have other keys, so the factory sub-codes leave them alone.
    addFactorySettingCommand(registry, p, {"sensor", kTableKey});
}

} // namespace hartsim
