/*
 * Turns a code into its position in a list by a linear search. The class methods differ only in
 * the code array they hand to PositionOf, so a position is valid just for the list parallel to
 * that array.
 */
#include "global/UnitPositions.h"

#include "global/SensorOptionLists.h"
#include "global/UnitSubsets.h"

#include <cstddef>

namespace {

// N is deduced from the array, so the search follows its declared size without a separate count.
template <std::size_t N>
int PositionOf(const int (&codes)[N], int code)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (codes[i] == code)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Code 237 gives 14, the position of "MPa" in PressUnitStr.
int VrPressUnit::GetUnitMatrixIndexByCode(int code) { return PositionOf(PressUnitCode, code); }
int VrFlowUnit::GetUnitMatrixIndexByCode(int code) { return PositionOf(FlowUnitCode, code); }
int VrTemUnit::GetUnitMatrixIndexByCode(int code) { return PositionOf(TemUnitCode, code); }
int VrTemUnit::GetPvTypeMatrixIndexByCode(int code) { return PositionOf(PvTypeCode, code); }
int VrTemUnit::GetColdTemMatrixIndexByCode(int code) { return PositionOf(ColdTemCode, code); }
int HG::GetUnitMatrixIndexByCode(int code) { return PositionOf(LengthUnitCode, code); }
int CellSetupUnit::GetUnitMatrixIndexByCode(int code) { return PositionOf(CellSetupUnitCode, code); }

int Brenmar_Outout::Volume_GetUnitMatrixIndexByCode(int code)
{
    return PositionOf(OutVolumeUnitCode, code);
}

int Brenmar_Outout::Mass_GetUnitMatrixIndexByCode(int code)
{
    return PositionOf(OutMassUnitCode, code);
}

int Brenmar_Outout::StdVolume_GetUnitMatrixIndexByCode(int code)
{
    return PositionOf(OutStdVolumeUnitCode, code);
}

// For callers with a bare pointer; count must not exceed the rows really there. Null rows give -1.
int GetTableIndex(const NumStrPair* rows, int count, int code)
{
    if (!rows)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (rows[i].code == code)
            return i;
    }
    return -1;
}
