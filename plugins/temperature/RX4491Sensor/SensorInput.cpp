/*
 * Checks what was typed on the sensor page and turns a changed setting into the list of requests
 * for the device; nothing is sent from here. Readers return an empty optional for a text they
 * refuse, and the larger checks add the id of the message to show. A cold-junction value must pass
 * CheckColdJunction before SensorSettingRequests gets it.
 */
#include "SensorInput.h"

#include "TemperatureCommandIds.h"

#include "global/NumberCheck.h"
#include "global/TypedNumber.h"

namespace sensorpage {

namespace {

// Texts of section "TTSen".
constexpr int kTxtFixedOutOfBounds = 4747;
constexpr int kTxtOutOfWiderBounds = 4748;
constexpr int kTxtFixedOutOfZv718Range = 4745;
constexpr int kTxtOutOfZv718WiderRange = 4746;
constexpr float kWiderBy = 5.0f;

// The ZV718 family's fixed ranges: mode "Fixed Value", and every other mode.
constexpr ColdJunctionBounds kZv718Fixed{-40.0f, 85.0f};
constexpr ColdJunctionBounds kZv718Wider{-45.0f, 95.0f};

struct RealRange {
    float lowest;
    float highest;
    int textId;
};

constexpr RealRange Range(RealValue v)
{
    switch (v) {
    case RealValue::Ohm500:
        return {350.0f, 490.0f, 4702};
    case RealValue::Ohm2000:
        return {1200.0f, 1900.0f, 4743};
    case RealValue::Ohm4000:
        return {2500.0f, 3900.0f, 4703};
    case RealValue::Millivolt:
        break;
    }
    // Millivolt leaves the switch to reach this return, which gives the function a result on every
    // path.
    return {10.0f, 19.0f, 4704};
}


} // namespace

ColdJunctionCheck CheckColdJunction(Variant variant, int mode, const QString& text,
                                    const std::optional<ColdJunctionBounds>& deviceBounds)
{
    const bool fixedMode = mode == 2;
    ColdJunctionBounds bounds;
    ColdJunctionCheck check;
    if (variant == Variant::Zv718) {
        bounds = fixedMode ? kZv718Fixed : kZv718Wider;
        check.textId = fixedMode ? kTxtFixedOutOfZv718Range : kTxtOutOfZv718WiderRange;
    } else {
        // Bounds the device never gave are 0 to 0, as an unread record holds them.
        bounds = deviceBounds.value_or(ColdJunctionBounds{});
        // Only the upper bound moves: device bounds of -40 to 85 become -40 to 90 in the other
        // modes.
        if (!fixedMode)
            bounds.upper += kWiderBy;
        check.textId = fixedMode ? kTxtFixedOutOfBounds : kTxtOutOfWiderBounds;
    }
    check.lower = bounds.lower;
    check.upper = bounds.upper;
    // Follows the mode alone and is set even for an accepted value, so whether the check failed
    // must be read from value or textId.
    check.resetEdit = fixedMode;
    check.value = ReadTypedNumber<float>(text, {.lowest = bounds.lower, .highest = bounds.upper});
    if (check.value)
        check.textId = 0;
    return check;
}

// Puts the lower bound in place of each @ and the upper in place of each #, in one pass over the
// original text. "@ to #" with -40 and 85 gives "-40.000 to 85.000".
QString NameBounds(QString text, float lower, float upper)
{
    const QString low = QString::asprintf("%.03f", static_cast<double>(lower));
    const QString high = QString::asprintf("%.03f", static_cast<double>(upper));
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('@'))
            out += low;
        else if (c == QLatin1Char('#'))
            out += high;
        else
            out += c;
    }
    return out;
}

bool TextChanged(const QString& typed, const QString& shown)
{
    return typed.compare(shown, Qt::CaseInsensitive) != 0;
}

std::optional<float> ReadR0Factor(const QString& text)
{
    return ReadTypedNumber<float>(text, {.lowest = 0.9f, .highest = 1.1f});
}

// Stops at the first refused value, so the order of the list decides which message appears. If the
// 500 and 2000 ohm values are both bad, the dual-sensor family's first sensor reports the 2000 ohm
// one and the others report the 500 ohm one.
RealValuesCheck CheckRealValues(Variant variant, int sensor, const std::array<QString, kRealValueCount>& texts)
{
    using enum RealValue;
    static constexpr RealValue kDualFirstSensor[] = {Ohm2000, Ohm500, Ohm4000, Millivolt};
    static constexpr RealValue kOtherwise[] = {Ohm500, Ohm2000, Ohm4000, Millivolt};
    const bool dualFirst = variant == Variant::DualSensor && sensor == 0;
    std::array<float, kRealValueCount> read{};
    RealValuesCheck check;
    for (RealValue v : dualFirst ? kDualFirstSensor : kOtherwise) {
        const RealRange r = Range(v);
        // Results are stored by the enum's value, not by the order of checking, so both orders
        // fill the same places.
        const auto i = static_cast<std::size_t>(v);
        const std::optional<float> value = ReadTypedNumber<float>(texts[i], {.lowest = r.lowest, .highest = r.highest});
        if (!value) {
            check.refused = v;
            check.textId = r.textId;
            return check;
        }
        read[i] = *value;
    }
    check.values = tempcmd::RealValues{read[0], read[1], read[2], read[3]};
    return check;
}

std::optional<float> ReadLevelValue(const QString& text)
{
    const std::optional<float> value = ReadTypedNumber<float>(text);
    // A result of 0 counts only when the text really is a zero.
    if (!value || (*value == 0.0f && !IsZeroString(text)))
        return std::nullopt;
    return value;
}

// Returns nothing when the choice equals the device's setting. Otherwise the type request comes
// first, even if the type is unchanged: a thermocouple whose fixed value goes from 20 to 25 yields
// the type and the value, two requests.
std::vector<DeviceRequest> SensorSettingRequests(Variant variant, int sensor, const SensorSetting& device,
                                                 const SettingChoice& choice, float fixedValue)
{
    const bool changed = choice.type != device.type || choice.wires != device.wires || choice.mode != device.mode
        || fixedValue != device.coldJunction;
    if (!changed)
        return {};
    const tempcmd::Sensor s = tempcmd::SensorOfIndex(sensor);
    const bool thermocouple = IsThermocoupleType(variant, choice.type);
    std::vector<DeviceRequest> requests{
        {tempcmd::kWriteSensorType,
         tempcmd::SensorTypeRequest(s, static_cast<BYTE>(choice.type), static_cast<BYTE>(choice.wires))}};
    // For a dual-sensor resistance or millivolt type, a changed mode adds no request of its own.
    // The ZV718 family sends it for every type, but the fixed value goes out for thermocouples
    // only.
    const bool modeFollows = thermocouple || variant == Variant::Zv718;
    if (modeFollows && choice.mode != device.mode)
        requests.push_back({tempcmd::kWriteColdJunctionMode, tempcmd::ColdJunctionModeRequest(s, static_cast<BYTE>(choice.mode))});
    if (thermocouple && fixedValue != device.coldJunction) {
        // The value passed the reader, so it is finite and the request is built.
        if (const std::optional<QByteArray> value = tempcmd::ColdJunctionValueRequest(s, fixedValue))
            requests.push_back({tempcmd::kWriteColdJunctionValue, *value});
    }
    return requests;
}

} // namespace sensorpage
