#pragma once

// Compile-time guards for the table definitions. A table is defined with the row count its
// header declares; a row left out would silently be value-initialised ({0, ""}), so every table
// asserts that no such filler row exists.

#include "global/NumStrPair.h"
#include "global/UnitClassStr.h"

#include <cstddef>

template <std::size_t N>
constexpr bool AllRowsWritten(const NumStrPair (&rows)[N])
{
    for (const NumStrPair& row : rows) {
        if (row.str == nullptr || (row.code == 0 && row.str[0] == '\0'))
            return false;
    }
    return true;
}

template <std::size_t N>
constexpr bool AllRowsWritten(const UnitClassStr (&rows)[N])
{
    for (const UnitClassStr& row : rows) {
        if (row.str == nullptr || (row.unit == 0 && row.classification == 0 && row.str[0] == '\0'))
            return false;
    }
    return true;
}

template <std::size_t N>
constexpr bool AllTextsWritten(const char* const (&texts)[N])
{
    for (const char* text : texts) {
        if (text == nullptr)
            return false;
    }
    return true;
}
