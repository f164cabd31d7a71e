#pragma once

#include <cstdint>

// One row of the unit-symbol tables: the symbol of a HART engineering unit code under a device
// variable classification (0 = any classification). Searched by unit and classification together.
struct UnitClassStr
{
    int32_t unit;
    int32_t classification;
    const char* str = "";  // UTF-8, never null
};
