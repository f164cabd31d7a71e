/*
 * Sorts sensor type codes into resistance, millivolt and thermocouple for two families that number
 * them differently: code 10 is a thermocouple for the dual-sensor family but a resistance sensor
 * for the ZV718. The lists and the boundaries in Ranges are separate data and must change
 * together.
 */
#include "SensorFamily.h"

#include "global/TableAliases.h"
#include "global/TableChecks.h"

namespace sensorpage {

namespace {

// The dual-sensor transmitters' own list: 1-8 resistance sensors, 9 the millivolt input, 10-17
// thermocouples.
constexpr NumStrPair kDualSensorTypes[] = {
    {1, "0_500R"}, {2, "0_4000R"}, {3, "CU50"},  {4, "CU100"}, {5, "PT100"}, {6, "PT200"},
    {7, "PT500"},  {8, "PT1000"},  {9, "100MV"}, {10, "B_TC"}, {11, "E_TC"}, {12, "J_TC"},
    {13, "K_TC"},  {14, "N_TC"},   {15, "R_TC"}, {16, "S_TC"}, {17, "T_TC"},
};
static_assert(AllRowsWritten(kDualSensorTypes));

struct TypeRanges {
    int lastResistance;
    int millivolt;
    int lastThermocouple;
};

constexpr TypeRanges Ranges(Variant variant)
{
    return variant == Variant::DualSensor ? TypeRanges{8, 9, 17} : TypeRanges{12, 13, 22};
}

} // namespace

CodeTable SensorTypeList(Variant variant)
{
    return variant == Variant::DualSensor ? CodeTable(kDualSensorTypes) : CodeTable(SensorTypeTable22);
}

// The lower limit keeps code 0 out, so "no sensor" belongs to none of the three kinds.
bool IsResistanceType(Variant variant, int type)
{
    return type >= 1 && type <= Ranges(variant).lastResistance;
}

bool IsMillivoltType(Variant variant, int type)
{
    return type == Ranges(variant).millivolt;
}

bool IsThermocoupleType(Variant variant, int type)
{
    const TypeRanges r = Ranges(variant);
    return type > r.millivolt && type <= r.lastThermocouple;
}

} // namespace sensorpage
