/*
 * Turns text into simulated devices, either from a one-line description or from a loop file with
 * [device] sections and fault lines, and also builds a ready-made set of demo devices. Both text
 * forms end in applyDeviceKey, which matches one key, checks its value and writes it into a
 * Device. Rules that join two keys, such as the highest polling address for a HART revision, are
 * checked by the callers once the whole device has been read. Failures come back as false or an
 * empty optional, with the reason in an error string; loop files put the path in front of it, and
 * the line number where one line is to blame. The last two functions go the other way and put a
 * device, and the list of keys, into words for people.
 */
#include "sim/LoopDescription.h"

#include "sim/KeyValueText.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/ProductTypeCommand.h"
#include "sim/profiles/CalibrationReadCommands.h"
#include "sim/profiles/ColdJunctionCommand.h"
#include "sim/profiles/SensorRangeCommand.h"
#include "sim/profiles/BurstConfigCommands.h"
#include "sim/profiles/DisplacerLevelCommands.h"
#include "sim/profiles/EarliestTemperatureCommands.h"
#include "sim/profiles/LevelMeterCommands.h"
#include "sim/profiles/LinearisationCommands.h"
#include "sim/profiles/WirelessCommands.h"
#include "sim/profiles/PressureSpecialCommands.h"
#include "sim/profiles/Zv718TemperatureCommands.h"

#include <cstdio>
#include <fstream>

namespace hartsim {

namespace {

// Compared with the unit code of the PV in applyAirSource, so it must stay the code the demo
// pressure devices carry as the first member of their pv.
constexpr std::uint8_t kKilopascal = 12; // engineering unit code

// Parses into an optional first, so a refused value leaves the field as it was. The bounds do two
// jobs: they limit the value and they appear in the message. For hart=9 the text reads: bad value
// for 'hart': '9' (5..7).
template <class T>
bool setInteger(T& field, const std::string& value, long long min, long long max, const std::string& key,
                std::string& error)
{
    auto v = text::parseInteger(value, min, max);
    if (!v) {
        error = "bad value for '" + key + "': '" + value + "' (" + std::to_string(min) + ".." + std::to_string(max) + ")";
        return false;
    }
    // The cast narrows without a check of its own, so a caller must pass bounds that the type of
    // the field can hold. A new key with a wider range needs a wider field too.
    field = static_cast<T>(*v);
    return true;
}

// Like setInteger it writes the field only after a good parse, but it has no bounds. A key that
// needs limits on a number has to test them itself, as pvswing does for its period.
bool setFloat(float& field, const std::string& value, const std::string& key, std::string& error)
{
    auto v = text::parseFloat(value);
    if (!v) {
        error = "bad number for '" + key + "': '" + value + "'";
        return false;
    }
    field = *v;
    return true;
}

// Reads a number and hands it to apply, which keeps it in the device.
bool applyFloat(Device& d, const std::string& value, const std::string& key, std::string& error,
                void (*apply)(Device&, float))
{
    // The number goes into a local so that apply runs only for a good value. This path is for keys
    // whose effect is more than one plain field, which is why it takes a function and not a
    // reference.
    float v = 0;
    if (!setFloat(v, value, key, error))
        return false;
    apply(d, v);
    return true;
}

// Spaces and colons are dropped before the digits are paired, so they are free decoration: 01:80
// 00 becomes 018000 and then the bytes 01, 80 and 00. An empty value is accepted and gives an
// empty field.
bool setHexBytes(Bytes& field, const std::string& value, const std::string& key, std::string& error)
{
    Bytes out;
    std::string digits;
    for (char c : value)
        if (c != ' ' && c != ':')
            digits.push_back(c);
    // Fifty digits make the 25 bytes that the message names. An odd count is refused because the
    // last byte would have only one digit.
    if (digits.size() % 2 != 0 || digits.size() > 50) {
        error = "'" + key + "' takes up to 25 bytes as hex digits";
        return false;
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // The 0x prefix makes parseInteger read the pair as hex; without it, 10 would mean ten and
        // not sixteen. A pair with a character that is no hex digit fails here.
        auto v = text::parseInteger("0x" + digits.substr(i, 2), 0, 255);
        if (!v) {
            error = "bad hex in '" + key + "': '" + value + "'";
            return false;
        }
        out.push_back(static_cast<std::uint8_t>(*v));
    }
    // Assigned only after the last pair has parsed, so bad hex in the middle leaves the earlier
    // bytes of the field in place.
    field = out;
    return true;
}

// The accepted years 1900 to 2155 are 256 values, which is what the single year byte of a HART
// date, counted from 1900, can express.
bool setDate(DeviceDate& date, const std::string& value, std::string& error)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c catches anything after the day. For 2024-05-17 sscanf fills three items and the
    // date passes; for 2024-05-17x it fills four, which is not 3, so the text is refused. Too few
    // parts give a count below 3.
    if (std::sscanf(value.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3 || y < 1900 || y > 2155 || m < 1
        || m > 12 || d < 1 || d > 31) {
        error = "date must be YYYY-MM-DD between 1900 and 2155: '" + value + "'";
        return false;
    }
    // DeviceDate takes day, month, year, the reverse of the order in the text. The casts lose
    // nothing after the range checks above.
    date = DeviceDate{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
    return true;
}

// One dynamic variable has two keys, such as pv and pvunit; the unit flag says which of them is
// being set and so whether the value is read as a code from 0 to 255 or as a number.
bool setVariable(DynamicVariable& var, bool unit, const std::string& value, const std::string& key,
                 std::string& error)
{
    return unit ? setInteger(var.unit, value, 0, 255, key, error) : setFloat(var.value, value, key, error);
}

} // namespace

// Writes straight into d, one key at a time, so keys applied before a failing one stay applied;
// parseDeviceSpec and loadLoopFile drop the device in that case. Keys are compared in lower case
// only, and loadLoopFile folds them first. A key added here also needs a line in deviceKeysHelp.
bool applyDeviceKey(Device& d, const std::string& key, const std::string& value, std::string& error)
{
    // 63 is the limit for HART 6 and 7. The lower limit for HART 5 can't be tested here because
    // the hart key may still follow, so the callers compare the two at the end.
    if (key == "poll")
        return setInteger(d.pollingAddress, value, 0, 63, key, error);
    if (key == "hart") {
        if (!setInteger(d.hartRevision, value, 5, 7, key, error))
            return false;
        return true;
    }
    if (key == "profile") {
        // Only an empty name is refused. Whether a profile of that name exists is not looked up
        // here, so a misspelt name passes this point.
        if (value.empty()) {
            error = "empty profile";
            return false;
        }
        d.profile = value;
        return true;
    }
    // The range is that of the two-byte id of HART 7 whatever the revision is so far, since hart
    // may be given after mfr. The same holds for type.
    if (key == "mfr")
        return setInteger(d.manufacturerId, value, 0, 0xFFFF, key, error);
    if (key == "type")
        return setInteger(d.deviceType, value, 0, 0xFFFF, key, error);
    if (key == "id")
        return setInteger(d.deviceId, value, 0, 0xFFFFFF, key, error);
    if (key == "preambles")
        return setInteger(d.requestPreambles, value, 2, 20, key, error);
    if (key == "rpreambles")
        return setInteger(d.responsePreambles, value, 2, 20, key, error);
    if (key == "devrev")
        return setInteger(d.deviceRevision, value, 0, 255, key, error);
    if (key == "swrev")
        return setInteger(d.softwareRevision, value, 0, 255, key, error);
    if (key == "hwrev")
        return setInteger(d.hardwareRevision, value, 0, 31, key, error);
    if (key == "signalling")
        return setInteger(d.physicalSignalling, value, 0, 7, key, error);
    if (key == "flags")
        return setInteger(d.flags, value, 0, 255, key, error);
    if (key == "maxvars")
        return setInteger(d.maxDeviceVariables, value, 0, 255, key, error);
    if (key == "counter")
        return setInteger(d.configChangeCounter, value, 0, 0xFFFF, key, error);
    if (key == "xstatus")
        return setInteger(d.extendedStatus, value, 0, 255, key, error);
    if (key == "label")
        return setInteger(d.privateLabel, value, 0, 0xFFFF, key, error);
    if (key == "devprofile")
        return setInteger(d.deviceProfile, value, 0, 255, key, error);
    // The comma operator makes the assignment first and then returns true. The text is stored as
    // given, and any value is accepted, an empty one included.
    if (key == "tag")
        return d.tag = value, true;
    // Cut to the 32 characters a HART long tag holds; a shorter text is kept as it is and not
    // padded here.
    if (key == "longtag")
        return d.longTag = value.substr(0, 32), true;
    if (key == "descriptor")
        return d.descriptor = value, true;
    if (key == "message")
        return d.message = value, true;
    if (key == "date")
        return setDate(d.date, value, error);
    if (key == "fan")
        return setInteger(d.finalAssemblyNumber, value, 0, 0xFFFFFF, key, error);
    if (key == "wp")
        return setInteger(d.writeProtected, value, 0, 1, key, error);
    if (key == "pv" || key == "sv" || key == "tv" || key == "qv" || key == "pvunit" || key == "svunit"
        || key == "tvunit" || key == "qvunit") {
        // The order of this array must match the numbers chosen from the first letter on the next
        // line.
        DynamicVariable* vars[] = {&d.pv, &d.sv, &d.tv, &d.qv};
        // The condition above lets only eight keys in, so one letter is enough and the last case
        // can only be q. For tvunit the letter t gives 2, which is d.tv, and the length of 6 is
        // above 2, so its unit is set; for tv the length is 2 and its value is set.
        const int which = key[0] == 'p' ? 0 : key[0] == 's' ? 1 : key[0] == 't' ? 2 : 3;
        return setVariable(*vars[which], key.size() > 2, value, key, error);
    }
    if (key == "serial")
        return setInteger(d.transducerSerial, value, 0, 0xFFFFFF, key, error);
    // The effect depends on the keys before it: applyAirSource copies the pressure into the PV
    // only if the PV unit is kPa at this moment. Give pvunit before air, and note that a pv key
    // after air replaces the copied value.
    if (key == "air")
        return applyFloat(d, value, key, error, applyAirSource);
    if (key == "airdrift")
        return applyFloat(d, value, key, error, setAirDrift);
    if (key == "urv")
        return setFloat(d.upperRange, value, key, error);
    if (key == "lrv")
        return setFloat(d.lowerRange, value, key, error);
    if (key == "rangeunit")
        return setInteger(d.rangeUnit, value, 0, 255, key, error);
    if (key == "damping")
        return setFloat(d.damping, value, key, error);
    if (key == "current") {
        float mA = 0;
        if (!setFloat(mA, value, key, error))
            return false;
        // Set only when the number was good, so a failed parse doesn't fix the current by
        // accident. From here on the loop current is held and no longer follows the PV.
        d.fixedCurrent = mA;
        return true;
    }
    if (key == "pvswing") {
        // pvswing=<amplitude>:<period s>
        const auto colon = value.find(':');
        float seconds = 0;
        if (colon == std::string::npos) {
            error = "'pvswing' takes AMPLITUDE:SECONDS";
            return false;
        }
        // The amplitude is already stored when the period is parsed, so a bad period leaves a
        // half-changed device behind, which the callers in this file discard along with the
        // failure.
        if (!setFloat(d.pvSwingAmplitude, value.substr(0, colon), key, error)
            || !setFloat(seconds, value.substr(colon + 1), key, error))
            return false;
        // Written as a negated range so that NaN is refused as well: both comparisons are false
        // for it. The upper limit of one day also keeps the next conversion in range, as 86400
        // seconds are 86,400,000 ms and fit 32 bits.
        if (!(seconds >= 0.0f && seconds <= 86400.0f)) {
            error = "'pvswing' period must be 0 to 86400 seconds";
            return false;
        }
        // Seconds may have a fraction, and what is below a millisecond is cut off: 25:1.5 gives an
        // amplitude of 25 and a period of 1500 ms.
        d.pvSwingPeriodMs = static_cast<std::uint32_t>(seconds * 1000.0f);
        return true;
    }
    if (key == "status")
        return setInteger(d.status, value, 0, 255, key, error);
    if (key == "more")
        return setHexBytes(d.additionalStatus, value, key, error);
    if (key == "burst") {
        // burst=<command>:<period ms>, or burst=0 to switch it off
        if (value == "0") {
            d.burst = false;
            return true;
        }
        const auto colon = value.find(':');
        // Without a colon, find returns npos and substr takes the whole value, so burst=3 means
        // command 3 at the default period of 1000 ms from the next line.
        const std::string cmd = value.substr(0, colon);
        const std::string period = colon == std::string::npos ? "1000" : value.substr(colon + 1);
        if (!setInteger(d.burstCommand, cmd, 0, 0xFFFF, key, error)
            || !setInteger(d.burstPeriodMs, period, 1, 3600000, key, error))
            return false;
        // Switched on last, after both numbers have passed, so a bad period never starts a burst.
        d.burst = true;
        return true;
    }
    error = "unknown device key '" + key + "'";
    return false;
}

// Used by the air key and declared for other callers, so that the pressure on the bench and the PV
// change together. The PV gets the number without conversion, which is why devices in other units
// keep the PV they have.
void applyAirSource(Device& d, float kPa)
{
    setAppliedPressure(d, kPa);
    // A transmitter that measures in kPa shows the bench's pressure as its process value too.
    if (d.pv.unit == kKilopascal) {
        d.pv.value = kPa;
        // The stored centre belongs to the PV value just replaced; it is cleared so that it can't
        // outlive that value.
        d.pvSwingCentre.reset();
    }
}

// Starts from a default Device, so keys left out keep their defaults. Items are applied in the
// order splitItems yields them, a repeated key overwrites the earlier one, and the first failing
// item ends the parse with its message in error.
std::optional<Device> parseDeviceSpec(const std::string& description, std::string& error)
{
    Device d;
    for (const auto& [key, value] : text::splitItems(description))
        if (!applyDeviceKey(d, key, value, error))
            return std::nullopt;
    // Tested after all items because poll and hart may come in either order. For example, poll=20
    // passes its own range of 0 to 63 but is refused here for a HART 5 device, whose addresses end
    // at 15.
    if (d.pollingAddress > d.maxPollingAddress()) {
        error = "polling address " + std::to_string(d.pollingAddress) + " is above " +
            std::to_string(d.maxPollingAddress()) + " for HART " + std::to_string(d.hartRevision);
        return std::nullopt;
    }
    return d;
}

// Reads line by line and stops at the first bad one. New devices are gathered in a local list and
// join those already in into only after the last line and the address check, so several files can
// be loaded into one description.
bool loadLoopFile(const std::string& path, LoopDescription& into, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::string line;
    int number = 0;
    // Points at the device whose section is being read, inside the vector. Growing the vector may
    // move its elements, so this must be set again after each emplace_back, as the [device] branch
    // does. It is null until the first section starts.
    Device* current = nullptr;
    std::vector<Device> devices;
    while (std::getline(in, line)) {
        ++number;
        // The line number is raised before blank and comment lines are skipped, so the number in a
        // message is the one an editor shows.
        const std::string where = path + ":" + std::to_string(number) + ": ";
        line = text::trim(line);
        // A # starts a comment only as the first character after trimming; later in a line it is
        // part of the value, so a tag may contain it.
        if (line.empty() || line[0] == '#')
            continue;
        // The header is matched in any letter case but must be the whole line. Another bracketed
        // name without an equals sign falls through and fails as a line that is not key=value.
        if (text::lower(line) == "[device]") {
            devices.emplace_back();
            current = &devices.back();
            continue;
        }
        // The line is split at the first equals sign, so a value may contain more of them.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            error = where + "expected key=value";
            return false;
        }
        // Keys are folded to lower case because applyDeviceKey compares them exactly. The value on
        // the next line keeps its case, which matters for tags, messages and profile names.
        const std::string key = text::lower(text::trim(line.substr(0, eq)));
        const std::string value = text::trim(line.substr(eq + 1));
        // Handled before the test for an open section because faults belong to the loop
        // description and not to a device. A fault line may therefore stand ahead of the first
        // [device] or inside any section, with the same meaning.
        if (key == "fault") {
            auto rule = parseFaultRule(value, error);
            if (!rule) {
                error = where + error;
                return false;
            }
            into.faults.push_back(*rule);
            continue;
        }
        if (!current) {
            error = where + "'" + key + "' outside a [device] section";
            return false;
        }
        if (!applyDeviceKey(*current, key, value, error)) {
            error = where + error;
            return false;
        }
    }
    // Waits for the end of the file, as hart may follow poll within a section. By then the lines
    // are gone, so the message names the file and the address but no line.
    for (const Device& d : devices) {
        if (d.pollingAddress > d.maxPollingAddress()) {
            error = path + ": polling address " + std::to_string(d.pollingAddress) + " too high for HART "
                + std::to_string(d.hartRevision);
            return false;
        }
    }
    into.devices.insert(into.devices.end(), devices.begin(), devices.end());
    return true;
}

// Each device has its own polling address from 0 to 13, all within the 15 that HART 5 allows. A
// new one needs a free address, both to be told apart on the loop and because the sensor serial is
// derived from it below.
std::vector<Device> demoDevices()
{
    // Types the program has configurations for, so a first run picks their pages. The pressure
    // and temperature values lie inside the PV sweep chart's default scale (-10 to 100).
    Device pressure; // HART 5 pressure transmitter, type code E0B3
    pressure.hartRevision = 5;
    pressure.pollingAddress = 0;
    pressure.manufacturerId = 0xE0;
    // In HART 5 and 6 the type code is the manufacturer byte followed by the type byte, here E0
    // and B3. For the HART 7 devices below, deviceType holds the whole two-byte code and the
    // manufacturer id stands apart.
    pressure.deviceType = 0xB3;
    pressure.deviceId = 0x0D9143;
    pressure.deviceRevision = 3;
    pressure.softwareRevision = 15;
    pressure.hardwareRevision = 2;
    pressure.profile = kWirelessPressureProfile; // also the wireless interface at address 0
    pressure.tag = "PT-101";
    pressure.descriptor = "FEED PRESSURE";
    pressure.message = "DEMO LOOP DEVICE 0";
    // The braces hold the unit code first and the value second, so this is 62.4 kPa.
    pressure.pv = {12, 62.4f};
    pressure.sv = {32, 21.5f};
    pressure.rangeUnit = 12;
    pressure.upperRange = 250.0f;
    pressure.lowerRange = 0.0f;
    pressure.transducerUnit = 12;
    // The transducer limits enclose the range set above, 0 to 250 within -100 to 1000, and its
    // span of 250 is well over the minimum of 5. Keep this relation when changing the numbers.
    pressure.upperTransducerLimit = 1000.0f;
    pressure.lowerTransducerLimit = -100.0f;
    pressure.minimumSpan = 5.0f;
    pressure.finalAssemblyNumber = 100200;

    Device level; // HART 7 displacer level transmitter, type code E0E1
    level.hartRevision = 7;
    level.pollingAddress = 1;
    level.manufacturerId = 0x601E; // one of the makers the program knows
    level.deviceType = 0xE0E1;
    level.deviceId = 0xA0B0C0;
    level.deviceRevision = 1;
    level.softwareRevision = 2;
    level.hardwareRevision = 3;
    level.profile = kDisplacerLevelProfile;
    level.tag = "LT-201";
    level.longTag = "Separator interface level";
    level.descriptor = "INTERFACE LVL";
    // PV the interface, SV the electronics temperature, TV the process temperature, QV the level.
    level.extra["assignments"] = {1, 4, 3, 0};
    // The assignments above go up to variable 4, and counting from 0 that takes five variables.
    level.maxDeviceVariables = 5;
    level.pv = {45, 1.25f};
    level.sv = {32, 23.1f};
    level.tv = {32, 126.5f};
    level.qv = {45, 1.62f};
    level.rangeUnit = 45;
    level.upperRange = 2.0f;
    level.lowerRange = 0.0f;
    level.loopCurrentEnabled = false;
    // The process temperature sensor failed; the PV above its Hi alarm limit. All 25 bytes of the
    // additional status: an answer of another length is not stored.
    level.additionalStatus = hartsim::Bytes(25, 0);
    level.additionalStatus[0] = 0x01;
    level.additionalStatus[1] = 0x80;

    Device temperature; // HART 6 temperature transmitter, type code E0D0
    temperature.hartRevision = 6;
    temperature.pollingAddress = 2;
    temperature.manufacturerId = 0xE0;
    temperature.deviceType = 0xD0;
    temperature.deviceId = 0x001234;
    temperature.deviceRevision = 2;
    temperature.softwareRevision = 4;
    temperature.hardwareRevision = 1;
    temperature.profile = kEarliestTemperatureProfile;
    temperature.tag = "TT-301";
    temperature.longTag = "Reactor inlet temperature";
    temperature.descriptor = "REACTOR INLET";
    temperature.pv = {32, 48.6f};
    temperature.sv = {32, 21.4f};
    temperature.rangeUnit = 32;
    temperature.upperRange = 400.0f;
    temperature.lowerRange = -50.0f;
    temperature.loopCurrentEnabled = false;

    // HART 5 pressure transmitter of type code 0001, whose sensor range is set from its own page.
    Device ranged;
    ranged.hartRevision = 5;
    ranged.pollingAddress = 5;
    ranged.manufacturerId = 0x00;
    ranged.deviceType = 0x01;
    ranged.deviceId = 0x0005A1;
    ranged.deviceRevision = 2;
    ranged.softwareRevision = 7;
    ranged.hardwareRevision = 1;
    ranged.profile = kSensorRangeProfile;
    ranged.tag = "PT-601";
    ranged.descriptor = "SENSOR RANGE";
    ranged.message = "DEMO LOOP DEVICE 5";
    ranged.pv = {12, 18.7f};
    ranged.sv = {32, 22.0f};
    ranged.rangeUnit = 12;
    ranged.upperRange = 38.0f;
    ranged.lowerRange = 0.0f;
    ranged.transducerUnit = 12;
    ranged.upperTransducerLimit = 38.0f;
    ranged.lowerTransducerLimit = -38.0f;
    ranged.minimumSpan = 0.4f;

    // HART 5 pressure transmitter of type code E2E1 for the calibration page: its sensor limits
    // in kPa, and the bench's air source holding it at 0 kPa, steady.
    Device calibrated = ranged;
    // This device starts as a copy of ranged, so what is not set again here, such as the HART
    // revision, the profile, the SV and the unit codes, follows any change made there. The address
    // and the device id must differ from the original.
    calibrated.pollingAddress = 6;
    calibrated.manufacturerId = 0xE2;
    calibrated.deviceType = 0xE1;
    calibrated.deviceId = 0x0006C1;
    calibrated.tag = "PT-CAL";
    calibrated.descriptor = "CALIBRATION";
    calibrated.message = "DEMO LOOP DEVICE 6";
    calibrated.pv = {12, 0.0f};
    calibrated.upperRange = 200.0f;
    calibrated.lowerRange = 0.0f;
    calibrated.upperTransducerLimit = 200.0f;
    calibrated.lowerTransducerLimit = -100.0f;
    calibrated.minimumSpan = 2.0f;

    Device levelMeter; // HART 5 level meter, type code E0D3, with its special commands
    levelMeter.hartRevision = 5;
    levelMeter.pollingAddress = 4;
    levelMeter.manufacturerId = 0xE0;
    levelMeter.deviceType = 0xD3;
    levelMeter.deviceId = 0x004401;
    levelMeter.deviceRevision = 1;
    levelMeter.softwareRevision = 10;
    levelMeter.hardwareRevision = 1;
    levelMeter.profile = kLevelMeterProfile;
    levelMeter.tag = "LT-401";
    levelMeter.descriptor = "LEVEL METER";
    levelMeter.message = "DEMO LOOP DEVICE 4";
    levelMeter.pv = {45, 3.42f};
    levelMeter.sv = {32, 19.8f};
    levelMeter.rangeUnit = 45;
    levelMeter.upperRange = 6.0f;
    levelMeter.lowerRange = 0.0f;

    // HART 7 temperature transmitter of type code E40B, whose process value moves, for the
    // cyclic scan page's meter and chart.
    Device scanned;
    scanned.hartRevision = 7;
    scanned.pollingAddress = 11;
    scanned.manufacturerId = 0x601E;
    scanned.deviceType = 0xE40B;
    scanned.deviceId = 0x0B0501;
    scanned.deviceRevision = 1;
    scanned.softwareRevision = 3;
    scanned.hardwareRevision = 1;
    scanned.profile = kTemperatureTransmitterProfile;
    scanned.tag = "TT-501";
    scanned.longTag = "Column top temperature";
    scanned.descriptor = "COLUMN TOP";
    scanned.message = "DEMO LOOP DEVICE 11";
    scanned.pv = {32, 60.0f};
    scanned.sv = {32, 24.3f};
    scanned.rangeUnit = 32;
    scanned.upperRange = 100.0f;
    scanned.lowerRange = 0.0f;
    // A swing of 25 around the PV of 60 moves between 35 and 85, inside both the range of 0 to 100
    // and the chart scale named at the top, once in 60000 ms.
    scanned.pvSwingAmplitude = 25.0f;
    scanned.pvSwingPeriodMs = 60000;

    // HART 7 temperature transmitter, type code E635, whose burst messages are set from its page.
    Device burst;
    // Despite its name this device is not set bursting here; the profile only gives it the
    // commands with which a master can set that up.
    burst.hartRevision = 7;
    burst.pollingAddress = 3;
    burst.manufacturerId = 0x601E;
    burst.deviceType = 0xE635;
    burst.deviceId = 0x00E635;
    burst.deviceRevision = 2;
    burst.softwareRevision = 12;
    burst.hardwareRevision = 1;
    burst.profile = kLinearisationDualProfile; // burst messages, and the tables its type's Liner Revise tab reads
    burst.tag = "TT-401";
    burst.longTag = "Column top temperature";
    burst.descriptor = "COLUMN TOP";
    burst.pv = {32, 36.2f};
    burst.sv = {32, 21.9f};
    burst.rangeUnit = 32;
    burst.upperRange = 200.0f;
    burst.lowerRange = -20.0f;
    burst.loopCurrentEnabled = false;

    // HART 5 pressure transmitter of type code E2E1 with a display: logo, decimal digits, count.
    Device display;
    display.hartRevision = 5;
    display.pollingAddress = 7;
    display.manufacturerId = 0xE2;
    // Shares its type code with the calibration and precision test devices; the profile gives it
    // other commands, and the device id keeps it apart from them.
    display.deviceType = 0xE1;
    display.deviceId = 0x0007B2;
    display.deviceRevision = 1;
    display.softwareRevision = 12;
    display.hardwareRevision = 1;
    display.profile = kPressureDisplayProfile;
    display.tag = "PT-701";
    display.descriptor = "DISPLAY PRESS";
    display.message = "DEMO LOOP DEVICE 7";
    display.pv = {12, 41.3f};
    display.sv = {32, 21.0f};
    display.rangeUnit = 12;
    display.upperRange = 100.0f;
    display.lowerRange = 0.0f;
    display.transducerUnit = 12;
    display.upperTransducerLimit = 186.0f;
    display.lowerTransducerLimit = -100.0f;
    display.minimumSpan = 1.0f;
    display.extra["ptCount"] = {2};

    // HART 5 pressure transmitter of type code E2E1, which the precision test lists beside PT-101.
    Device tested;
    tested.hartRevision = 5;
    tested.pollingAddress = 8;
    tested.manufacturerId = 0xE2;
    tested.deviceType = 0xE1;
    tested.deviceId = 0x0004D2;
    tested.deviceRevision = 2;
    tested.softwareRevision = 5;
    tested.hardwareRevision = 1;
    tested.profile = kSensorRangeProfile;
    tested.tag = "PT-801";
    tested.descriptor = "PRECISION TEST";
    tested.message = "DEMO LOOP DEVICE 8";
    tested.pv = {12, 50.2f};
    tested.sv = {32, 21.8f};
    tested.rangeUnit = 12;
    tested.upperRange = 100.0f;
    tested.lowerRange = 0.0f;
    tested.damping = 0.4f;
    tested.transducerUnit = 12;
    tested.upperTransducerLimit = 100.0f;
    tested.lowerTransducerLimit = -100.0f;
    tested.minimumSpan = 1.0f;

    // HART 7 temperature transmitter of type code E635 with a linearisation table per sensor.
    Device dualLinearised;
    dualLinearised.hartRevision = 7;
    dualLinearised.pollingAddress = 9;
    dualLinearised.manufacturerId = 0x601E;
    dualLinearised.deviceType = 0xE635;
    // Type, manufacturer and profile are the same as for the device at address 3, so the device id
    // is what makes the long addresses of the two differ.
    dualLinearised.deviceId = 0x09E635;
    dualLinearised.deviceRevision = 2;
    dualLinearised.softwareRevision = 12;
    dualLinearised.hardwareRevision = 1;
    dualLinearised.profile = kLinearisationDualProfile;
    dualLinearised.tag = "TT-901";
    dualLinearised.longTag = "Reactor jacket temperature";
    dualLinearised.descriptor = "LINEARISED";
    dualLinearised.message = "DEMO LOOP DEVICE 9";
    dualLinearised.pv = {32, 120.5f};
    dualLinearised.sv = {32, 22.4f};
    dualLinearised.rangeUnit = 32;
    dualLinearised.upperRange = 400.0f;
    dualLinearised.lowerRange = 0.0f;

    // HART 5 temperature transmitter of type code E3D0 with one linearisation table.
    Device singleLinearised;
    singleLinearised.hartRevision = 5;
    singleLinearised.pollingAddress = 10;
    singleLinearised.manufacturerId = 0xE3;
    singleLinearised.deviceType = 0xD0;
    singleLinearised.deviceId = 0x0AE3D0;
    singleLinearised.deviceRevision = 1;
    singleLinearised.softwareRevision = 10;
    singleLinearised.hardwareRevision = 1;
    singleLinearised.profile = kZv718TemperatureProfile; // its sensors beside its linearisation table
    singleLinearised.tag = "TT-1001";
    singleLinearised.descriptor = "LINEARISED";
    singleLinearised.message = "DEMO LOOP DEVICE 10";
    singleLinearised.pv = {32, 75.0f};
    singleLinearised.sv = {32, 23.1f};
    singleLinearised.rangeUnit = 32;
    singleLinearised.upperRange = 200.0f;
    singleLinearised.lowerRange = 0.0f;

    // HART 6 dual-sensor temperature transmitter of type code E185, device revision 2 (so its
    // configuration loads the sensor page of that revision; its product type is none of the foreign
    // builds'), with a linearisation table per sensor.
    Device dualSensor;
    dualSensor.hartRevision = 6;
    dualSensor.pollingAddress = 12;
    dualSensor.manufacturerId = 0xE1;
    dualSensor.deviceType = 0x85;
    dualSensor.deviceId = 0x0CE185;
    dualSensor.deviceRevision = 2;
    dualSensor.softwareRevision = 16;
    dualSensor.hardwareRevision = 1;
    dualSensor.profile = kDualSensorLinearisedProfile;
    dualSensor.extra["productType"] = {0x00, 0x01};
    dualSensor.tag = "TT-1201";
    dualSensor.longTag = "Heat exchanger outlet temperature";
    dualSensor.descriptor = "DUAL SENSOR";
    dualSensor.message = "DEMO LOOP DEVICE 12";
    dualSensor.pv = {32, 84.6f};
    dualSensor.sv = {32, 84.9f};
    dualSensor.rangeUnit = 32;
    dualSensor.upperRange = 150.0f;
    dualSensor.lowerRange = 0.0f;

    // HART 5 temperature transmitter of type code E4A7, whose long address offers the six-unit
    // list; with TT-301 the second device of the temperature calibration station.
    Device earliest;
    earliest.hartRevision = 5;
    earliest.pollingAddress = 13;
    earliest.manufacturerId = 0xE4;
    earliest.deviceType = 0xA7;
    earliest.deviceId = 0x0DE4A7;
    earliest.deviceRevision = 1;
    earliest.softwareRevision = 3;
    earliest.hardwareRevision = 1;
    // The same profile as TT-301 but on a HART 5 device, so a change to that profile shows up
    // under two universal revisions.
    earliest.profile = kEarliestTemperatureProfile;
    earliest.tag = "TT-1301";
    earliest.descriptor = "CALIBRATION";
    earliest.message = "DEMO LOOP DEVICE 13";
    earliest.pv = {32, 48.9f};
    earliest.sv = {32, 21.6f};
    earliest.rangeUnit = 32;
    earliest.upperRange = 400.0f;
    earliest.lowerRange = -50.0f;

    // Listed by polling address, unlike the definitions above, so the position in the vector
    // equals the address: scanned is element 11 and answers at 11. The list copies each device, so
    // later changes must go through the vector, as the loop below does.
    std::vector<Device> devices{pressure, level, temperature, burst, levelMeter, ranged, calibrated, display, tested,
                                dualLinearised, singleLinearised, scanned, dualSensor, earliest};
    // Sensor serials D0aa00 (aa: the polling address in hex): the calibration and precision
    // lists name each device by its sensor serial, so no two may share one.
    for (Device& d : devices)
        d.transducerSerial = 0xD00000u | (std::uint32_t{d.pollingAddress} << 8);
    return devices;
}

// Gives one line without a line break, for people to read and not for parsing back. The burst note
// appears only when the device is bursting.
std::string describeDevice(const Device& d)
{
    // Tag and profile can be of any length, as applyDeviceKey doesn't cut them. snprintf never
    // writes past the buffer and ends the text with a null, so a very long tag shortens the line.
    char buf[256];
    const auto a = d.longAddress();
    std::snprintf(buf, sizeof buf,
                  "HART %u, poll %u, long address %02X %02X %02X %02X %02X, type %04X, mfr %04X, tag '%s', "
                  "sensor serial %06X, profile %s%s",
                  d.hartRevision, d.pollingAddress, a[0], a[1], a[2], a[3], a[4], d.deviceType, d.manufacturerId,
                  d.tag.c_str(), static_cast<unsigned>(d.transducerSerial), d.profile.c_str(),
                  d.burst ? ", bursting" : "");
    return buf;
}

// Returns a string literal, which lives as long as the program, so the caller neither copies nor
// frees it. The ranges and the defaults in square brackets are typed by hand and must be kept in
// step with applyDeviceKey and Device.
const char* deviceKeysHelp()
{
    // A raw string: line breaks and spaces are printed as they stand, so the columns are aligned
    // right here. Parentheses are fine inside, but one directly followed by a double quote would
    // end the text.
    return R"(Device keys (numbers decimal or 0x-hex):
  poll=N          polling address (0..15 for HART 5, 0..63 for HART 6/7)     [0]
  hart=5|6|7      universal revision: form of command 0 and of the long address [7]
  profile=NAME    command table (see Profiles)                                  [universal]
  mfr=N           manufacturer id (1 byte in HART 5/6, 2 bytes in HART 7)       [0x26]
  type=N          device type (1 byte in HART 5/6, expanded 2 bytes in HART 7)  [1]
  id=N            24-bit device id                                              [1]
  preambles=N     minimum preambles master to slave (command 0)                 [5]
  rpreambles=N    preambles the device sends                                    [5]
  devrev=N swrev=N hwrev=N(0..31) signalling=N(0..7) flags=N maxvars=N
  counter=N xstatus=N label=N devprofile=N   configuration change counter,
                  extended status, private label, device profile (HART 6/7)
  tag=TEXT        8 characters       descriptor=TEXT  16 characters
  message=TEXT    32 characters      longtag=TEXT     32 ISO 8859-1 characters
  date=YYYY-MM-DD fan=N (final assembly number)       wp=0|1 (write protection)
  pv=X pvunit=N sv=X svunit=N tv=X tvunit=N qv=X qvunit=N   (unit 250: not used)
  urv=X lrv=X rangeunit=N damping=X   range of the primary variable
  current=X       hold the loop current at X mA (status 0x08); else it follows PV
  pvswing=A:S     PV swings by A around its value, once every S seconds (a live process)
  serial=N        24-bit sensor (transducer) serial number, command 14
  air=X           the bench's air source applies X kPa: the calibration readings (180,
                  186) of a pressure transmitter, and the PV of a device measuring in kPa
  airdrift=X      the air source moves by X kPa before each calibration reading
  status=N        device status bits kept by the device
  more=HEX        command 48 answer, up to 25 bytes as hex digits
  burst=CMD:MS    burst the answer of CMD every MS milliseconds (burst=0: off)
)";
}

} // namespace hartsim
