/*
 * Serves the device-wide settings of the dual-input temperature transmitters and the level
 * calibration points of each sensor. Most settings follow one pattern: a read answers the bytes
 * kept in Device::extra or a default, and a write checks the request, stores its bytes, marks the
 * configuration changed and echoes them. Write protection and the alarm direction live in Device
 * fields instead, where other commands see them. The two sensors share the level-point code, with
 * the sensor number bound at registration.
 */
#include "sim/profiles/TemperatureSettingCommands.h"

#include "sim/profiles/KeptState.h"

#include <string>

namespace hartsim {

using namespace wire;

namespace {

const char* const kHotBackupKey = "hotBackup";
const char* const kImplementationKey = "implementationTypes";
const char* const kAlarmCurrentsKey = "alarmCurrents";
const char* const kDisplayTimeKey = "displayTime";
const char* const kDisplayWindowsKey = "displayWindows";

// These bounds are only what command 141 answers; command 131 checks against the bounds in its
// TemperatureSensorFamily.
constexpr float kLowestColdJunction = -40.0f;
constexpr float kHighestColdJunction = 85.0f;
constexpr std::int32_t kShortestDisplayTime = 4;
constexpr std::int32_t kLongestDisplayTime = 60;
constexpr std::uint8_t kWindows = 4;
constexpr std::uint8_t kHighestSource = 7;
constexpr std::uint8_t kHighestDecimals = 3;
constexpr std::uint8_t kRestoreLevelPoints = 2;
constexpr std::size_t kLevelPointsAnswer = 16;

bool isSwitch(std::uint8_t v)
{
    return v <= 1;
}

Bytes u32Bytes(std::uint32_t v)
{
    Bytes out;
    putU32(out, v);
    return out;
}

Reply readHotBackup(Device& d, const Request&)
{
    return Reply::ok(kept::bytes(d, kHotBackupKey, Bytes{0}));
}

Reply writeHotBackup(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 1))
        return *refused;
    if (!isSwitch(q.data[0]))
        return Reply::error(rc::kInvalidSelection);
    // Only the bytes that belong to the setting are kept, so anything after them in a longer
    // request is neither stored nor echoed.
    d.extra[kHotBackupKey] = kept::echo(q, 1);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 1));
}

Reply readColdJunctionBounds(Device&, const Request&)
{
    return Reply::ok(kept::floats({kLowestColdJunction, kHighestColdJunction}));
}

Reply readImplementationTypes(Device& d, const Request&)
{
    return Reply::ok(kept::bytes(d, kImplementationKey, Bytes{0, 0}));
}

Reply writeImplementationTypes(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 2))
        return *refused;
    // Both switches must be valid before either is stored, as they share one two-byte entry.
    if (!isSwitch(q.data[0]) || !isSwitch(q.data[1]))
        return Reply::error(rc::kInvalidSelection);
    d.extra[kImplementationKey] = kept::echo(q, 2);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 2));
}

// Write protection on (1) or off (0), the flag command 15 reports; taken also while protected,
// since it is the way out.
Reply writeProtection(Device& d, const Request& q)
{
    // The other writes here get their length check from kept::refuseWrite; this one does not call
    // it, so it checks for itself.
    if (q.data.size() < 2)
        return Reply::error(rc::kTooFewDataBytes);
    // The first byte must be 0: {0, 1} turns protection on, {0, 0} turns it off, and {1, 1} is
    // refused.
    if (q.data[0] != 0 || !isSwitch(q.data[1]))
        return Reply::error(rc::kInvalidSelection);
    d.writeProtected = q.data[1] == 1;
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 2));
}

// The alarm direction is the alarm selection code that command 15 reports: 0 high, 1 low.
Reply readAlarmDirection(Device& d, const Request&)
{
    return Reply::ok({d.alarmSelection});
}

Reply writeAlarmDirection(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 1))
        return *refused;
    if (!isSwitch(q.data[0]))
        return Reply::error(rc::kInvalidSelection);
    d.alarmSelection = q.data[0];
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 1));
}

Reply readAlarmCurrents(Device& d, const Request&)
{
    return Reply::ok(kept::bytes(d, kAlarmCurrentsKey, kept::floats({3.6f, 21.0f})));
}

Reply writeAlarmCurrents(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 8))
        return *refused;
    // The low current starts at byte 0 and the high one at byte 4; if either is no finite number,
    // neither is stored.
    if (!kept::finiteAt(q, 0) || !kept::finiteAt(q, 4))
        return Reply::error(rc::kInvalidSelection);
    d.extra[kAlarmCurrentsKey] = kept::echo(q, 8);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 8));
}

Reply readDisplayTime(Device& d, const Request&)
{
    return Reply::ok(kept::bytes(d, kDisplayTimeKey, u32Bytes(10)));
}

Reply writeDisplayTime(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 4))
        return *refused;
    // Read as signed, so 0xFFFFFFFF is -1 and is refused as too small, not as too large. The
    // limits themselves, 4 and 60, are accepted.
    const auto seconds = static_cast<std::int32_t>(getU32(q.data.data()));
    if (seconds < kShortestDisplayTime)
        return Reply::error(rc::kPassedParameterTooSmall);
    if (seconds > kLongestDisplayTime)
        return Reply::error(rc::kPassedParameterTooLarge);
    d.extra[kDisplayTimeKey] = kept::echo(q, 4);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 4));
}

Bytes displayWindows(const Device& d)
{
    // Two bytes a window, source then decimals: window 2 is bytes 4 and 5, source 4 with 2
    // decimals.
    return kept::bytes(d, kDisplayWindowsKey, Bytes{0, 2, 1, 2, 4, 2, 5, 2});
}

Reply readDisplayWindow(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t w = q.data[0];
    // Must precede the indexing below: window 3 already reaches the last byte, 2 x 3 + 1 = 7.
    if (w >= kWindows)
        return Reply::error(rc::kInvalidSelection);
    const Bytes windows = displayWindows(d);
    return Reply::ok({w, windows[2 * w], windows[2 * w + 1]});
}

Reply writeDisplayWindow(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 3))
        return *refused;
    const std::uint8_t w = q.data[0];
    if (w >= kWindows || q.data[1] > kHighestSource || q.data[2] > kHighestDecimals)
        return Reply::error(rc::kInvalidSelection);
    // All four windows share one entry, so the whole of it is read, changed and stored again. {3,
    // 7, 1} alters bytes 6 and 7 only, and on a device never written the other windows are stored
    // with their defaults.
    Bytes windows = displayWindows(d);
    windows[2 * w] = q.data[1];
    windows[2 * w + 1] = q.data[2];
    d.extra[kDisplayWindowsKey] = windows;
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 3));
}

std::string levelPointsKey(std::uint8_t sensor)
{
    return "sensor" + std::to_string(sensor) + ".levelPoints";
}

const Bytes& defaultLevelPoints()
{
    static const Bytes points = kept::floats({0.0f, 1.0f});
    return points;
}

// Point 0 in bytes 4-7, point 1 in bytes 12-15; the other bytes carry nothing.
Bytes levelPointsAnswer(const Device& d, std::uint8_t sensor)
{
    // The entry must hold exactly eight bytes: the second copy runs to its end and has just four
    // bytes of room at offset 12.
    const Bytes points = kept::bytes(d, levelPointsKey(sensor), defaultLevelPoints());
    Bytes out(kLevelPointsAnswer, 0);
    std::copy(points.begin(), points.begin() + 4, out.begin() + 4);
    std::copy(points.begin() + 4, points.end(), out.begin() + 12);
    return out;
}

Reply writeLevelPoint(Device& d, const Request& q, std::uint8_t sensor)
{
    if (auto refused = kept::refuseWrite(d, q, 5))
        return *refused;
    const std::uint8_t point = q.data[0];
    // Handled before the number check, so the four bytes after the 2 may hold anything, though the
    // length check above still wants them. Erasing the entry brings the defaults back, and the
    // answer is the 16-byte form instead of an echo.
    if (point == kRestoreLevelPoints) {
        d.extra.erase(levelPointsKey(sensor));
        d.markConfigChanged();
        return Reply::ok(levelPointsAnswer(d, sensor));
    }
    if (point > 1 || !kept::finiteAt(q, 1))
        return Reply::error(rc::kInvalidSelection);
    Bytes points = kept::bytes(d, levelPointsKey(sensor), defaultLevelPoints());
    // Point 0 replaces bytes 0-3 and point 1 bytes 4-7; the other point keeps its stored or
    // default value.
    std::copy(q.data.begin() + 1, q.data.begin() + 5, points.begin() + 4 * point);
    d.extra[levelPointsKey(sensor)] = points;
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 5));
}

} // namespace

void addHotBackupCommands(CommandRegistry& registry, const std::string& profile)
{
    registry.add(profile, 185, readHotBackup);
    registry.add(profile, 186, writeHotBackup);
}

void addDualSensorSettingCommands(CommandRegistry& registry, const std::string& profile)
{
    registry.add(profile, 141, readColdJunctionBounds);
    registry.add(profile, 153, readImplementationTypes);
    registry.add(profile, 154, writeImplementationTypes);
    registry.add(profile, 189, writeProtection);
    registry.add(profile, 217, readAlarmDirection);
    registry.add(profile, 218, writeAlarmDirection);
    registry.add(profile, 219, readAlarmCurrents);
    registry.add(profile, 220, writeAlarmCurrents);
    registry.add(profile, 227, readDisplayTime);
    registry.add(profile, 228, writeDisplayTime);
    registry.add(profile, 229, readDisplayWindow);
    registry.add(profile, 230, writeDisplayWindow);
    // Sensor 0 gets 242 to write and 243 to read, sensor 1 gets 244 and 245. The lambdas capture
    // the number by value because the loop variable is gone when they run.
    for (std::uint8_t sensor : {0, 1}) {
        const auto write = static_cast<std::uint16_t>(sensor == 0 ? 242 : 244);
        registry.add(profile, write, [sensor](Device& d, const Request& q) { return writeLevelPoint(d, q, sensor); });
        registry.add(profile, static_cast<std::uint16_t>(write + 1),
                     [sensor](Device& d, const Request&) { return Reply::ok(levelPointsAnswer(d, sensor)); });
    }
}

} // namespace hartsim
