/*
 * Converts between the bytes of a device record and the values the page shows, and builds the
 * requests that write them back. ReadAttached supplies the page. On the way back, the currents
 * pass CheckCurrents before CurrentsRequest packs them, while the list choices go straight to
 * SensorInfoRequest with the device's codes as fallback. Array position is the contract between
 * these functions: one index means the same property in record, table, request and page control.
 */
#include "AttachedInfo.h"

#include "fieldlink/LevelPressureOffsets.h"
#include "global/DeviceFloat.h"
#include "global/SensorOptionLists.h"
#include "global/TypedNumber.h"
#include "platform/TextConversion.h"

#include <cmath>

namespace attached {

namespace off = PressureOffset;

namespace {

constexpr BYTE kSerialDeviceMaker = 0xE0;
constexpr BYTE kSerialDeviceType = 0xB3;
constexpr BYTE kSerialDeviceRevision = 3;
constexpr BYTE kSerialWrite = 2;

// Inclusive or exclusive bounds of one current, in single precision as the values are read.
struct Bounds {
    float low;
    bool lowIncluded;
    float high;
    bool highIncluded;
    bool Holds(float v) const
    {
        const bool aboveLow = lowIncluded ? v >= low : v > low;
        const bool belowHigh = highIncluded ? v <= high : v < high;
        return aboveLow && belowHigh;
    }
};

constexpr Bounds kHighSaturation{20.0f, false, 20.8f, true};
constexpr Bounds kLowSaturation{3.75f, true, 4.0f, false};
constexpr Bounds kHighAlarm{21.0f, true, 23.0f, true};
constexpr Bounds kLowAlarm{3.5f, true, 3.7f, true};

} // namespace

// An index outside 0 to 10 gives a default-constructed table instead of reading past the array.
CodeTable CodedTable(int k)
{
    static const CodeTable tables[kCodedCount] = {
        ProcessConnectionTable, ConnectionMaterialTable, ORingMaterialTable, DrainVentMaterialTable,
        SealTypeTable,          SealFillFluidTable,      SealCountTable,     SealIsolatorTable,
        SensorFillFluidTable,   SensorDiaphragmTable,    PressureTypeTable,
    };
    return k >= 0 && k < kCodedCount ? tables[k] : CodeTable{};
}

AttachedRecord ReadAttached(const HartDevTable& record)
{
    AttachedRecord a;
    for (int i = 0; i < kCurrentCount; ++i)
        a.currents[i] = record.f32(off::Values + 4 * i);
    // Each code is one byte but its slots lie four bytes apart, so code 3 is read at Slots + 12.
    for (int k = 0; k < kCodedCount; ++k)
        a.codes[k] = record.u8(off::Slots + 4 * k);
    // The extra zero byte ends the string even when the serial number fills the whole field.
    char text[off::TextSize + 1] = {};
    record.read(off::Text, text, off::TextSize);
    a.serialNumber = QString::fromLatin1(text); // up to the first zero
    return a;
}

bool HasSerialNumber(const HartDevTable& record)
{
    return record.u8(DevTableOffset::LongAddress) == kSerialDeviceMaker
        && record.u8(DevTableOffset::LongAddress + 1) == kSerialDeviceType
        && record.u8(DevTableOffset::DeviceRevision) >= kSerialDeviceRevision;
}

// Stops at the first failure, so 20.5, "abc", 25 and 3.6 report position 1 and not 2. By the time
// an alarm is compared with its saturation current, that saturation current has passed its own
// range.
CurrentCheck CheckCurrents(const std::array<QString, kCurrentCount>& texts)
{
    CurrentCheck c;
    for (int i = 0; i < kCurrentCount; ++i)
        c.values[i] = ReadTypedNumber<float>(texts[i]).value_or(NAN);
    const float highSaturation = c.values[0];
    const float lowSaturation = c.values[1];
    const float highAlarm = c.values[2];
    const float lowAlarm = c.values[3];
    // NaN fails every comparison, so it is refused like any value out of range.
    if (!kHighSaturation.Holds(highSaturation))
        c.failing = 0;
    else if (!kLowSaturation.Holds(lowSaturation))
        c.failing = 1;
    else if (!kHighAlarm.Holds(highAlarm) || !(highAlarm >= highSaturation))
        c.failing = 2;
    else if (!kLowAlarm.Holds(lowAlarm) || !(lowAlarm <= lowSaturation))
        c.failing = 3;
    return c;
}

std::optional<QByteArray> CurrentsRequest(const Currents& currents)
{
    QByteArray out;
    for (float value : currents)
        if (!AppendDeviceFloat(out, value))
            return std::nullopt;
    return out;
}

QByteArray SensorInfoRequest(const std::array<int, kCodedCount>& chosenCodes, const Codes& deviceCodes)
{
    QByteArray out;
    for (int k = 0; k < kCodedCount; ++k) {
        const int chosen = chosenCodes[k];
        // The range test comes before the cast, which would otherwise wrap: 300 would go out as 44
        // instead of the device's own code.
        const BYTE code = chosen == kNoCode || chosen < 0 || chosen > 0xFF ? deviceCodes[k] : static_cast<BYTE>(chosen);
        out.append(static_cast<char>(code));
    }
    return out;
}

// Length is judged in characters after trimming. The comparison is case-sensitive, so "ab1"
// against a kept "AB1" counts as a change.
SerialCheck CheckSerialNumber(const QString& kept, const QString& entered)
{
    const QString text = entered.trimmed();
    if (text.size() > static_cast<qsizetype>(off::TextSize))
        return SerialCheck::TooLong;
    if (text == kept.trimmed())
        return SerialCheck::Unchanged;
    return SerialCheck::Accepted;
}

QByteArray SerialNumberRequest(const QString& serialNumber)
{
    QByteArray out(1, static_cast<char>(kSerialWrite));
    // Upper-casing can lengthen a text ("ß" becomes "SS"), so the cut comes after it and keeps the
    // padding count below from going negative.
    QByteArray text = platform::ToLatin1(serialNumber.trimmed().toUpper()).left(off::TextSize);
    text.append(QByteArray(off::TextSize - text.size(), '\0'));
    out.append(text);
    return out;
}

} // namespace attached
