/*
 * Derives the suggested weights and the rate from the displacer data, working in kilograms, metres
 * and cubic metres and converting back to the displacer's own weight unit for display.
 * TakeDisplacer comes first, as SuggestSecond and ComputeRate use the weight, volume and unit code
 * it stores. The caller sets AppIndex and the SG values before these calls, and the typed weights
 * and angles before ComputeRate.
 */
#include "rules/WeightCalData.h"

#include "rules/CalibrationRules.h"
#include "rules/Physics.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "global/TableAliases.h"
#include "global/VrGlobal.h"

#include <cmath>

namespace levelwiz {

namespace {

constexpr float kSecondWeightMargin = 0.001f; // kg

float Value(const HartDevTable& record, std::size_t n)
{
    // Floats take four bytes each, so item 3, the arm, starts 12 bytes into the table.
    return record.f32(MakerRecordOffset::FloatTable128 + 4 * n);
}

BYTE Unit(const HartDevTable& record, std::size_t n)
{
    return record.u8(MakerRecordOffset::ByteTable128 + n);
}

} // namespace

void WeightCalData::TakeDisplacer(const HartDevTable& record)
{
    UnitCode = Unit(record, 0);
    UnitName = CodeTable(WeightUnitTable).GetStrByCode(UnitCode);
    WeightKg = InKilograms(UnitCode, Value(record, 0));
    Volume = InCubicMetres(Unit(record, 1), Value(record, 1));
    Length = InMetres(Unit(record, 2), Value(record, 2));
    Arm = InMetres(Unit(record, 3), Value(record, 3));
    // Buoyancy takes the weight of the displaced fluid off the displacer; outside Density the
    // first point is the dry weight.
    const float apparent = AppIndex == AppDensity ? WeightKg - SgMin * kWater * Volume : WeightKg;
    Suggested1 = static_cast<float>(VrGlobal::DevUnitChange(kKilogram, apparent, UnitCode));
}

void WeightCalData::SuggestSecond()
{
    const float apparent = AppIndex == AppDensity ? (WeightKg - SgMax * kWater * Volume) + kSecondWeightMargin
                                                  : (WeightKg + kSecondWeightMargin) - DeltaSg * kWater * Volume;
    Suggested2 = static_cast<float>(VrGlobal::DevUnitChange(kKilogram, apparent, UnitCode));
}

void WeightCalData::ComputeRate()
{
    const float a1 = InKilograms(UnitCode, Actual1);
    const float a2 = InKilograms(UnitCode, Actual2);
    if (AppIndex == AppDensity) {
        // The weight lost in the fluid over the volume is the density: 2 kg weighing 1.2 kg with
        // 0.001 m³ gives 800 kg/m³.
        Equivalent2 = (WeightKg - a2) / Volume;
        Equivalent1 = (WeightKg - a1) / Volume;
    } else {
        Equivalent2 = Length * a2 / (DeltaSg * kWater * Volume);
        Equivalent1 = Length * a1 / (DeltaSg * kWater * Volume);
    }
    switch (AppIndex) {
    case AppLevel:
    case AppInterface:
        // Length and DeltaSg cancel out against the equivalents, leaving arm times g times the
        // weight difference per degree. The two angles must differ.
        Rate = std::fabs(DeltaSg * kWaterTimesG * Volume * Arm * (Equivalent2 - Equivalent1)
                         / ((Angle2 - Angle1) * Length));
        break;
    case AppDensity:
        Rate = std::fabs(Arm * kG * Volume * (Equivalent2 - Equivalent1) / (Angle2 - Angle1));
        break;
    default:
        break;
    }
    RateOk = RateAccepted(Rate) ? 1 : 0;
}

} // namespace levelwiz
