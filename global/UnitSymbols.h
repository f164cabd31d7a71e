#pragma once

// Unit symbols keyed by unit code and classification together: the codes 170 to 219 mean
// different units under different classifications. Callers walk the rows; the first row whose
// unit and classification both match gives the symbol.

#include "global/UnitClassStr.h"

// Classification-0 block (one row per unit code, 175 rows) followed by the classified rows
// (398 rows, grouped by classification).
extern const UnitClassStr UnitSymbolTable[573];
// Row 244/0 "%VOL", then the classified rows of UnitSymbolTable less 42 of them.
extern const UnitClassStr ClassUnitSymbolTable[357];
