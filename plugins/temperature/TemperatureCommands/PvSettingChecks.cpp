/*
 * Decides what a settings page may write, and which units and device variables it can offer,
 * before any request is built. CheckPvApply compares the shown settings with the typed ones and
 * stops at the first reason against writing, while the range and alarm checks judge single values.
 * Nothing here keeps state between calls, so the functions can be used in any order.
 */
#include "PvSettingChecks.h"

#include "global/TypedNumber.h"
#include "global/UnitSubsets.h"

#include <cmath>

namespace tempcmd {

namespace {

// A share of the span, not an absolute distance: on a range of 0 to 200 a value may lie 2 away
// from the end.
constexpr double kMostBias = 0.01;
constexpr int kSensor1 = 0;
constexpr int kSensor2 = 1;
constexpr int kTerminalTemperature = 2;
constexpr int kAverage = 3;
constexpr int kDifference = 4;

} // namespace

int PvUnitCount(const HartDevTable& record)
{
    const bool sixUnits = record.u8(DevTableOffset::LongAddress) == 0xE4
        && record.u8(DevTableOffset::LongAddress + 1) == 0xA7;
    return sixUnits ? kTemperatureModuleUnits : kAllPvUnits;
}

QString PvUnitName(int code)
{
    // The index found in kPvUnitCodes also picks the name from TemUnitStr, so both tables must
    // keep the same order.
    for (int i = 0; i < kAllPvUnits; ++i)
        if (kPvUnitCodes[i] == code)
            return QString::fromUtf8(TemUnitStr[i]);
    return QStringLiteral("unknown");
}

int PvUnitCodeAt(int position, int count)
{
    // The second upper bound keeps a count larger than the table from reading past its end.
    return position >= 0 && position < count && position < kAllPvUnits ? kPvUnitCodes[position] : -1;
}

bool IsRestrictedPvType(WORD typeCode)
{
    return typeCode == 0xE3D0 || typeCode == 0xE40A || typeCode == 0xE4A6;
}

std::optional<float> ReadDamping(const QString& text)
{
    return ReadTypedNumber<float>(text, {.lowest = 0.0f, .highest = kMostDamping});
}

PvApplyCheck CheckPvApply(const PvSettings& shown, const PvSettings& typed)
{
    PvApplyCheck check;
    PvChanges& c = check.changes;
    // A text comparison, so "1.0" against a shown "1" counts as a change and is written.
    c.damping = typed.damping != shown.damping;
    // On this return the range, unit and PV type flags are still false because they have not been
    // compared yet; only a Write verdict comes with a complete set.
    if (c.damping && !ReadDamping(typed.damping)) {
        check.verdict = PvApplyVerdict::BadDamping;
        return check;
    }
    c.upper = typed.upper != shown.upper;
    c.lower = typed.lower != shown.lower;
    c.unit = typed.unitCode >= 0 && typed.unitCode != shown.unitCode;
    if (c.unit && c.Range()) {
        check.verdict = PvApplyVerdict::UnitAndRange;
        return check;
    }
    c.pvType = typed.pvType >= 0 && typed.pvType != shown.pvType;
    const bool any = c.damping || c.Range() || c.unit || c.pvType;
    check.verdict = any ? PvApplyVerdict::Write : PvApplyVerdict::NoChanges;
    return check;
}

RangeEndBias CheckRangeEndBias(int point, float value, float lower, float upper)
{
    // Widening before the subtraction keeps two very large floats from overflowing, and fabs lets
    // an inverted range such as 100 to 0 count as a span of 100.
    const double span = std::fabs(static_cast<double>(upper) - lower);
    // Written as a negation so that a NaN span is refused too; span <= 0.0 would let it through.
    if (!(span > 0.0) || !std::isfinite(span) || !std::isfinite(value))
        return RangeEndBias::NoSpan;
    const double end = point == 1 ? lower : upper;
    // With a range of 0 to 100 and point 2, 99.5 gives 0.005 and passes, while 98 gives 0.02 and
    // UpTooBig. The verdict names the end concerned, not the direction of the error.
    if (std::fabs(value - end) / span <= kMostBias)
        return RangeEndBias::Ok;
    return point == 1 ? RangeEndBias::LowTooBig : RangeEndBias::UpTooBig;
}

std::optional<float> ReadHighAlarmCurrent(const QString& text)
{
    return ReadTypedNumber<float>(text, {.lowest = 21.75f, .highest = 23.0f});
}

std::optional<float> ReadLowAlarmCurrent(const QString& text)
{
    return ReadTypedNumber<float>(text, {.lowest = 3.5f, .highest = 3.75f});
}

QString DeviceVariableName(int code)
{
    static const char* const names[] = {"SENSOR_1", "SENSOR_2", "TEMPERATURE", "AVERAGE", "Difference"};
    return code >= 0 && code < 5 ? QString::fromLatin1(names[code]) : QString();
}

std::vector<int> PvDeviceVariables(bool secondSensor, int unitCode)
{
    const bool temperature = unitCode >= 32 && unitCode <= 35;
    // A position in the result is not a code: with a second sensor and unit 36 the list is 0, 1,
    // 3, 4, so position 2 means code 3.
    std::vector<int> codes{kSensor1};
    if (secondSensor)
        codes.push_back(kSensor2);
    if (temperature)
        codes.push_back(kTerminalTemperature);
    if (secondSensor) {
        codes.push_back(kAverage);
        codes.push_back(kDifference);
    }
    return codes;
}

std::vector<int> OtherDeviceVariables(bool secondSensor)
{
    if (secondSensor)
        return {kSensor1, kSensor2, kTerminalTemperature, kAverage, kDifference};
    return {kSensor1, kTerminalTemperature};
}

} // namespace tempcmd
