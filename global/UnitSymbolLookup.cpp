/*
 * Tries three tables in turn and returns the first match, so the table order decides which text
 * wins when a unit has rows in several.
 */
#include "global/UnitSymbolLookup.h"

#include "global/HartCommonTables.h"
#include "global/UnitSymbols.h"

#include <iterator>

namespace {

template <std::size_t N>
const char* FindSymbol(const UnitClassStr (&rows)[N], int unit, int classification)
{
    for (const UnitClassStr& row : rows) {
        if (row.unit == unit && row.classification == classification)
            return row.str;
    }
    return nullptr;
}

} // namespace

const char* GetUnitStrByCode(const Variable& variable, int /*unused*/)
{
    const int unit = variable.unit;
    const int classification = variable.classification;
    if (const char* symbol = FindSymbol(ClassUnitSymbolTable, unit, classification))
        return symbol;
    if (const char* symbol = FindSymbol(UnitSymbolTable, unit, classification))
        return symbol;
    // Classification plays no part here, so a listed unit under an unlisted classification still
    // gets a text.
    for (const NumStrPair& row : UnitCodeTable) {
        if (row.code == unit)
            return row.str;
    }
    return "Unknown";
}
