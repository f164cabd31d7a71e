/*
 * Chooses parallel tables of unit codes and texts by device type, then searches or indexes them. A
 * position has meaning only together with the device type it was found for. The bounds checks let
 * a failed search's -1 pass into the other look-ups, which answer with an empty text or INT_MIN.
 */
#include "global/VrUnit.h"

#include "global/UnitPositions.h"
#include "global/UnitSubsets.h"

#include <climits>
#include <iterator>

namespace {

struct UnitList {
    const int* codes;
    const char* const* texts;
    int size;
};

// Both arrays must share the length N to compile, so one size bounds both. The list only points at
// them, so they must outlive it.
template <std::size_t N>
constexpr UnitList MakeList(const int (&codes)[N], const char* const (&texts)[N])
{
    return {codes, texts, static_cast<int>(N)};
}

UnitList ListFor(WORD devType)
{
    switch (devType) {
    case 0x24A7:
    case 0xE0D0:
    case 0xE3D0:
    case 0xE40A:
    case 0xE4A6:
    case 0xE4A7:
        return MakeList(TemUnitCode, TemUnitStr);
    case 0xE0B3:
    case 0xE0D3:
        return MakeList(LengthUnitCode, LengthUnitStr);
    case 0xE0D1:
        return MakeList(FlowUnitCode, FlowUnitStr);
    default:
        return MakeList(PressUnitCode, PressUnitStr);
    }
}

} // namespace

int VrUnit::GetUnitMatrixIndexByCode(int unitCode, WORD devType)
{
    if (devType == 0xE0D1)
        return VrFlowUnit::GetUnitMatrixIndexByCode(unitCode);
    const UnitList list = ListFor(devType);
    for (int i = 0; i < list.size; ++i) {
        if (list.codes[i] == unitCode)
            return i;
    }
    return -1;
}

QString VrUnit::GetUnitName(int position, WORD devType)
{
    const UnitList list = ListFor(devType);
    if (position < 0 || position >= list.size)
        return {};
    return QString::fromUtf8(list.texts[position]);
}

int VrUnit::GetUnitCode(int position, WORD devType)
{
    const UnitList list = ListFor(devType);
    if (position < 0 || position >= list.size)
        return INT_MIN;
    return list.codes[position];
}
