/*
 * Simulates a displacer level transmitter whose configuration lies in six flat byte tables, each
 * tied to a key in d.extra and a function that builds its defaults. A read handler checks the
 * index, fetches a copy of the table and cuts out one row. A write handler checks the request,
 * changes the row in such a copy, stores the whole table under its key and marks the configuration
 * changed. Row offsets are index times row size, so the index test has to come before the offset
 * is used. Some codes are not held in the code table but are the unit bytes of parameters.
 */
#include "sim/profiles/DisplacerLevelCommands.h"

#include "sim/ProductTypeCommand.h"
#include "sim/profiles/KeptState.h"

#include <array>
#include <utility>

namespace hartsim {

using namespace wire;

namespace {

const char* const kParametersKey = "displacer.parameters";
const char* const kSettingsKey = "displacer.settings";
const char* const kCodesKey = "displacer.codes";
const char* const kCompensationKey = "displacer.compensation";
const char* const kLimitsKey = "displacer.limits";
const char* const kFactoryKey = "displacer.factory";

constexpr std::size_t kParameters = 9;
// One unit byte and a float, so parameter 8 takes bytes 40 to 44 of the table.
constexpr std::size_t kParameterBytes = 5;
constexpr std::size_t kSettings = 20;
constexpr std::size_t kCodes = 15;
constexpr std::size_t kTables = 3;
constexpr std::size_t kEntries = 10;
constexpr std::size_t kEntryBytes = 8;
constexpr std::size_t kVariables = 5;
// One unit byte and four floats, 1 + 4 * 4.
constexpr std::size_t kLimitBytes = 17;
constexpr std::size_t kFactoryValues = 4;
constexpr std::size_t kReferenceCouplingPoint = 0;
constexpr std::size_t kRotationAngle = 19;
constexpr std::uint32_t kDeflectionGroup = 0x03100030;
constexpr std::uint8_t kIdentifierSelector = 0;
// The answer to command 150. It is constant, so writes do not move it.
const Bytes kWriteCounters{0x01, 0x02, 0x03, 0x04, 0x05, 0x06};

// Codes that are the unit of a parameter: code, parameter.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 4> kUnitCodes{{{1, 0}, {2, 1}, {3, 2}, {12, 8}}};

// The position of a row is the parameter index of commands 128 and 129, and kUnitCodes refers to
// it as well, so rows cannot be reordered on their own.
Bytes defaultParameters()
{
    const std::pair<std::uint8_t, float> rows[kParameters] = {
        {61, 2.27f},   // displacer weight, kg
        {41, 1.61f},   // displacer volume, liter
        {45, 0.356f},  // displacer length, m
        {45, 0.2032f}, // rod length, m
        {45, 0.0f},    // level offset
        {32, 20.0f},   // process temperature, °C
        {32, 0.0f},    // process temperature offset
        {32, 0.0f},    // electronics temperature offset
        {248, 1.2f},   // torque rate, N·m per degree
    };
    Bytes out;
    for (const auto& [unit, value] : rows) {
        out.push_back(unit);
        putFloat(out, value);
    }
    return out;
}

Bytes defaultSettings()
{
    // Value initialisation makes each setting not named below 0.
    std::array<float, kSettings> values{};
    values[1] = 60.0f;   // trend interval, s
    values[2] = 85.0f;   // free time remaining, %
    values[5] = 150.0f;  // sensor drive, µA
    values[9] = 0.5f;    // input filter, s
    values[10] = 250.0f; // torque-tube A/D, mV
    values[11] = 0.01f;  // PV alarm deadband
    values[12] = 1.0f;   // temperature alarm deadband
    values[kRotationAngle] = 2.5f;
    Bytes out;
    for (float v : values)
        putFloat(out, v);
    return out;
}

// 316 stainless, left mounting, every alarm enabled, PV trended, an RTD installed.
Bytes defaultCodes()
{
    // Places 1, 2, 3 and 12 stay 0 and are not used: readCode and writeCode send those codes to
    // the parameter table.
    Bytes out(kCodes, 0);
    out[0] = 2;
    out[8] = 0x0F;
    out[9] = 0x0F;
    out[10] = 1;
    out[11] = 1;
    return out;
}

// Every table over 0 to 90 °C: upper fluid 0.8, lower fluid 1.0, torque tube coefficient 1.0.
Bytes defaultCompensation()
{
    // The tables follow one another, each with ten pairs of temperature and value, 240 bytes in
    // all. The last pair of a table has e = 9 and so 90 °C.
    const float values[kTables] = {0.8f, 1.0f, 1.0f};
    Bytes out;
    for (float value : values) {
        for (std::size_t e = 0; e < kEntries; ++e) {
            putFloat(out, 10.0f * static_cast<float>(e));
            putFloat(out, value);
        }
    }
    return out;
}

Bytes defaultLimits()
{
    // The order of the four limits in a row is that of commands 146 to 149, which use it as an
    // offset.
    const std::pair<std::uint8_t, std::array<float, 4>> rows[kVariables] = {
        {45, {1.9f, 2.0f, 0.1f, 0.0f}},         // level, m: Hi, Hi-Hi, Lo, Lo-Lo
        {45, {1.9f, 2.0f, 0.1f, 0.0f}},         // interface, m
        {90, {1.1f, 1.2f, 0.7f, 0.6f}},         // density, SGU
        {32, {120.0f, 150.0f, -20.0f, -40.0f}}, // process temperature, °C
        {32, {75.0f, 85.0f, -30.0f, -40.0f}},   // electronics temperature, °C
    };
    Bytes out;
    for (const auto& [unit, limits] : rows) {
        out.push_back(unit);
        for (float v : limits)
            putFloat(out, v);
    }
    return out;
}

Bytes defaultFactoryValues()
{
    return kept::floats({0.0f, 0.06f, 1.68e-4f, 0.0f});
}

// Pairs a key with its defaults, so that reads and writes of a table start from the same bytes.
struct Table {
    const char* key;
    Bytes (*defaults)();
};

const Table kParameterTable{kParametersKey, defaultParameters};
const Table kSettingTable{kSettingsKey, defaultSettings};
const Table kCodeTable{kCodesKey, defaultCodes};
const Table kCompensationTable{kCompensationKey, defaultCompensation};
const Table kLimitTable{kLimitsKey, defaultLimits};
const Table kFactoryTable{kFactoryKey, defaultFactoryValues};

Bytes read(const Device& d, const Table& t)
{
    // The defaults are built at each call, as they are passed as an argument, even when the device
    // holds a stored table.
    return kept::bytes(d, t.key, t.defaults());
}

Bytes slice(const Bytes& b, std::size_t at, std::size_t n)
{
    // Does no range check: at + n must not exceed the table, which the callers ensure by testing
    // the index first.
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// Writes the request bytes [from, from + n) into the table at `at`.
void write(Device& d, const Table& t, std::size_t at, const Request& q, std::size_t from, std::size_t n)
{
    // Starts from the full table, so the first write of one value also stores the defaults of the
    // other rows. The caller must have checked that both ranges fit.
    Bytes b = read(d, t);
    std::copy(q.data.begin() + static_cast<std::ptrdiff_t>(from),
              q.data.begin() + static_cast<std::ptrdiff_t>(from + n), b.begin() + static_cast<std::ptrdiff_t>(at));
    d.extra[t.key] = std::move(b);
    d.markConfigChanged();
}

std::optional<Reply> refuseIndex(const Request& q, std::size_t needed, std::size_t count)
{
    // The length is tested first because the index is read from byte 0, so needed must be at least
    // 1.
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[0] >= count)
        return Reply::error(rc::kInvalidSelection);
    return std::nullopt;
}

// A write of `needed` bytes led by an index below `count`, whose float (if any) is a number.
std::optional<Reply> refuseIndexedWrite(const Device& d, const Request& q, std::size_t needed, std::size_t count,
                                        std::optional<std::size_t> floatAt)
{
    // What kept::refuseWrite reports takes precedence over a bad index.
    if (auto refused = kept::refuseWrite(d, q, needed))
        return refused;
    if (auto refused = refuseIndex(q, needed, count))
        return refused;
    // The position counts from the start of the request: 2 for command 129, where index and unit
    // precede the float, and 1 for 131, which has no unit. Command 133 writes a single byte and
    // passes nullopt.
    if (floatAt && !kept::finiteAt(q, *floatAt))
        return Reply::error(rc::kInvalidSelection);
    return std::nullopt;
}

Reply readParameter(Device& d, const Request& q)
{
    if (auto refused = refuseIndex(q, 1, kParameters))
        return *refused;
    Bytes out{q.data[0]};
    const Bytes p = slice(read(d, kParameterTable), q.data[0] * kParameterBytes, kParameterBytes);
    out.insert(out.end(), p.begin(), p.end());
    return Reply::ok(out);
}

Reply writeParameter(Device& d, const Request& q)
{
    if (auto refused = refuseIndexedWrite(d, q, 6, kParameters, 2))
        return *refused;
    // Copying starts at request byte 1 because byte 0 is the index; the unit and the float then
    // replace the whole row.
    write(d, kParameterTable, q.data[0] * kParameterBytes, q, 1, kParameterBytes);
    return Reply::ok(kept::echo(q, 6));
}

Reply readSetting(Device& d, const Request& q)
{
    if (auto refused = refuseIndex(q, 1, kSettings))
        return *refused;
    Bytes out{q.data[0]};
    // Four bytes per setting, so setting 19, the rotation angle, lies at bytes 76 to 79.
    const Bytes v = slice(read(d, kSettingTable), 4 * q.data[0], 4);
    out.insert(out.end(), v.begin(), v.end());
    return Reply::ok(out);
}

Reply writeSetting(Device& d, const Request& q)
{
    if (auto refused = refuseIndexedWrite(d, q, 5, kSettings, 1))
        return *refused;
    write(d, kSettingTable, 4 * q.data[0], q, 1, 4);
    return Reply::ok(kept::echo(q, 5));
}

// Code 12, for example, leads to parameter 8; nullopt means the code has its own place in the code
// table.
std::optional<std::uint8_t> parameterOfUnitCode(std::uint8_t code)
{
    for (const auto& [unitCode, parameter] : kUnitCodes)
        if (unitCode == code)
            return parameter;
    return std::nullopt;
}

Reply readCode(Device& d, const Request& q)
{
    if (auto refused = refuseIndex(q, 1, kCodes))
        return *refused;
    const std::uint8_t n = q.data[0];
    const auto parameter = parameterOfUnitCode(n);
    // For code 12 this reads byte 40 of the parameter table, the unit of the torque rate, which is
    // 248 by default. A unit written with 129 is therefore seen here too.
    const std::uint8_t value =
        parameter ? read(d, kParameterTable)[*parameter * kParameterBytes] : read(d, kCodeTable)[n];
    return Reply::ok({n, value});
}

Reply writeCode(Device& d, const Request& q)
{
    if (auto refused = refuseIndexedWrite(d, q, 2, kCodes, std::nullopt))
        return *refused;
    if (const auto parameter = parameterOfUnitCode(q.data[0]))
        write(d, kParameterTable, *parameter * kParameterBytes, q, 1, 1);
    else
        write(d, kCodeTable, q.data[0], q, 1, 1);
    return Reply::ok(kept::echo(q, 2));
}

Reply readDiagnosticGroup(Device& d, const Request& q)
{
    if (q.data.size() < 4)
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint32_t selector = getU32(q.data.data());
    // Taken from the stored settings, so an angle written with 131 appears in the deflection
    // group; it is 2.5 by default. The other groups answer with constants.
    const float angle = kept::floatAt(read(d, kSettingTable), 4 * kRotationAngle);
    Bytes values;
    switch (selector) {
    case kDeflectionGroup:
        values = kept::floats({angle, 1.8f, 13.4f, 0.57f}); // degrees new, DDry, F_buoy, Rcor/L
        break;
    case 0x03100040:
        values = kept::floats({0.85f, 1.37f, 0.625f, 1.25f}); // SG_app, V x density, PV_norm, PV_abs
        break;
    case 0x03100050:
        values = kept::floats({20.0f, 0.0289f, 0.0361f, 0.2032f}); // Procv, upper, lower SG (lb/in³), Rcor
        break;
    case 0x03080060:
        values = kept::floats({0.0f, 1.0f, 0.0f, 0.0f}); // the magnetic temperature correction second
        break;
    default:
        return Reply::error(rc::kInvalidSelection);
    }
    Bytes out = kept::echo(q, 4);
    out.insert(out.end(), values.begin(), values.end());
    return Reply::ok(out);
}

std::optional<Reply> refuseEntry(const Request& q, std::size_t needed)
{
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    // Each index needs its own test: entry 12 of table 0 would give byte 96, which is entry 2 of
    // table 1.
    if (q.data[0] >= kTables || q.data[1] >= kEntries)
        return Reply::error(rc::kInvalidSelection);
    return std::nullopt;
}

std::size_t entryAt(const Request& q)
{
    // Table 1, entry 3 lies at (10 + 3) * 8 = byte 104. Both indexes must have passed refuseEntry.
    return (q.data[0] * kEntries + q.data[1]) * kEntryBytes;
}

Reply readCompensationEntry(Device& d, const Request& q)
{
    if (auto refused = refuseEntry(q, 2))
        return *refused;
    Bytes out = kept::echo(q, 2);
    const Bytes entry = slice(read(d, kCompensationTable), entryAt(q), kEntryBytes);
    out.insert(out.end(), entry.begin(), entry.end());
    return Reply::ok(out);
}

Reply writeCompensationEntry(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 10))
        return *refused;
    if (auto refused = refuseEntry(q, 10))
        return *refused;
    // Bytes 2 and 6 are where the two floats of the entry begin, after the table and entry
    // numbers. Both are tested before anything is stored, so a bad second float leaves the first
    // unwritten.
    if (!kept::finiteAt(q, 2) || !kept::finiteAt(q, 6))
        return Reply::error(rc::kInvalidSelection);
    write(d, kCompensationTable, entryAt(q), q, 2, kEntryBytes);
    return Reply::ok(kept::echo(q, 10));
}

Reply readAlarmLimits(Device& d, const Request& q)
{
    if (auto refused = refuseIndex(q, 1, kVariables))
        return *refused;
    Bytes out{q.data[0]};
    // Variable 2 has its unit at byte 34 and its limits at 35 to 50.
    const Bytes limits = slice(read(d, kLimitTable), q.data[0] * kLimitBytes, kLimitBytes);
    out.insert(out.end(), limits.begin(), limits.end());
    return Reply::ok(out);
}

// 146 to 149: the unit of the variable's limits and the limit at its place (Hi, Hi-Hi, Lo, Lo-Lo).
Reply writeAlarmLimit(Device& d, const Request& q, std::size_t limit)
{
    if (auto refused = refuseIndexedWrite(d, q, 6, kVariables, 2))
        return *refused;
    Bytes limits = read(d, kLimitTable);
    const std::size_t at = q.data[0] * kLimitBytes;
    // The four limits of a variable share this unit byte. Writing one limit in another unit
    // relabels the other three without converting them.
    limits[at] = q.data[1];
    // The 1 skips the unit byte. For variable 1 and limit 2, the Lo limit, the float goes to 17 +
    // 1 + 8 = byte 26.
    std::copy_n(q.data.begin() + 2, 4, limits.begin() + static_cast<std::ptrdiff_t>(at + 1 + 4 * limit));
    d.extra[kLimitsKey] = std::move(limits);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 6));
}

Reply markDryCouplingPoint(Device& d, const Request&)
{
    // The command carries no data, so write protection is the only thing to test.
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    Bytes settings = read(d, kSettingTable);
    // Copies the bytes of setting 19 over those of setting 0. The reference is a snapshot: later
    // changes of the angle do not move it until the command is sent again.
    std::copy_n(settings.begin() + 4 * kRotationAngle, 4, settings.begin() + 4 * kReferenceCouplingPoint);
    d.extra[kSettingsKey] = settings;
    d.markConfigChanged();
    return Reply::ok();
}

Reply readFactoryValue(Device& d, const Request& q)
{
    if (auto refused = refuseIndex(q, 1, kFactoryValues))
        return *refused;
    Bytes out{q.data[0]};
    const Bytes v = slice(read(d, kFactoryTable), 4 * q.data[0], 4);
    out.insert(out.end(), v.begin(), v.end());
    return Reply::ok(out);
}

Reply writeFactoryValue(Device& d, const Request& q)
{
    if (auto refused = refuseIndexedWrite(d, q, 5, kFactoryValues, 1))
        return *refused;
    // Request byte 0 is the index, so value 2 is copied from request bytes 1 to 4 into table bytes
    // 8 to 11.
    write(d, kFactoryTable, 4 * q.data[0], q, 1, 4);
    return Reply::ok(kept::echo(q, 5));
}

Reply readDeviceIdentifier(Device& d, const Request&)
{
    // The answer is five bytes: the selector, the 24-bit device id and a closing 0.
    Bytes out{kIdentifierSelector};
    putU24(out, d.deviceId);
    out.push_back(0);
    return Reply::ok(out);
}

// The frame that carries the answer was built for the old address; the loop finds the device at
// the new one from the next request on.
Reply writeDeviceIdentifier(Device& d, const Request& q)
{
    if (auto refused = kept::refuseWrite(d, q, 4))
        return *refused;
    // Tested before the id is taken, so a request with another selector leaves the device at its
    // present address.
    if (q.data[0] != kIdentifierSelector)
        return Reply::error(rc::kInvalidSelection);
    // The id follows the selector in request bytes 1 to 3, the same place where command 172
    // returns it.
    d.deviceId = getU24(q.data.data() + 1);
    d.markConfigChanged();
    return Reply::ok(kept::echo(q, 4));
}

} // namespace

void registerDisplacerLevelCommands(CommandRegistry& registry)
{
    const char* const p = kDisplacerLevelProfile;
    registry.defineProfile(p, kProductTypeProfile);
    registry.add(p, 128, readParameter);
    registry.add(p, 129, writeParameter);
    registry.add(p, 130, readSetting);
    registry.add(p, 131, writeSetting);
    registry.add(p, 132, readCode);
    registry.add(p, 133, writeCode);
    registry.add(p, 134, readDiagnosticGroup);
    registry.add(p, 142, readCompensationEntry);
    registry.add(p, 143, writeCompensationEntry);
    registry.add(p, 145, readAlarmLimits);
    // Commands 146 to 149 share one function and differ only in the limit, 0 to 3. It is captured
    // by value, since the handlers outlive the loop variable.
    for (std::size_t limit = 0; limit < 4; ++limit)
        registry.add(p, static_cast<std::uint16_t>(146 + limit),
                     [limit](Device& d, const Request& q) { return writeAlarmLimit(d, q, limit); });
    registry.add(p, 150, [](Device&, const Request&) { return Reply::ok(kWriteCounters); });
    registry.add(p, 151, markDryCouplingPoint);
    registry.add(p, 170, readFactoryValue);
    registry.add(p, 171, writeFactoryValue);
    registry.add(p, 172, readDeviceIdentifier);
    registry.add(p, 173, writeDeviceIdentifier);
}

} // namespace hartsim
