#pragma once

// The unit symbol shown next to a device variable's value.

#include "platform/WinTypes.h"

// The head of a device-variable block of the device record: classification code, then unit code.
struct Variable
{
    BYTE classification = 0;
    BYTE unit = 0;

    // Reads the head of a block laid out as in the device record.
    static Variable FromBlock(const BYTE* block) { return {block[0], block[1]}; }
};

// Symbol of the variable's unit under its classification: ClassUnitSymbolTable first, then
// UnitSymbolTable (both by unit and classification), then UnitCodeTable by unit alone, else
// "Unknown". The UTF-8 text is the table's own and lives as long as the library; the int
// argument is not read.
const char* GetUnitStrByCode(const Variable& variable, int unused);
