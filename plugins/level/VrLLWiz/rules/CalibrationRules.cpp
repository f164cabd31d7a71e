/*
 * Turns the bytes of a device record into displacer geometry and fluid SGs, and those into a
 * torque-tube rate or a level offset. CalibrationSgReads names the table entries that must be in
 * the record first. InputsOf then decodes the record, converts the geometry to SI units and picks
 * each SG by temperature. Its results, with levels converted by LevelForRate, are what the rate
 * functions expect, and RateAccepted judges the rate they give. The functions keep no state
 * between calls, so a wrong unit or a stale record shows only in the result.
 */
#include "rules/CalibrationRules.h"
#include "rules/Physics.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "global/UnitSubsets.h"
#include "global/VrGlobal.h"

#include <algorithm>
#include <cmath>

namespace levelwiz {

namespace {

// Must equal kSgEntries times kEntryBytes (10 * 8), since the tables lie back to back in the
// record.
constexpr std::size_t kTableBytes = 80;
constexpr std::size_t kEntryBytes = 8;
constexpr float kEndSg = 1e-7f;
// Starting distance of the nearest-entry search. A distance that is NaN or not below this never
// wins, and entry 0 then stays the answer.
constexpr float kFarAway = 1.0e8f;
constexpr float kLowestRate = 0.1f;
constexpr float kHighestRate = 100.0f;

// Parameters 1 to 3 of command 128: volume, length, rod length.
constexpr std::size_t kVolume = 1;
constexpr std::size_t kLength = 2;
constexpr std::size_t kArm = 3;

float ParameterValue(const HartDevTable& record, std::size_t n)
{
    return record.f32(MakerRecordOffset::FloatTable128 + 4 * n);
}

BYTE ParameterUnit(const HartDevTable& record, std::size_t n)
{
    // Unit codes lie one byte apart and values four, so the same n gives a value and its own unit:
    // n = 2 reads byte +2 here and the float at +8 above.
    return record.u8(MakerRecordOffset::ByteTable128 + n);
}

float Converted(BYTE from, float value, BYTE to)
{
    return static_cast<float>(VrGlobal::DevUnitChange(from, value, to));
}

} // namespace

SgTable CompensationTableOf(const HartDevTable& record, int table)
{
    // A table number out of range gives all zeros, which CompensatedSg takes as a table that ends
    // at entry 0, so the SG comes out as 0.
    SgTable out{};
    if (table < 0 || table > 2)
        return out;
    // Entry 3 of table 1 starts at 80 + 24 = 104 bytes from the pair table, with its temperature
    // there and its SG at 108.
    const std::size_t base = MakerRecordOffset::PairTable142 + kTableBytes * static_cast<std::size_t>(table);
    for (std::size_t e = 0; e < out.size(); ++e) {
        out[e].temperature = record.f32(base + kEntryBytes * e);
        out[e].sg = record.f32(base + kEntryBytes * e + 4);
    }
    return out;
}

float GetCompensatedSg(const SgTable& table, int count, float temperature)
{
    // Even a count of 0 looks at entry 0, so the index below is valid for any count.
    const int n = std::clamp(count, 1, kSgEntries);
    float best = kFarAway;
    int nearest = 0;
    for (int i = 0; i < n; ++i) {
        const float distance = std::fabs(table[static_cast<std::size_t>(i)].temperature - temperature);
        // Must stay a strict comparison: with entries at 20 and 40 and a temperature of 30, both
        // lie 10 away and the earlier one is kept.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return table[static_cast<std::size_t>(nearest)].sg;
}

float CompensatedSg(const SgTable& table, int entriesRead, float temperature)
{
    // Entries past this number may hold old data in the record, so they are neither searched nor
    // taken for the end.
    const int read = std::clamp(entriesRead, 0, kSgEntries);
    int n = read;
    for (int i = 0; i < read; ++i) {
        if (std::fabs(table[static_cast<std::size_t>(i)].sg) < kEndSg) {
            // The end entry itself is left out: SGs of 1.0, 0.9 and 0.0 give n = 2, so the third
            // cannot win even if its temperature is the nearest.
            n = i;
            break;
        }
    }
    if (n <= 1)
        return table[0].sg;
    return GetCompensatedSg(table, n, temperature);
}

float TrimmedOffset(float measured, float pv, float oldOffset)
{
    // The PV already contains the old offset, so that is taken out first. With measured 1.50, pv
    // 1.40 and old offset 0.05, shown is 1.35 and the new offset 0.15.
    const float shown = pv - oldOffset;
    return measured - shown;
}

bool RateAccepted(float rate)
{
    // The rate functions divide by angles without checking for zero. The infinity or NaN that
    // results is refused here, so their rates need this check before use.
    return std::isfinite(rate) && rate >= kLowestRate && rate <= kHighestRate;
}

float InMetres(BYTE unit, float value)
{
    return Converted(unit, value, kMetre);
}

float InCubicMetres(BYTE unit, float value)
{
    return Converted(unit, value, kKgPerCubicMetre);
}

float InKilograms(BYTE unit, float value)
{
    return Converted(unit, value, kKilogram);
}

float LevelForRate(int application, BYTE pvUnit, float level)
{
    // For Density the "level" is itself a density, which is why the target unit depends on the
    // application.
    return Converted(pvUnit, level, application == AppDensity ? kKgPerCubicMetre : kMetre);
}

Displacer DisplacerOf(const HartDevTable& record)
{
    Displacer d;
    d.volume = InCubicMetres(ParameterUnit(record, kVolume), ParameterValue(record, kVolume));
    d.length = InMetres(ParameterUnit(record, kLength), ParameterValue(record, kLength));
    d.arm = InMetres(ParameterUnit(record, kArm), ParameterValue(record, kArm));
    return d;
}

CalibrationInputs InputsOf(const HartDevTable& record, int entriesRead)
{
    CalibrationInputs in;
    in.application = record.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
    in.pvUnit = record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
    in.displacer = DisplacerOf(record);
    const float temperature = record.f32(DevTableOffset::TvBlock + DevTableOffset::VarValue);
    // Both SGs are filled for every application. CalibrationSgReads leaves out the upper table for
    // Level, so upperSg may then be stale; the two-point and single-point rates set it to zero for
    // Level.
    in.lowerSg = CompensatedSg(CompensationTableOf(record, 1), entriesRead, temperature);
    in.upperSg = CompensatedSg(CompensationTableOf(record, 0), entriesRead, temperature);
    return in;
}

std::vector<TableEntry> CalibrationSgReads(int application, bool allEntries)
{
    constexpr BYTE kUpperFluid = 0;
    constexpr BYTE kLowerFluid = 1;
    // The caller has to pass a matching entriesRead to InputsOf: 1 when only entry 0 was read, or
    // the search would include entries that were not.
    const int entries = allEntries ? kSgEntries : 1;
    std::vector<BYTE> tables;
    switch (application) {
    case AppLevel:
        tables = {kLowerFluid};
        break;
    case AppInterface:
    case AppDensity:
        tables = {kLowerFluid, kUpperFluid};
        break;
    default:
        break;
    }
    std::vector<TableEntry> out;
    for (BYTE table : tables)
        for (int e = 0; e < entries; ++e)
            out.push_back({table, static_cast<BYTE>(e)});
    return out;
}

bool RtdInstalled(const HartDevTable& record)
{
    return record.u8(MakerRecordOffset::ByteTable132 + 11) != 0;
}

std::optional<float> TwoPointRate(int application, float lowerSg, float upperSg, const Displacer& d, float level1,
                                  float level2, float angle1, float angle2)
{
    switch (application) {
    case AppLevel:
        // Level is Interface with a weightless upper fluid. The parameter is a copy, so the
        // caller's value stays.
        upperSg = 0.0f;
        [[fallthrough]];
    case AppInterface: {
        // The level change over the displacer's length is the share of its volume that changes
        // fluid. With SGs 1.0 and 0, volume 0.001, arm 0.2, length 1 and a level change of 0.5,
        // the torque is 0.981; over 2 degrees the rate is 0.4905. Regrouping the factors can
        // change the last digits in single precision.
        const float torque = (lowerSg - upperSg) * kWaterTimesG * d.volume * d.arm * (level2 - level1);
        // The magnitude makes the order of the two points and the sign of the angles irrelevant.
        return std::fabs(torque / ((angle2 - angle1) * d.length));
    }
    case AppDensity: {
        // Here the levels are densities acting on the whole volume, so the length plays no part.
        // From 800 to 1000 kg/m³ with volume 0.001 and arm 0.2 the torque is 0.3924, and over 2
        // degrees the rate is 0.1962.
        const float torque = d.arm * kG * d.volume * (level2 - level1);
        return std::fabs(torque / (angle2 - angle1));
    }
    default:
        return std::nullopt;
    }
}

std::optional<float> SinglePointRate(int application, float lowerSg, float upperSg, const Displacer& d, float level,
                                     float angle)
{
    switch (application) {
    case AppLevel:
        upperSg = 0.0f;
        [[fallthrough]];
    case AppInterface: {
        // The lower fluid covers the displacer up to level and the upper fluid the rest. Length 1,
        // level 0.25 and SGs 1.0 below and 0.8 above give 600 + 250 = 850. The level must be in
        // metres, from the displacer's lower end.
        const float fluids = (d.length - level) * (upperSg * kWater) + (lowerSg * kWater) * level;
        const float torque = fluids * (d.volume * d.arm * kG);
        return std::fabs(torque / (angle * d.length));
    }
    case AppDensity:
        // Same as the two-point formula with the first point at density 0 and angle 0.
        return std::fabs(level * d.arm * kG * d.volume / angle);
    default:
        return std::nullopt;
    }
}

float WetDryRate(float lowerSg, float upperSg, const Displacer& d, float deflection)
{
    // With the whole length submerged the upper fluid's share is zero, so a finite upperSg does
    // not affect the rate. The length then cancels out too, but a length of 0 gives 0/0 and so
    // NaN.
    const float submerged = d.length;
    const float fluids = (d.length - submerged) * (upperSg * kWater) + (lowerSg * kWater) * submerged;
    const float torque = fluids * (d.volume * d.arm * kG);
    return std::fabs(torque / (d.length * deflection));
}

QString PvUnitName(int application, BYTE unit)
{
    switch (application) {
    case AppLevel:
    case AppInterface:
        return LengthUnitTableView.GetStrByCode(unit);
    case AppDensity:
        return DensityUnitShortTableView.GetStrByCode(unit);
    default:
        return QString();
    }
}

QString LengthOrDensityName(BYTE unit)
{
    // A code found in both lists is named as a length, because the density list is asked only
    // after an empty answer.
    const QString length = LengthUnitTableView.GetStrByCode(unit);
    return length.isEmpty() ? DensityUnitShortTableView.GetStrByCode(unit) : length;
}

} // namespace levelwiz
