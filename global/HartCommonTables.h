#pragma once

// Tables of the HART Common Tables: engineering units, device variable classifications and
// alarm selections. Codes are the standard's; the texts are this program's own and are shown
// unchanged (row order matters: the first matching row wins every lookup).

#include "global/CodeTable.h"
#include "global/NumStrPair.h"

// Engineering unit codes, grouped by quantity. Code 162 stands twice ("megacalorie", later
// "MCal"), so a look-up by code always gives "megacalorie".
extern const NumStrPair UnitCodeTable[168];
// Device variable classification codes 0 and 64 to 113.
extern const NumStrPair VarClassTable[51];
// VarClassTable without 91 to 95, 112 and 113, followed by 250 "Not Used".
extern const NumStrPair VarClassShortTable[45];
extern const NumStrPair AlarmSelectTable[7];

inline constexpr CodeTable UnitCodeTableView{UnitCodeTable};
inline constexpr CodeTable AlarmSelectTableView{AlarmSelectTable};
