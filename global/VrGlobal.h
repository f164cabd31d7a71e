#pragma once

#include "platform/WinTypes.h"

class VrGlobal
{
public:
    // The value in source unit expressed in target unit (HART unit codes). The source code picks
    // a group (length, density, temperature, mass, volume, torque rate) and the value goes through
    // the group's base unit. A source in no group, or equal codes, returns the value unchanged; a
    // target outside the source's group returns the base-unit value. Millivolts, ohms and
    // kilo-ohms count as degrees Celsius.
    static double DevUnitChange(BYTE sourceUnit, double value, BYTE targetUnit);
};
