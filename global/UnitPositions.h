#pragma once

// Positions of unit codes (and a few option codes) in the code arrays parallel to the unit lists
// that pages offer: element i of a code array is the code of text i of its list. Every look-up
// returns the first position holding the code, or -1.

#include "global/NumStrPair.h"

class VrPressUnit
{
public:
    static int GetUnitMatrixIndexByCode(int code);  // PressUnitCode
};

class VrFlowUnit
{
public:
    static int GetUnitMatrixIndexByCode(int code);  // FlowUnitCode
};

class VrTemUnit
{
public:
    static int GetUnitMatrixIndexByCode(int code);     // TemUnitCode
    static int GetPvTypeMatrixIndexByCode(int code);   // PvTypeCode
    static int GetColdTemMatrixIndexByCode(int code);  // ColdTemCode: code 1 is row 0
};

class HG
{
public:
    static int GetUnitMatrixIndexByCode(int code);  // LengthUnitCode
};

class CellSetupUnit
{
public:
    static int GetUnitMatrixIndexByCode(int code);  // CellSetupUnitCode
};

// The flow meter's three output unit lists.
class Brenmar_Outout
{
public:
    static int Volume_GetUnitMatrixIndexByCode(int code);     // OutVolumeUnitCode
    static int Mass_GetUnitMatrixIndexByCode(int code);       // OutMassUnitCode
    static int StdVolume_GetUnitMatrixIndexByCode(int code);  // OutStdVolumeUnitCode
};

// Index of the first of `count` rows whose code equals `code`; -1 when none or count <= 0.
int GetTableIndex(const NumStrPair* rows, int count, int code);
