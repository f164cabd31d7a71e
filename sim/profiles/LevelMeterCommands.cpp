/*
 * Keeps a level meter's settings, calibration points and counters as byte strings in Device::extra
 * and answers reads from them, using a default where nothing of the right size is kept. One table
 * of settings drives the defaults, the factory snapshot and both kinds of restore, so a setting
 * added there is covered by all of them. Write handlers validate before storing and keep values in
 * the byte order in which they are later sent. Registration also captures the base profile's
 * handler for command 188, which still answers the product type query.
 */
#include "sim/profiles/LevelMeterCommands.h"

#include "sim/HartConstants.h"
#include "sim/ProductTypeCommand.h"
#include "sim/WireValues.h"

#include <bit>
#include <cmath>

namespace hartsim {

using namespace wire;

namespace {

const char* const kDisplayKey = "levelDisplay";
const char* const kHighKey = "levelHigh";
const char* const kLowKey = "levelLow";
const char* const kPeriodKey = "levelPeriod";
const char* const kPointsKey = "levelPoints";
const char* const kSensorRawKey = "levelSensorRaw";
const char* const kFactoryKey = "levelFactory";
const char* const kZeroRestoresKey = "levelZeroRestores";
const char* const kCardCalibrationsKey = "levelCardCalibrations";

// This is the number of codes, not the highest one: 0 to 4 are accepted.
constexpr std::uint8_t kDisplayCodes = 5;
constexpr std::uint16_t kShortestPeriod = 10;  // 1 s in 0.1 s
constexpr std::uint16_t kLongestPeriod = 6000; // 600 s
constexpr std::uint16_t kFullLevel = 1000;     // 100 % in 0.1 %
constexpr std::size_t kPointsSize = 16;

// Sub-codes of command 188.
constexpr std::uint8_t kProductTypeQuery = 0xF9;
constexpr std::uint8_t kSystemDefault = 8;
constexpr std::uint8_t kRestorePvZero = 23;
constexpr std::uint8_t kRestoreFactory = 24;
constexpr std::uint8_t kSaveFactory = 40;

// The calibration points travel least significant byte first: the device sends them as it holds them.
void putFloatLittle(Bytes& out, std::size_t at, float f)
{
    // The float 1.0 has the bits 0x3F800000 and is stored as 00 00 80 3F. The target must already
    // be large enough, since bytes are overwritten and not appended.
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

Bytes floatBytes(float f)
{
    Bytes out;
    putFloat(out, f);
    return out;
}

Bytes u16Bytes(std::uint16_t v)
{
    Bytes out;
    putU16(out, v);
    return out;
}

// Both levels come first, then both sensor values: point p has its level at byte 4p and its sensor
// value at 8 + 4p. Levels are fractions, so 1.0 means 100 %.
Bytes defaultPoints()
{
    Bytes points(kPointsSize, 0);
    putFloatLittle(points, 0, 0.0f);
    putFloatLittle(points, 4, 1.0f);
    putFloatLittle(points, 8, 100.0f);
    putFloatLittle(points, 12, 900.0f);
    return points;
}

// The settings that the factory store and the system default cover, with their defaults.
struct Setting {
    const char* key;
    // Its size is also the one size accepted for a kept value, and the width of the setting in a
    // snapshot.
    Bytes fallback;
};

// The order here fixes the snapshot layout: display at byte 0, high limit at 1, low limit at 5,
// period at 9 and points at 11, 27 bytes in all. Reordering keeps the total, so an older snapshot
// would pass the size check and be restored into the wrong settings.
const std::vector<Setting>& settings()
{
    static const std::vector<Setting> all = {
        {kDisplayKey, Bytes{0}},
        {kHighKey, floatBytes(80.0f)},
        {kLowKey, floatBytes(20.0f)},
        {kPeriodKey, u16Bytes(10)},
        {kPointsKey, defaultPoints()},
    };
    return all;
}

// An entry of another size counts as missing, so callers can rely on getting as many bytes as the
// fallback has.
Bytes kept(const Device& d, const char* key, const Bytes& fallback)
{
    const auto it = d.extra.find(key);
    return it != d.extra.end() && it->second.size() == fallback.size() ? it->second : fallback;
}

// Keys are compared as text. One that is not in the table gives an empty result, so a caller that
// takes the first byte must pass a listed key.
Bytes keptSetting(const Device& d, const char* key)
{
    for (const Setting& s : settings())
        if (std::string(s.key) == key)
            return kept(d, key, s.fallback);
    return {};
}

float sensorRaw(const Device& d)
{
    return getFloat(kept(d, kSensorRawKey, floatBytes(512.0f)).data());
}

// The counter is one byte and goes from 255 back to 0. Counters are not in the settings table, so
// no restore resets them.
void count(Device& d, const char* key)
{
    const std::uint8_t n = kept(d, key, Bytes{0})[0];
    d.extra[key] = Bytes{static_cast<std::uint8_t>(n + 1)};
}

Bytes echo(const Request& q, std::size_t n)
{
    return Bytes(q.data.begin(), q.data.begin() + static_cast<std::ptrdiff_t>(n));
}

std::optional<Reply> refuseWrite(const Device& d, const Request& q, std::size_t needed)
{
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    return std::nullopt;
}

Reply writeDisplayCode(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    if (q.data[0] >= kDisplayCodes)
        return Reply::error(rc::kInvalidSelection);
    d.extra[kDisplayKey] = echo(q, 1);
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply readSettings(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    // The selector leads the answer, which makes 17 bytes for the calibration points and 2 for the
    // display code.
    Bytes out{q.data[0]};
    if (q.data[0] == 1) {
        const Bytes points = keptSetting(d, kPointsKey);
        out.insert(out.end(), points.begin(), points.end());
    } else if (q.data[0] == 2) {
        out.push_back(keptSetting(d, kDisplayKey)[0]);
    } else {
        return Reply::error(rc::kInvalidSelection);
    }
    return Reply::ok(out);
}

Reply readLimits(Device& d, const Request&)
{
    Bytes out = keptSetting(d, kHighKey);
    const Bytes low = keptSetting(d, kLowKey);
    out.insert(out.end(), low.begin(), low.end());
    return Reply::ok(out);
}

Reply writeLimit(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 5))
        return *refused;
    if (q.data[0] > 1 || !std::isfinite(getFloat(q.data.data() + 1)))
        return Reply::error(rc::kInvalidSelection);
    // The four bytes are stored as received, so readLimits can send them back without conversion.
    d.extra[q.data[0] == 1 ? kHighKey : kLowKey] = Bytes(q.data.begin() + 1, q.data.begin() + 5);
    d.markConfigChanged();
    return Reply::ok(echo(q, 5));
}

Reply readPeriod(Device& d, const Request&)
{
    return Reply::ok(keptSetting(d, kPeriodKey));
}

Reply writePeriod(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 2))
        return *refused;
    const std::uint16_t period = getU16(q.data.data());
    // Both bounds are inclusive: 10 and 6000 are accepted, 9 and 6001 refused.
    if (period < kShortestPeriod)
        return Reply::error(rc::kPassedParameterTooSmall);
    if (period > kLongestPeriod)
        return Reply::error(rc::kPassedParameterTooLarge);
    d.extra[kPeriodKey] = echo(q, 2);
    d.markConfigChanged();
    return Reply::ok(echo(q, 2));
}

// 184: sensor mode (0 automatic, 1 manual), point (0 or 1), level in 0.1 %, sensor original value.
Reply writeCalibrationPoint(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 8))
        return *refused;
    const std::uint8_t mode = q.data[0];
    const std::uint8_t point = q.data[1];
    const std::uint16_t level = getU16(q.data.data() + 2);
    if (mode > 1 || point > 1)
        return Reply::error(rc::kInvalidSelection);
    if (level > kFullLevel)
        return Reply::error(rc::kPassedParameterTooLarge);
    // In automatic mode the last four request bytes are ignored in favour of the device's own raw
    // value, 512 when none is kept. They must still be present, and the echo returns them as sent.
    const float original = mode == 0 ? sensorRaw(d) : getFloat(q.data.data() + 4);
    Bytes points = keptSetting(d, kPointsKey);
    // The cast avoids an integer division that would turn every level below 1000 into 0. A level
    // of 500 for point 1 stores 0.5 in bytes 4 to 7 and the sensor value in bytes 12 to 15; point
    // 0 is unchanged.
    putFloatLittle(points, 4 * point, static_cast<float>(level) / kFullLevel);
    putFloatLittle(points, 8 + 4 * point, original);
    d.extra[kPointsKey] = points;
    d.markConfigChanged();
    return Reply::ok(echo(q, 8));
}

// A setting that was never written contributes its default, so the snapshot always has the full
// length that restore expects.
Bytes snapshot(const Device& d)
{
    Bytes all;
    for (const Setting& s : settings()) {
        const Bytes v = kept(d, s.key, s.fallback);
        all.insert(all.end(), v.begin(), v.end());
    }
    return all;
}

// The input must be as long as all fallbacks together, because it is cut by their sizes without a
// check. Both callers ensure this, with defaults() itself or with a snapshot whose size kept() has
// compared to it.
void restore(Device& d, const Bytes& all)
{
    std::size_t at = 0;
    for (const Setting& s : settings()) {
        d.extra[s.key] = Bytes(all.begin() + static_cast<std::ptrdiff_t>(at),
                               all.begin() + static_cast<std::ptrdiff_t>(at + s.fallback.size()));
        at += s.fallback.size();
    }
}

Bytes defaults()
{
    Bytes all;
    for (const Setting& s : settings())
        all.insert(all.end(), s.fallback.begin(), s.fallback.end());
    return all;
}

Reply restoreOrSave(Device& d, const Request& q, const CommandHandler& productType)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t sub = q.data[0];
    if (sub == kProductTypeQuery)
        return productType(d, q);
    // The product type query is answered before this point even under write protection. Any other
    // sub-code, known or not, gets code 7 while protected; an unknown one gets code 2 otherwise.
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    switch (sub) {
    case kSystemDefault:
        restore(d, defaults());
        break;
    case kRestorePvZero:
        count(d, kZeroRestoresKey);
        break;
    case kRestoreFactory:
        // Without a saved snapshot this equals the system default. The snapshot is not itself a
        // setting, so a system default leaves it available for a later factory restore.
        restore(d, kept(d, kFactoryKey, defaults()));
        break;
    case kSaveFactory:
        d.extra[kFactoryKey] = snapshot(d);
        break;
    default:
        return Reply::error(rc::kInvalidSelection);
    }
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply calibrateCard(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    if (q.data[0] != 1)
        return Reply::error(rc::kInvalidSelection);
    count(d, kCardCalibrationsKey);
    return Reply::ok(echo(q, 1));
}

} // namespace

void registerLevelMeterCommands(CommandRegistry& registry)
{
    registry.defineProfile(kLevelMeterProfile, kProductTypeProfile);
    // The lookup happens once, at registration, so the product-type profile must have its command
    // 188 by then; otherwise the query is answered with kNotImplemented. The handler is copied
    // into the new one, which takes over 188 for this profile.
    const auto base = registry.find(kProductTypeProfile, 188);
    const CommandHandler productType = base ? base->handler : CommandHandler([](Device&, const Request&) {
        return Reply::error(rc::kNotImplemented);
    });
    registry.add(kLevelMeterProfile, 184, writeCalibrationPoint);
    registry.add(kLevelMeterProfile, 188,
                 [productType](Device& d, const Request& q) { return restoreOrSave(d, q, productType); });
    registry.add(kLevelMeterProfile, 191, writeDisplayCode);
    registry.add(kLevelMeterProfile, 201, readSettings);
    registry.add(kLevelMeterProfile, 202, readLimits);
    registry.add(kLevelMeterProfile, 203, writeLimit);
    registry.add(kLevelMeterProfile, 206, readPeriod);
    registry.add(kLevelMeterProfile, 207, writePeriod);
    registry.add(kLevelMeterProfile, 208, calibrateCard);
}

} // namespace hartsim
