/*
 * Serves the sensor module requests of the pressure transmitter profile from live Device fields
 * and from byte blocks in Device::extra. Reads go through kept, which supplies factory bytes until
 * a block has been written. The two write handlers check length, then write protection, then store
 * the request bytes unconverted, mark the configuration changed and echo what they used. What
 * writeModule stores comes back in block 1 of readModule.
 */
#include "sim/profiles/PressureSensorModuleCommands.h"

#include "sim/HartConstants.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/WireValues.h"

#include <cmath>

namespace hartsim {

using namespace wire;

namespace {

const char* const kTypeKey = "sensorType";
const char* const kMakerKey = "sensorMaker";
const char* const kSerialKey = "sensorSerial";
const char* const kCalibrationKey = "sensorCalibration";
const char* const kRangeLowKey = "rangeCorrectLow";
const char* const kRangeUpKey = "rangeCorrectUp";

constexpr std::size_t kSerialSize = 9;
// 1 + 9 + 1 bytes; writeModule's fixed offsets depend on this sum.
constexpr std::size_t kWriteSize = 11; // type, serial, maker

// The fallback also sets the expected length: a stored block of another size is ignored, so
// callers can index the result as they would the fallback.
Bytes kept(const Device& d, const char* key, const Bytes& fallback)
{
    const auto it = d.extra.find(key);
    return it != d.extra.end() && it->second.size() == fallback.size() ? it->second : fallback;
}

// Five floats make 20 bytes, the length kept then requires of a stored calibration block.
Bytes factoryCalibration()
{
    Bytes out;
    for (float v : {0.125f, 1.0015f, -0.0032f, 999.87f, -99.95f})
        putFloat(out, v);
    return out;
}

// Five characters and four blanks, as modules leave the field they do not use.
Bytes factorySerial()
{
    const std::string serial = "AB123    ";
    return Bytes(serial.begin(), serial.end());
}

// The answer starts with the block number that was asked for. Block 1 adds type, serial and maker,
// 12 bytes in all; block 2 adds the five floats, 21 bytes in all.
Reply readModule(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    Bytes out{q.data[0]};
    switch (q.data[0]) {
    case 0:
        putU8(out, d.transducerUnit);
        putFloat(out, d.upperTransducerLimit);
        putFloat(out, d.lowerTransducerLimit);
        putFloat(out, d.pv.value);
        putFloat(out, d.sv.value);
        break;
    case 1: {
        putU8(out, kept(d, kTypeKey, Bytes{2})[0]);
        const Bytes serial = kept(d, kSerialKey, factorySerial());
        out.insert(out.end(), serial.begin(), serial.end());
        putU8(out, kept(d, kMakerKey, Bytes{0})[0]);
        break;
    }
    case 2: {
        const Bytes values = kept(d, kCalibrationKey, factoryCalibration());
        out.insert(out.end(), values.begin(), values.end());
        break;
    }
    default:
        return Reply::error(rc::kInvalidSelection);
    }
    return Reply::ok(out);
}

Reply writeModule(Device& d, const Request& q)
{
    if (q.data.size() < kWriteSize)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    // The type is byte 0, the serial bytes 1 to 9 and the maker byte 10. Block 1 of readModule
    // returns them in the same order, and bytes after the eleventh are neither stored nor echoed.
    d.extra[kTypeKey] = Bytes{q.data[0]};
    d.extra[kSerialKey] = Bytes(q.data.begin() + 1, q.data.begin() + 1 + kSerialSize);
    d.extra[kMakerKey] = Bytes{q.data[10]};
    d.markConfigChanged();
    return Reply::ok(Bytes(q.data.begin(), q.data.begin() + kWriteSize));
}

Reply readPresentValue(Device& d, const Request&)
{
    Bytes out;
    putFloat(out, d.pv.value);
    return Reply::ok(out);
}

// 182: point (0 low limit, 1 up limit) and the value the sensor reads there.
Reply correctRange(Device& d, const Request& q)
{
    if (q.data.size() < 5)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    // The length check above guarantees the four float bytes read here. NaN and infinity get the
    // same refusal as an unknown point.
    if (q.data[0] > 1 || !std::isfinite(getFloat(q.data.data() + 1)))
        return Reply::error(rc::kInvalidSelection);
    // Each limit has its own key, so correcting one leaves the other as it was: point 1 replaces
    // only rangeCorrectUp. The value is just recorded; PV and the transducer limits are not
    // changed here.
    d.extra[q.data[0] == 0 ? kRangeLowKey : kRangeUpKey] = Bytes(q.data.begin() + 1, q.data.begin() + 5);
    d.markConfigChanged();
    return Reply::ok(Bytes(q.data.begin(), q.data.begin() + 5));
}

} // namespace

// Extends the transmitter profile with these numbers and does not define it.
void registerPressureSensorModuleCommands(CommandRegistry& registry)
{
    registry.add(kPressureTransmitterProfile, 182, correctRange);
    registry.add(kPressureTransmitterProfile, 183, readPresentValue);
    registry.add(kPressureTransmitterProfile, 222, writeModule);
    registry.add(kPressureTransmitterProfile, 223, readModule);
}

} // namespace hartsim
