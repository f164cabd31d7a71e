/*
 * Answers the universal HART commands from a device's fields and registers a handler for each
 * command number in one profile. The handlers that write check the request's length and the write
 * protection before they touch a field, and mark the configuration changed afterwards. Several
 * answers depend on the device's HART revision, down to response code "not implemented" for long
 * tags before revision 6. The two lookups by tag stay silent when the tag is not theirs, so that
 * on a shared loop only the device meant answers.
 */
#include "sim/UniversalCommands.h"

#include "sim/HartConstants.h"
#include "sim/PackedAscii.h"
#include "sim/WireValues.h"

#include <algorithm>

namespace hartsim {

using namespace wire;

namespace {

constexpr std::size_t kTagChars = 8, kTagBytes = 6;
constexpr std::size_t kDescriptorChars = 16, kDescriptorBytes = 12;
constexpr std::size_t kMessageChars = 32, kMessageBytes = 24;
constexpr std::size_t kLongTagBytes = 32;
constexpr std::uint8_t kUnitNotUsed = 250;
constexpr std::uint8_t kInvalidModeSelection = 12;

// Padding is stripped when text is stored and put back when it is sent, so the device's fields
// hold plain text.
std::string trimRight(std::string s, char pad)
{
    while (!s.empty() && s.back() == pad)
        s.pop_back();
    return s;
}

std::string unpackTrimmed(const std::uint8_t* p, std::size_t n)
{
    return trimRight(unpackAscii(p, n), ' ');
}

// The string is built with its length, so only NUL bytes at the end go; one between other
// characters stays.
std::string latin1Trimmed(const std::uint8_t* p, std::size_t n)
{
    return trimRight(std::string(reinterpret_cast<const char*>(p), n), '\0');
}

// Gives 21 bytes: 6 of packed tag, 12 of packed descriptor, 3 of date. writeTagDescriptorDate()
// reads the same layout.
Bytes tagDescriptorDate(const Device& d)
{
    Bytes out = packAscii(d.tag, kTagChars);
    const Bytes desc = packAscii(d.descriptor, kDescriptorChars);
    out.insert(out.end(), desc.begin(), desc.end());
    out.push_back(d.date.day);
    out.push_back(d.date.month);
    // The year travels as one byte counted from 1900, so 2024 goes out as 124. The clamp sends
    // 1899 as 0 and 2200 as 255, where a plain cast would wrap.
    out.push_back(static_cast<std::uint8_t>(std::clamp<int>(d.date.year - 1900, 0, 255)));
    return out;
}

// The request must hold at least n bytes, which the callers check first; bytes beyond n are not
// echoed.
Bytes echo(const Request& q, std::size_t n)
{
    return Bytes(q.data.begin(), q.data.begin() + static_cast<std::ptrdiff_t>(n));
}

// The reply is already built when the revision is looked at, so this suits reads that change
// nothing.
Reply needsHart6(const Device& d, Reply r)
{
    return d.hartRevision >= 6 ? r : Reply::error(rc::kNotImplemented);
}

Reply readPrimaryVariable(Device& d, const Request&)
{
    Bytes out;
    putU8(out, d.pv.unit);
    putFloat(out, d.pv.value);
    return Reply::ok(out);
}

Reply readCurrentAndPercent(Device& d, const Request&)
{
    Bytes out;
    putFloat(out, d.loopCurrent());
    putFloat(out, d.percentOfRange());
    return Reply::ok(out);
}

Reply readDynamicVariables(Device& d, const Request&)
{
    const DynamicVariable* vars[] = {&d.pv, &d.sv, &d.tv, &d.qv};
    int count = 4;
    // Drops unused variables from the end only, and the PV stays in any case. With TV and QV
    // unused the answer is 4 + 2 * 5 = 14 bytes; an unused SV before a used TV is still sent,
    // because position tells the master which variable it reads.
    while (count > 1 && vars[count - 1]->unit == kUnitNotUsed)
        --count;
    Bytes out;
    putFloat(out, d.loopCurrent());
    for (int i = 0; i < count; ++i) {
        putU8(out, vars[i]->unit);
        putFloat(out, vars[i]->value);
    }
    return Reply::ok(out);
}

Reply writePollingAddress(Device& d, const Request& q)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    const std::uint8_t address = q.data[0];
    if (address > d.maxPollingAddress())
        return Reply::error(rc::kInvalidSelection);
    // Without a mode byte the address decides: 0 keeps the loop current signalling, any other
    // address turns it off. In HART 7 a second byte overrides this, so address 3 with mode 1 keeps
    // the current active. Both bytes are checked before the first assignment, so a refused request
    // changes nothing.
    bool enabled = address == 0;
    if (d.hartRevision >= 7 && q.data.size() >= 2) {
        if (q.data[1] > 1)
            return Reply::error(kInvalidModeSelection);
        enabled = q.data[1] == 1;
    }
    d.pollingAddress = address;
    d.loopCurrentEnabled = enabled;
    d.markConfigChanged();
    Bytes out{address};
    if (d.hartRevision >= 7)
        out.push_back(enabled ? 1 : 0);
    return Reply::ok(out);
}

Reply readUniqueIdByTag(Device& d, const Request& q)
{
    // A broadcast reaches all devices on the loop, and error answers from several would collide,
    // so a short one gets no answer.
    if (q.data.size() < kTagBytes)
        return q.broadcast ? Reply::none() : Reply::error(rc::kTooFewDataBytes);
    // Comparing the packed forms makes case and trailing spaces irrelevant: a device tag "pt-101"
    // matches a request for "PT-101".
    if (Bytes(q.data.begin(), q.data.begin() + kTagBytes) != packAscii(d.tag, kTagChars))
        return Reply::none();
    return Reply::ok(identityData(d));
}

Reply readUniqueIdByLongTag(Device& d, const Request& q)
{
    if (d.hartRevision < 6)
        return q.broadcast ? Reply::none() : Reply::error(rc::kNotImplemented);
    if (q.data.size() < kLongTagBytes)
        return q.broadcast ? Reply::none() : Reply::error(rc::kTooFewDataBytes);
    // Unlike the short tag, the long tag is compared as plain text, so case counts.
    if (latin1Trimmed(q.data.data(), kLongTagBytes) != d.longTag)
        return Reply::none();
    return Reply::ok(identityData(d));
}

Reply writeMessage(Device& d, const Request& q)
{
    if (q.data.size() < kMessageBytes)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    // Stored without its trailing spaces; command 12 pads them again, so a master reads back the
    // bytes it wrote.
    d.message = unpackTrimmed(q.data.data(), kMessageBytes);
    d.markConfigChanged();
    return Reply::ok(echo(q, kMessageBytes));
}

Reply writeTagDescriptorDate(Device& d, const Request& q)
{
    constexpr std::size_t size = kTagBytes + kDescriptorBytes + 3;
    if (q.data.size() < size)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    const std::uint8_t* p = q.data.data();
    d.tag = unpackTrimmed(p, kTagBytes);
    d.descriptor = unpackTrimmed(p + kTagBytes, kDescriptorBytes);
    // Bytes 18 to 20 follow the 6 of the tag and the 12 of the descriptor. A year byte of 124
    // becomes 2024.
    d.date.day = p[18];
    d.date.month = p[19];
    d.date.year = static_cast<std::uint16_t>(1900 + p[20]);
    d.markConfigChanged();
    return Reply::ok(echo(q, size));
}

Reply writeFinalAssembly(Device& d, const Request& q)
{
    if (q.data.size() < 3)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    d.finalAssemblyNumber = getU24(q.data.data());
    d.markConfigChanged();
    return Reply::ok(echo(q, 3));
}

Reply writeLongTag(Device& d, const Request& q)
{
    if (d.hartRevision < 6)
        return Reply::error(rc::kNotImplemented);
    if (q.data.size() < kLongTagBytes)
        return Reply::error(rc::kTooFewDataBytes);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    d.longTag = latin1Trimmed(q.data.data(), kLongTagBytes);
    d.markConfigChanged();
    return Reply::ok(echo(q, kLongTagBytes));
}

Reply resetConfigChanged(Device& d, const Request& q)
{
    // A HART 7 master can send the change counter it last read. If the configuration has changed
    // since, the counters differ and the flag stays set, so the newer change is not hidden.
    // Without those two bytes, or in an older revision, the flag is cleared unconditionally.
    if (d.hartRevision >= 7 && q.data.size() >= 2 && getU16(q.data.data()) != d.configChangeCounter)
        return Reply::error(rc::kConfigChangeCounterMismatch);
    d.status &= static_cast<std::uint8_t>(~status::kConfigChanged);
    Bytes out;
    if (d.hartRevision >= 7)
        putU16(out, d.configChangeCounter);
    return Reply::ok(out);
}

Reply readAdditionalStatus(Device& d, const Request&)
{
    // Reading the additional status is what the "more status available" bit asks for.
    d.status &= static_cast<std::uint8_t>(~status::kMoreStatus);
    return Reply::ok(d.additionalStatus);
}

} // namespace

// The answer grows with the revision: 12 bytes in HART 5, 17 in HART 6 and 22 in HART 7. New
// fields are only appended, so the offsets of the older ones hold in each form.
Bytes identityData(const Device& d)
{
    Bytes out;
    putU8(out, 254);
    // HART 7 puts the 16-bit device type where older revisions have one byte each of manufacturer
    // and type. For these only the low bytes are sent, so type E0B3 goes out as B3.
    if (d.hartRevision >= 7) {
        putU16(out, d.deviceType);
    } else {
        putU8(out, static_cast<std::uint8_t>(d.manufacturerId));
        putU8(out, static_cast<std::uint8_t>(d.deviceType));
    }
    putU8(out, d.requestPreambles);
    putU8(out, d.hartRevision);
    putU8(out, d.deviceRevision);
    putU8(out, d.softwareRevision);
    // The hardware revision takes the upper five bits and the signalling code the lower three:
    // revision 2 with code 1 gives 0x11.
    putU8(out, static_cast<std::uint8_t>(((d.hardwareRevision & 0x1F) << 3) | (d.physicalSignalling & 0x07)));
    putU8(out, d.flags);
    putU24(out, d.deviceId);
    if (d.hartRevision >= 6) {
        putU8(out, d.responsePreambles);
        putU8(out, d.maxDeviceVariables);
        putU16(out, d.configChangeCounter);
        putU8(out, d.extendedStatus);
    }
    if (d.hartRevision >= 7) {
        putU16(out, d.manufacturerId);
        putU16(out, d.privateLabel);
        putU8(out, d.deviceProfile);
    }
    return out;
}

void registerUniversalCommands(CommandRegistry& r)
{
    const std::string u = "universal";
    r.defineProfile(u, "");
    r.add(u, 0, [](Device& d, const Request&) { return Reply::ok(identityData(d)); });
    r.add(u, 1, readPrimaryVariable);
    r.add(u, 2, readCurrentAndPercent);
    r.add(u, 3, readDynamicVariables);
    r.add(u, 6, writePollingAddress);
    // This command and 21 are added with true; theirs are the two handlers that look at
    // q.broadcast.
    r.add(u, 11, readUniqueIdByTag, true);
    r.add(u, 12, [](Device& d, const Request&) { return Reply::ok(packAscii(d.message, kMessageChars)); });
    r.add(u, 13, [](Device& d, const Request&) { return Reply::ok(tagDescriptorDate(d)); });
    r.add(u, 14, [](Device& d, const Request&) {
        Bytes out;
        putU24(out, d.transducerSerial);
        putU8(out, d.transducerUnit);
        putFloat(out, d.upperTransducerLimit);
        putFloat(out, d.lowerTransducerLimit);
        putFloat(out, d.minimumSpan);
        return Reply::ok(out);
    });
    r.add(u, 15, [](Device& d, const Request&) {
        Bytes out;
        putU8(out, d.alarmSelection);
        putU8(out, d.transferFunction);
        putU8(out, d.rangeUnit);
        putFloat(out, d.upperRange);
        putFloat(out, d.lowerRange);
        putFloat(out, d.damping);
        putU8(out, d.writeProtected ? 1 : 0);
        // There is one byte here, so only the low half of the label is sent; identityData()
        // carries all 16 bits for HART 7.
        putU8(out, static_cast<std::uint8_t>(d.privateLabel));
        if (d.hartRevision >= 6)
            putU8(out, 0); // analog channel flags: PV is an analog output
        return Reply::ok(out);
    });
    r.add(u, 16, [](Device& d, const Request&) {
        Bytes out;
        putU24(out, d.finalAssemblyNumber);
        return Reply::ok(out);
    });
    r.add(u, 17, writeMessage);
    r.add(u, 18, writeTagDescriptorDate);
    r.add(u, 19, writeFinalAssembly);
    r.add(u, 20, [](Device& d, const Request&) {
        return needsHart6(d, Reply::ok(latin1Field(d.longTag, kLongTagBytes)));
    });
    r.add(u, 21, readUniqueIdByLongTag, true);
    r.add(u, 22, writeLongTag);
    r.add(u, 38, resetConfigChanged);
    r.add(u, 48, readAdditionalStatus);
}

} // namespace hartsim
