/*
 * Carries out the special commands of the pressure transmitter and of its display build: restores,
 * display and operation settings, a scaled user value and a two-column table. Settings live in
 * Device::extra as the raw bytes of the last accepted write, and a missing key means the default,
 * so a factory restore only has to erase keys. Most writes run refuseWrite, check the value, store
 * it, mark the configuration changed and answer. The two register functions attach the handlers to
 * separate profiles.
 */
#include "sim/profiles/PressureSpecialCommands.h"

#include "sim/HartConstants.h"
#include "sim/PackedAscii.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/ProductTypeCommand.h"
#include "sim/WireValues.h"
#include "sim/profiles/SensorRangeCommand.h"
#include "sim/profiles/CalibrationTableCommand.h"

#include <cmath>

namespace hartsim {

using namespace wire;

namespace {

const char* const kDisplayKey = "ptDisplayType";
const char* const kLocalOperationKey = "ptLocalOperation";
const char* const kSmallSignalKey = "ptSmallSignal";
const char* const kSensorVersionKey = "ptSensorVersion"; // the text, one byte a character
const char* const kRestoresKey = "ptRestores";           // counts of 22, 23, 24 and 40
const char* const kUserModeKey = "ptUserMode";
const char* const kUserSetupKey = "ptUserSetup"; // the 15 bytes of 131
const char* const kPointCountKey = "ptPointCount";
const char* const kXKey = "ptTableX"; // 16 big-endian floats
const char* const kYKey = "ptTableY";

constexpr std::uint8_t kProductTypeQuery = 0xF9;
constexpr std::uint8_t kVersionText = 0;
constexpr std::uint8_t kRestoreRange = 22;
constexpr std::uint8_t kRestorePvZero = 23;
constexpr std::uint8_t kRestoreFactory = 24;
constexpr std::uint8_t kSaveDefault = 40;

// An exclusive bound: display codes 0 to 5 are accepted.
constexpr std::uint8_t kDisplayTypes = 6;
// Also exclusive: codes 0 to 2 are accepted.
constexpr std::uint8_t kLocalOperationTypes = 3;
// An inclusive bound: 0.005 itself is still accepted.
constexpr float kLargestSmallSignal = 0.005f;
constexpr std::size_t kTablePoints = 16;
constexpr std::size_t kSetupBytes = 15;

// The fallback serves as default and as length check. Changing a default's length therefore makes
// blocks stored at the old length read as the new default.
Bytes kept(const Device& d, const char* key, const Bytes& fallback)
{
    const auto it = d.extra.find(key);
    return it != d.extra.end() && it->second.size() == fallback.size() ? it->second : fallback;
}

Bytes floatBytes(float f)
{
    Bytes out;
    putFloat(out, f);
    return out;
}

// Copies the first n request bytes without checking the length, so callers must first have made
// sure that n bytes are there.
Bytes echo(const Request& q, std::size_t n)
{
    return Bytes(q.data.begin(), q.data.begin() + static_cast<std::ptrdiff_t>(n));
}

// Length comes before write protection, so a short write to a protected device reports too few
// bytes. After a nullopt the caller may read the first needed bytes.
std::optional<Reply> refuseWrite(const Device& d, const Request& q, std::size_t needed)
{
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    return std::nullopt;
}

Bytes defaultSetup()
{
    // Class "Pressure" (65), unit kPa (12), no unit text, 0 to 100.
    Bytes out{65, 12, ' ', ' ', ' ', ' ', ' '};
    putFloat(out, 0.0f);
    putFloat(out, 100.0f);
    return out;
}

// The values 0, 10, 20 up to 150, 64 bytes in all; both columns start from it.
Bytes defaultColumn()
{
    Bytes out;
    for (std::size_t i = 0; i < kTablePoints; ++i)
        putFloat(out, static_cast<float>(i) * 10.0f);
    return out;
}

// The index follows the order 22, 23, 24, 40. Each count is one byte, so it wraps from 255 to 0.
void countRestore(Device& d, std::size_t which)
{
    Bytes counts = kept(d, kRestoresKey, Bytes(4, 0));
    ++counts[which];
    d.extra[kRestoresKey] = counts;
}

// The two queries return from inside the switch. The restore and save codes break out of it and
// share the change mark and the one-byte echo at the end.
Reply command188(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    switch (q.data[0]) {
    case kProductTypeQuery:
        return readProductType(d, q);
    case kVersionText: {
        // Looked up directly because the text may have any length, while kept would reject one
        // that differs in size from the default.
        const auto found = d.extra.find(kSensorVersionKey);
        const std::string text = found != d.extra.end() ? std::string(found->second.begin(), found->second.end())
                                                         : std::string("PCB-V2.31");
        Bytes out{kVersionText};
        const Bytes packed = packAscii(text, 16);
        out.insert(out.end(), packed.begin(), packed.end());
        return Reply::ok(out);
    }
    // Codes 22 and 23 are only counted here; the range and PV stay as they are.
    case kRestoreRange:
        countRestore(d, 0);
        break;
    case kRestorePvZero:
        countRestore(d, 1);
        break;
    case kRestoreFactory:
        // The factory settings: every kept setting goes back to its default.
        for (const char* key : {kDisplayKey, kLocalOperationKey, kSmallSignalKey, kUserModeKey, kUserSetupKey,
                                kPointCountKey, kXKey, kYKey})
            d.extra.erase(key);
        // The counts are not among the erased keys, so the total carries on across a factory
        // restore.
        countRestore(d, 2);
        break;
    case kSaveDefault:
        countRestore(d, 3);
        saveCalibrationTables(d);
        break;
    default:
        return Reply::error(rc::kInvalidSelection);
    }
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply writeDisplayType(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    if (q.data[0] >= kDisplayTypes)
        return Reply::error(rc::kInvalidSelection);
    d.extra[kDisplayKey] = echo(q, 1);
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply writeLocalOperation(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    if (q.data[0] >= kLocalOperationTypes)
        return Reply::error(rc::kInvalidSelection);
    d.extra[kLocalOperationKey] = echo(q, 1);
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply writeSmallSignal(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 4))
        return *refused;
    // refuseWrite has already made sure of the four bytes read here.
    const float cut = getFloat(q.data.data());
    // NaN needs its own test: it compares false with both limits and would otherwise be stored. 0
    // passes, -0.001 is too small, and 0.006 is too large in the check below.
    if (std::isnan(cut) || cut < 0.0f)
        return Reply::error(rc::kPassedParameterTooSmall);
    if (cut > kLargestSmallSignal)
        return Reply::error(rc::kPassedParameterTooLarge);
    d.extra[kSmallSignalKey] = echo(q, 4);
    d.markConfigChanged();
    return Reply::ok(echo(q, 4));
}

// The first byte picks the layout and is repeated in the answer. Unwritten settings read as
// display 0, local operation 2 and a cut of 0.001.
Reply readSettings(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t display = kept(d, kDisplayKey, Bytes{0})[0];
    const std::uint8_t local = kept(d, kLocalOperationKey, Bytes{2})[0];
    const Bytes cut = kept(d, kSmallSignalKey, floatBytes(0.001f));
    Bytes out{q.data[0]};
    // This layout has one more zero byte before the local operation, which puts it at 5 and the
    // cut at 6 to 9. The cut is appended after the branches for both layouts.
    if (q.data[0] == 17) {
        out.insert(out.end(), {0, 0, display, 0, local});
    } else if (q.data[0] == 1) {
        // The E0D1 layout: display type at 3, local operation at 4, the cut from 5 on.
        out.insert(out.end(), {0, 0, display, local});
    } else {
        return Reply::error(rc::kInvalidSelection);
    }
    out.insert(out.end(), cut.begin(), cut.end());
    return Reply::ok(out);
}

Reply writeUserMode(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    if (q.data[0] > 1)
        return Reply::error(rc::kInvalidSelection);
    d.extra[kUserModeKey] = echo(q, 1);
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply writeUserSetup(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, kSetupBytes))
        return *refused;
    // Only the two scale ends are checked. The class, unit and text bytes are kept as sent, and
    // the low end may lie above the high end.
    if (!std::isfinite(getFloat(q.data.data() + 7)) || !std::isfinite(getFloat(q.data.data() + 11)))
        return Reply::error(rc::kInvalidSelection);
    d.extra[kUserSetupKey] = echo(q, kSetupBytes);
    d.markConfigChanged();
    return Reply::ok(echo(q, kSetupBytes));
}

Reply readUserSetup(Device& d, const Request&)
{
    // The mode byte, 1 by default, goes in front of the 15 setup bytes, giving an answer of 16
    // bytes.
    Bytes out = kept(d, kUserModeKey, Bytes{1});
    const Bytes setup = kept(d, kUserSetupKey, defaultSetup());
    out.insert(out.end(), setup.begin(), setup.end());
    return Reply::ok(out);
}

// The user value follows the primary variable over the range, scaled to EU 0 % to EU 100 %.
Reply readUserValue(Device& d, const Request&)
{
    const Bytes setup = kept(d, kUserSetupKey, defaultSetup());
    const float low = getFloat(setup.data() + 7);
    const float high = getFloat(setup.data() + 11);
    // With ends 20 and 120 and PV at 25 % of range this gives 20 + 100 * 25 / 100 = 45. With the
    // default ends 0 and 100 the result equals the percentage, and a low end above the high end
    // gives a falling scale.
    return Reply::ok(floatBytes(low + (high - low) * d.percentOfRange() / 100.0f));
}

Reply writeTablePoint(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 6))
        return *refused;
    const std::uint8_t column = q.data[0];
    const std::uint8_t point = q.data[1];
    const float value = getFloat(q.data.data() + 2);
    // Points count from 0 here, so 15 is the last. The point is not compared with the stored point
    // count, so values beyond that count can be prepared first.
    if (column > 1 || point >= kTablePoints || !std::isfinite(value))
        return Reply::error(rc::kInvalidSelection);
    const char* key = column == 0 ? kXKey : kYKey;
    // Starting from the whole column keeps the other 15 points. The first write to a column also
    // stores the defaults of the points it does not touch.
    Bytes values = kept(d, key, defaultColumn());
    // Each point takes four bytes: {1, 3, value} replaces bytes 12 to 15 of the Y column.
    std::copy(q.data.begin() + 2, q.data.begin() + 6, values.begin() + 4 * point);
    d.extra[key] = values;
    d.markConfigChanged();
    return Reply::ok(echo(q, 6));
}

Reply readTablePoint(Device& d, const Request& q)
{
    if (q.data.size() < 2)
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t column = q.data[0];
    const std::uint8_t point = q.data[1];
    // As in the write, the limit is the 16 stored points and not the point count.
    if (column > 1 || point >= kTablePoints)
        return Reply::error(rc::kInvalidSelection);
    const Bytes values = kept(d, column == 0 ? kXKey : kYKey, defaultColumn());
    Bytes out{column, point};
    out.insert(out.end(), values.begin() + 4 * point, values.begin() + 4 * point + 4);
    return Reply::ok(out);
}

Reply writePointCount(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    // Accepts 2 to 16, with a separate code for each side: 1 is too small and 17 too large. The
    // table values are left alone.
    if (q.data[0] < 2)
        return Reply::error(rc::kPassedParameterTooSmall);
    if (q.data[0] > kTablePoints)
        return Reply::error(rc::kPassedParameterTooLarge);
    d.extra[kPointCountKey] = echo(q, 1);
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply readPointCount(Device& d, const Request&)
{
    // An unwritten count reads as 5, although the default columns hold 16 values.
    return Reply::ok(kept(d, kPointCountKey, Bytes{5}));
}

// --- the display build ---

const char* const kLogoKey = "ptLogo";
const char* const kDigitsKey = "ptDecimalDigits";
const char* const kManufacturerKey = "ptManufacturer";
const char* const kCountKey = "ptCount";
constexpr std::size_t kTextBytes = 10;
constexpr std::uint8_t kMostDigits = 4;

Reply writeLogo(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, kTextBytes))
        return *refused;
    d.extra[kLogoKey] = echo(q, kTextBytes);
    d.markConfigChanged();
    return Reply::ok(echo(q, kTextBytes));
}

// Here 1 reads and 0 writes. Both need two bytes, though a read ignores the second.
Reply decimalDigits(Device& d, const Request& q)
{
    if (q.data.size() < 2)
        return Reply::error(rc::kTooFewDataBytes);
    // Answered before the protection check, so a write-protected device can still be read. An
    // unwritten setting reads as 2.
    if (q.data[0] == 1)
        return Reply::ok({1, kept(d, kDigitsKey, Bytes{2})[0]});
    if (q.data[0] != 0)
        return Reply::error(rc::kInvalidSelection);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    // 0 to 4 digits are accepted, and a refused value leaves the stored one in place.
    if (q.data[1] > kMostDigits)
        return Reply::error(rc::kPassedParameterTooLarge);
    d.extra[kDigitsKey] = Bytes{q.data[1]};
    d.markConfigChanged();
    return Reply::ok(echo(q, 2));
}

Reply writeManufacturer(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, kTextBytes))
        return *refused;
    d.extra[kManufacturerKey] = echo(q, kTextBytes);
    d.markConfigChanged();
    // Confirms with no data, unlike writeLogo, which echoes its ten bytes.
    return Reply::ok();
}

Reply writeCount(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    // Only 1 and 2 are valid. The answer carries no data; command 207 reads the value back, or 1
    // if none was written.
    if (q.data[0] < 1 || q.data[0] > 2)
        return Reply::error(rc::kInvalidSelection);
    d.extra[kCountKey] = echo(q, 1);
    d.markConfigChanged();
    return Reply::ok();
}

Reply readCount(Device& d, const Request&)
{
    return Reply::ok(kept(d, kCountKey, Bytes{1}));
}

} // namespace

void registerPressureSpecialCommands(CommandRegistry& registry)
{
    // These numbers join a profile that is not defined here, whereas the display registration
    // below defines its own.
    const char* p = kPressureTransmitterProfile;
    registry.add(p, 188, command188);
    registry.add(p, 191, writeDisplayType);
    registry.add(p, 199, writeSmallSignal);
    registry.add(p, 201, readSettings);
    registry.add(p, 202, writeLocalOperation);
    registry.add(p, 130, writeUserMode);
    registry.add(p, 131, writeUserSetup);
    registry.add(p, 132, readUserSetup);
    registry.add(p, 133, readUserValue);
    registry.add(p, 134, writeTablePoint);
    registry.add(p, 135, readTablePoint);
    registry.add(p, 136, writePointCount);
    registry.add(p, 137, readPointCount);
}

void registerPressureDisplayCommands(CommandRegistry& registry)
{
    // The display build is based on the sensor range profile. Its 138 and 139 mean logo and
    // decimal digits, while the single linearisation profile uses the same numbers for its table,
    // so a command number has meaning only within its profile.
    registry.defineProfile(kPressureDisplayProfile, kSensorRangeProfile);
    registry.add(kPressureDisplayProfile, 138, writeLogo);
    registry.add(kPressureDisplayProfile, 139, decimalDigits);
    registry.add(kPressureDisplayProfile, 205, writeManufacturer);
    registry.add(kPressureDisplayProfile, 206, writeCount);
    registry.add(kPressureDisplayProfile, 207, readCount);
}

} // namespace hartsim
