/*
 * Serves loop-current limits, construction codes and a sensor serial number out of three byte
 * blocks in d.extra. The handlers reach a block through its accessor, which returns a reference
 * and first fills the block with factory bytes when its length is wrong, so even a read can create
 * the entry. Writes test the data length, then write protection, and only then overwrite the
 * block, mark the configuration changed and answer with the bytes now stored.
 */
#include "sim/profiles/AttachedSensorCommands.h"

#include "sim/HartConstants.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/WireValues.h"

#include <cstdio>

namespace hartsim {
namespace {

constexpr std::size_t kCurrentBytes = 16; // four floats as on the wire
constexpr std::size_t kCodeCount = 11;
constexpr std::size_t kSerialLength = 16;
constexpr std::uint8_t kSerialRead = 1;
constexpr std::uint8_t kSerialWrite = 2;
constexpr std::uint8_t kFirstRevisionWithSerial = 3;

// High and low saturation, high and low alarm current in mA, as a transmitter leaves the works.
constexpr float kFactoryCurrents[] = {20.5f, 3.9f, 21.75f, 3.6f};
// Coplanar, 316 SST, Viton, 316 SST drain, no remote seals, silicone oil fill, 316 diaphragm,
// gauge pressure.
constexpr std::uint8_t kFactoryCodes[kCodeCount] = {2, 2, 10, 2, 0, 0, 0, 0, 1, 2, 2};

Bytes& currents(Device& d)
{
    Bytes& b = d.extra["attachedCurrents"];
    // operator[] creates a missing entry as an empty block, so this one length test covers both
    // the first use and a block of the wrong size.
    if (b.size() != kCurrentBytes) {
        b.clear();
        for (float mA : kFactoryCurrents)
            wire::putFloat(b, mA);
    }
    return b;
}

Bytes& codes(Device& d)
{
    Bytes& b = d.extra["attachedCodes"];
    if (b.size() != kCodeCount)
        b.assign(std::begin(kFactoryCodes), std::end(kFactoryCodes));
    return b;
}

Bytes& serialNumber(Device& d)
{
    Bytes& b = d.extra["attachedSerial"];
    if (b.size() != kSerialLength) {
        // The extra byte is room for the terminator snprintf writes, and the zeroed array pads the
        // rest. Device id 0x1A2B gives "SN001A2B", eight characters followed by eight zero bytes.
        char text[kSerialLength + 1] = {};
        std::snprintf(text, sizeof text, "SN%06X", static_cast<unsigned>(d.deviceId & 0xFFFFFF));
        b.assign(text, text + kSerialLength);
    }
    // The device id is used only when the block is made; a later change of id leaves a stored
    // serial number as it is.
    return b;
}

Reply readCurrents(Device& d, const Request&)
{
    return Reply::ok(currents(d));
}

Reply writeCurrents(Device& d, const Request& q)
{
    if (q.data.size() < kCurrentBytes)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    // Bytes after the sixteenth are ignored. The block keeps its exact length, otherwise the next
    // access would put the factory values back.
    currents(d).assign(q.data.begin(), q.data.begin() + kCurrentBytes);
    d.markConfigChanged();
    return Reply::ok(currents(d));
}

Reply readCodes(Device& d, const Request&)
{
    return Reply::ok(codes(d));
}

Reply writeCodes(Device& d, const Request& q)
{
    if (q.data.size() < kCodeCount)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    // Codes are kept as given, also those of constructions the program has no name for.
    codes(d).assign(q.data.begin(), q.data.begin() + kCodeCount);
    d.markConfigChanged();
    return Reply::ok(codes(d));
}

Reply serialNumberCommand(Device& d, const Request& q)
{
    // Tested before the data, so an older device answers "not implemented" even to an empty
    // request.
    if (d.deviceRevision < kFirstRevisionWithSerial)
        return Reply::error(rc::kNotImplemented);
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t subCode = q.data[0];
    if (subCode == kSerialWrite) {
        if (q.data.size() < 1 + kSerialLength)
            return Reply::error(rc::kTooFewDataBytes);
        if (d.writeProtected)
            return Reply::error(rc::kWriteProtected);
        serialNumber(d).assign(q.data.begin() + 1, q.data.begin() + 1 + kSerialLength);
        d.markConfigChanged();
    } else if (subCode != kSerialRead) {
        return Reply::error(rc::kInvalidSelection);
    }
    // Both sub-codes end here, so a write is answered like a read: the sub-code and the sixteen
    // stored bytes.
    Bytes out{subCode};
    const Bytes& text = serialNumber(d);
    out.insert(out.end(), text.begin(), text.end());
    return Reply::ok(out);
}

} // namespace

void registerAttachedSensorCommands(CommandRegistry& registry)
{
    registry.add(kPressureTransmitterProfile, 128, serialNumberCommand);
    registry.add(kPressureTransmitterProfile, 138, readCurrents);
    registry.add(kPressureTransmitterProfile, 139, readCodes);
    registry.add(kPressureTransmitterProfile, 140, writeCurrents);
    registry.add(kPressureTransmitterProfile, 141, writeCodes);
}

} // namespace hartsim
