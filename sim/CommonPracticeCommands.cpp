/*
 * Answers reads and writes of range, damping, units, loop current, variable assignments and burst
 * settings by changing the Device it is given. Most writes follow one path: refuseWrite() checks
 * length and write protection, the bytes are decoded into the device, the configuration change is
 * marked, and the written bytes are echoed. Classifications and assignments have no field of their
 * own and live in the device's extra map, with defaults until written. The assignments also steer
 * the unit commands, which reach the dynamic variables through carriersOf().
 */
#include "sim/CommonPracticeCommands.h"

#include "sim/HartConstants.h"
#include "sim/WireValues.h"

#include <vector>

namespace hartsim {

using namespace wire;

namespace {

// These two codes refuse loop current commands: the first when the loop current is disabled, the
// second when a trim comes while no fixed current is held.
constexpr std::uint8_t kInMultidropMode = 11;
constexpr std::uint8_t kNotInFixedCurrentMode = 9;
// Device variable classifications (command 8) and assignments (commands 50, 51), kept per device.
const char* const kClassificationsKey = "classifications";
const char* const kAssignmentsKey = "assignments";

// The caller must have checked that the request holds at least n bytes, since nothing is checked
// here.
Bytes echo(const Request& q, std::size_t n)
{
    return Bytes(q.data.begin(), q.data.begin() + static_cast<std::ptrdiff_t>(n));
}

// Reading a key that was never written returns the fallback without storing it, so a read leaves
// the device unchanged.
Bytes kept(const Device& d, const char* key, Bytes fallback)
{
    auto it = d.extra.find(key);
    return it == d.extra.end() ? fallback : it->second;
}

// The checks every write shares: enough data, and the device not write-protected.
std::optional<Reply> refuseWrite(const Device& d, const Request& q, std::size_t needed)
{
    if (q.data.size() < needed)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    return std::nullopt;
}

Reply readLoopConfiguration(Device& d, const Request&)
{
    return Reply::ok({d.pollingAddress, static_cast<std::uint8_t>(d.loopCurrentEnabled ? 1 : 0)});
}

Reply readClassifications(Device& d, const Request&)
{
    return Reply::ok(kept(d, kClassificationsKey, Bytes{0, 0, 0, 0}));
}

Reply writeDamping(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 4))
        return *refused;
    d.damping = getFloat(q.data.data());
    d.markConfigChanged();
    return Reply::ok(echo(q, 4));
}

Reply writeRangeValues(Device& d, const Request& q)
{
    // Nine bytes: the unit, then the upper range in bytes 1 to 4 and the lower in bytes 5 to 8.
    // The unit goes to both the range and the PV, which share one unit; the PV's value is not
    // converted.
    if (auto refused = refuseWrite(d, q, 9))
        return *refused;
    d.rangeUnit = q.data[0];
    d.pv.unit = q.data[0];
    d.upperRange = getFloat(q.data.data() + 1);
    d.lowerRange = getFloat(q.data.data() + 5);
    d.markConfigChanged();
    return Reply::ok(echo(q, 9));
}

Reply setUpperRange(Device& d, const Request& q)
{
    // With a need of 0 bytes, only write protection can refuse this.
    if (auto refused = refuseWrite(d, q, 0))
        return *refused;
    // The present PV becomes the 100 % point. With a range of 0 to 100 and a PV of 25, the current
    // goes from 8 mA to 20 mA.
    d.upperRange = d.pv.value;
    d.markConfigChanged();
    return Reply::ok();
}

Reply setLowerRange(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 0))
        return *refused;
    // The present PV becomes the 0 % point. Setting both ends at the same PV gives a zero span,
    // which Device::percentOfRange() answers with 0.
    d.lowerRange = d.pv.value;
    d.markConfigChanged();
    return Reply::ok();
}

// The selection is checked and echoed, but the device has no state for it and is left as it is.
Reply eepromControl(Device&, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    if (q.data[0] > 1)
        return Reply::error(rc::kInvalidSelection);
    return Reply::ok(echo(q, 1));
}

Reply fixedCurrent(Device& d, const Request& q)
{
    if (q.data.size() < 4)
        return Reply::error(rc::kTooFewDataBytes);
    if (!d.loopCurrentEnabled)
        return Reply::error(kInMultidropMode);
    const float current = getFloat(q.data.data());
    // Exactly 0 releases the current so that it follows the PV again; another value is held as
    // given, without the saturation limits.
    if (current == 0.0f)
        d.fixedCurrent.reset();
    else
        d.fixedCurrent = current;
    Bytes out;
    // The answer is the current after the change, not an echo. A request of 12 answers 12, while a
    // request of 0 with a PV of 25 in a range of 0 to 100 answers 8.
    putFloat(out, d.loopCurrent());
    return Reply::ok(out);
}

Reply setPvZero(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 0))
        return *refused;
    // The value itself becomes 0; no offset is kept for later values.
    d.pv.value = 0.0f;
    d.markConfigChanged();
    return Reply::ok();
}

Reply writePvUnits(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    d.pv.unit = q.data[0];
    d.rangeUnit = q.data[0];
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

// Trimming the loop current zero or gain: only while the current is fixed.
Reply trimLoopCurrent(Device& d, const Request& q)
{
    // The order of the checks decides which code a request with several problems gets: short data,
    // then write protection, then multidrop mode, then a current that is not fixed.
    if (auto refused = refuseWrite(d, q, 4))
        return *refused;
    if (!d.loopCurrentEnabled)
        return Reply::error(kInMultidropMode);
    if (!d.fixedCurrent)
        return Reply::error(kNotInFixedCurrentMode);
    d.fixedCurrent = getFloat(q.data.data());
    return Reply::ok(echo(q, 4));
}

Reply writeTransferFunction(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    d.transferFunction = q.data[0];
    d.markConfigChanged();
    return Reply::ok(echo(q, 1));
}

Reply writeTransducerSerial(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 3))
        return *refused;
    d.transducerSerial = getU24(q.data.data());
    d.markConfigChanged();
    return Reply::ok(echo(q, 3));
}

Reply readAssignments(Device& d, const Request&)
{
    return Reply::ok(kept(d, kAssignmentsKey, Bytes{0, 1, 2, 3}));
}

// Which of the dynamic variables (0 PV, 1 SV, 2 TV, 3 QV) carry device variable v, by their
// assignments.
std::vector<std::size_t> carriersOf(const Device& d, std::uint8_t v)
{
    const Bytes assignments = kept(d, kAssignmentsKey, Bytes{0, 1, 2, 3});
    std::vector<std::size_t> out;
    // Several dynamic variables may carry the same device variable: with assignments 2, 1, 2, 3,
    // variable 2 gives 0 and 2. The bound of 4 keeps the results valid as indices into the
    // callers' arrays of four variables.
    for (std::size_t i = 0; i < assignments.size() && i < 4; ++i)
        if (assignments[i] == v)
            out.push_back(i);
    return out;
}

// A device variable's unit is that of the dynamic variables that carry it; a variable no dynamic
// variable carries can be written only when the device has it (below its count of variables).
Reply writeDeviceVariableUnits(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 2))
        return *refused;
    const std::vector<std::size_t> carriers = carriersOf(d, q.data[0]);
    // With the default assignments and 4 device variables, variable 5 is refused. Once it is
    // assigned to the PV it has a carrier and is accepted. Variable 0 then has no carrier but is
    // below the count, so it is accepted and echoed with no unit stored.
    if (carriers.empty() && q.data[0] >= d.maxDeviceVariables)
        return Reply::error(rc::kInvalidSelection);
    DynamicVariable* dynamic[] = {&d.pv, &d.sv, &d.tv, &d.qv};
    for (std::size_t i : carriers)
        dynamic[i]->unit = q.data[1];
    // Carriers are listed in ascending order, so the PV can only be the first.
    if (!carriers.empty() && carriers.front() == 0)
        d.rangeUnit = q.data[1]; // the PV's unit is its range unit too, as with command 44
    d.markConfigChanged();
    return Reply::ok(echo(q, 2));
}

Reply writeAssignments(Device& d, const Request& q)
{
    if (auto refused = refuseWrite(d, q, 1))
        return *refused;
    // Variables the request leaves out keep their assignment.
    Bytes assignments = kept(d, kAssignmentsKey, Bytes{0, 1, 2, 3});
    // Written over 0, 1, 2, 3, a request of 2, 3 gives 2, 3, 2, 3, and all of it is answered.
    // Bytes beyond the stored length are ignored.
    for (std::size_t i = 0; i < assignments.size() && i < q.data.size(); ++i)
        assignments[i] = q.data[i];
    d.extra[kAssignmentsKey] = assignments;
    d.markConfigChanged();
    return Reply::ok(assignments);
}

// HART 7 names the burst command with 16 bits and a burst message; earlier revisions with 8 bits.
Reply writeBurstCommand(Device& d, const Request& q)
{
    const bool expanded = d.hartRevision >= 7;
    if (auto refused = refuseWrite(d, q, expanded ? 3 : 1))
        return *refused;
    // In the expanded form the third byte is required and echoed, but not stored.
    d.burstCommand = expanded ? getU16(q.data.data()) : q.data[0];
    d.markConfigChanged();
    return Reply::ok(echo(q, expanded ? 3 : 1));
}

Reply burstModeControl(Device& d, const Request& q)
{
    const bool expanded = d.hartRevision >= 7;
    if (auto refused = refuseWrite(d, q, expanded ? 2 : 1))
        return *refused;
    if (q.data[0] > 1)
        return Reply::error(rc::kInvalidSelection);
    // Only the first byte sets the mode; the second byte of the expanded form is just echoed.
    d.burst = q.data[0] == 1;
    d.markConfigChanged();
    return Reply::ok(echo(q, expanded ? 2 : 1));
}

Reply noData(Device&, const Request&)
{
    return Reply::ok();
}

} // namespace

// When several dynamic variables carry the device variable, the lowest one decides: carried by the
// PV and the TV, it has the PV's unit.
std::uint8_t deviceVariableUnit(const Device& d, std::uint8_t variable, std::uint8_t fallback)
{
    const std::vector<std::size_t> carriers = carriersOf(d, variable);
    const DynamicVariable* dynamic[] = {&d.pv, &d.sv, &d.tv, &d.qv};
    return carriers.empty() ? fallback : dynamic[carriers.front()]->unit;
}

// None of these is added with the broadcast flag. Commands 45 and 46 share one handler because
// both just replace the held current, and 41 and 42 succeed without touching the device.
void registerCommonPracticeCommands(CommandRegistry& r)
{
    const std::string u = "universal";
    r.add(u, 7, readLoopConfiguration);
    r.add(u, 8, readClassifications);
    r.add(u, 34, writeDamping);
    r.add(u, 35, writeRangeValues);
    r.add(u, 36, setUpperRange);
    r.add(u, 37, setLowerRange);
    r.add(u, 39, eepromControl);
    r.add(u, 40, fixedCurrent);
    r.add(u, 41, noData);
    r.add(u, 42, noData);
    r.add(u, 43, setPvZero);
    r.add(u, 44, writePvUnits);
    r.add(u, 45, trimLoopCurrent);
    r.add(u, 46, trimLoopCurrent);
    r.add(u, 47, writeTransferFunction);
    r.add(u, 49, writeTransducerSerial);
    r.add(u, 50, readAssignments);
    r.add(u, 51, writeAssignments);
    r.add(u, 53, writeDeviceVariableUnits);
    r.add(u, 108, writeBurstCommand);
    r.add(u, 109, burstModeControl);
}

} // namespace hartsim
