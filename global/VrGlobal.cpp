/*
 * Converts a value by asking one group after another whether it knows the source code; an empty
 * optional passes the question on to the next group. Inside a group the value goes to a base unit
 * and from there to the target. The source code alone picks the group, so a target the group lacks
 * yields the base value and no error.
 */
#include "global/VrGlobal.h"

#include <optional>

namespace {


// Conversion factors as the level pages were calibrated against (0.11303 for lbf-in and
// 3.2808399 for the foot are deliberate).
struct Factor {
    BYTE code;
    double toBase;    // multiplies the value into the base unit
    double fromBase;  // multiplies the base value into this unit; 0 = no factor, base returned
};

// The base is code 45: its row has fromBase 0.0, so converting to it returns the plain base value.
constexpr Factor kLength[] = {
    {44, 0.3048, 3.2808399}, {45, 1.0, 0.0}, {47, 0.0254, 39.37007874},
    {48, 0.01, 100.0},       {49, 0.001, 1000.0},
};

constexpr Factor kDensity[] = {
    {90, 1000.0, 0.001}, {91, 1000.0, 0.001}, {92, 1.0, 0.0},
    {96, 1000.0, 0.001}, {97, 1.0, 0.0},      {98, 27679.90471020312, 3.612729200008368e-05},
};

constexpr Factor kMass[] = {
    {60, 0.001, 1000.0},
    {61, 1.0, 0.0},
    {62, 1000.0, 0.001},
    {63, 0.45359237, 2.2046226218487757},
    {64, 907.18474, 0.001102311310924388},
    {65, 1016.0469088, 0.000984206527611061},
    {125, 0.028349523125, 35.27396194958041},
};

// Volume targets divide by the factor that the source multiplies by.
struct VolumeFactor {
    BYTE code;
    double factor;
};

constexpr VolumeFactor kVolume[] = {
    {40, 0.003785411784004596}, {41, 0.001}, {42, 0.00454609}, {43, 1.0},
    {46, 0.15898729492819305},  {110, 0.0352704}, {111, 0.764554857984},
    {112, 0.028316846592},      {113, 1.6387064e-05}, {124, 0.1192404711961448},
    {166, 1.0},                 {167, 0.001}, {168, 0.028316846592},
    {170, 0.16368120554035878}, {171, 0.001}, {172, 1.0},
    {236, 0.1},                 {240, 1e-09}, {241, 1e-06},
};

template <std::size_t N>
const Factor* Find(const Factor (&rows)[N], BYTE code)
{
    for (const Factor& row : rows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

const VolumeFactor* FindVolume(BYTE code)
{
    for (const VolumeFactor& row : kVolume) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

bool IsTemperature(BYTE code)
{
    switch (code) {
    case 32: case 33: case 34: case 35: case 36: case 37: case 163:
        return true;
    default:
        return false;
    }
}

// An unknown source gives no result, an unknown target still gives one. 2 of code 44 to 47: 2 *
// 0.3048 = 0.6096, times 39.37007874 is about 24.
template <std::size_t N>
std::optional<double> ByFactors(const Factor (&rows)[N], BYTE source, double value, BYTE target)
{
    const Factor* from = Find(rows, source);
    if (!from)
        return std::nullopt;
    const double base = value * from->toBase;
    const Factor* to = Find(rows, target);
    return to && to->fromBase != 0.0 ? base * to->fromBase : base;
}

std::optional<double> Volume(BYTE source, double value, BYTE target)
{
    const VolumeFactor* from = FindVolume(source);
    if (!from)
        return std::nullopt;
    const double base = value * from->factor;
    const VolumeFactor* to = FindVolume(target);
    // 500 of code 41 to 40: 500 * 0.001 = 0.5, then 0.5 / 0.003785411784004596 is about 132.09.
    if (!to || to->factor == 1.0)
        return base;
    return base / to->factor;
}

// 212 from 33 to 35: (212 - 32) * 5 / 9 = 100, then 100 + 273.15 = 373.15. From 36 to 163 neither
// half changes the value.
std::optional<double> Temperature(BYTE source, double value, BYTE target)
{
    if (!IsTemperature(source))
        return std::nullopt;
    double celsius = value;  // 32, and 36, 37, 163 taken as degrees Celsius
    if (source == 33)
        celsius = (value - 32.0) * 5.0 / 9.0;
    else if (source == 34)
        celsius = (value - 32.0 - 459.67) * 5.0 / 9.0;
    else if (source == 35)
        celsius = value - 273.15;

    if (target == 33)
        return celsius * 9.0 / 5.0 + 32.0;
    if (target == 34)
        return celsius * 9.0 / 5.0 + 32.0 + 459.67;
    if (target == 35)
        return celsius + 273.15;
    return celsius;
}

std::optional<double> TorqueRate(BYTE source, double value, BYTE target)
{
    double base;
    if (source == 247)
        base = value * 0.11303;
    else if (source == 248)
        base = value;
    else if (source == 249)
        base = value * 1e-07;
    else
        return std::nullopt;
    if (target == 247)
        return base / 0.11303;
    if (target == 249)
        return base / 1e-07;
    return base;
}

} // namespace

// The groups share no code, so their order doesn't affect the result; a code added to two groups
// would be answered by the earlier one. 10 of code 44 to 41 crosses groups and gives 3.048.
double VrGlobal::DevUnitChange(BYTE sourceUnit, double value, BYTE targetUnit)
{
    // This also keeps the value exact: 44 to 44 through the factors would multiply it by about
    // 1.0000000015.
    if (sourceUnit == targetUnit)
        return value;
    if (auto r = ByFactors(kLength, sourceUnit, value, targetUnit))
        return *r;
    if (auto r = ByFactors(kDensity, sourceUnit, value, targetUnit))
        return *r;
    if (auto r = Temperature(sourceUnit, value, targetUnit))
        return *r;
    if (auto r = ByFactors(kMass, sourceUnit, value, targetUnit))
        return *r;
    if (auto r = Volume(sourceUnit, value, targetUnit))
        return *r;
    if (auto r = TorqueRate(sourceUnit, value, targetUnit))
        return *r;
    return value;
}
