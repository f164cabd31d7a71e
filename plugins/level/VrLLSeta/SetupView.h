#pragma once

// What the level setup page shows of a device record, and which code table stands behind each of
// its lists: pure functions, so the page, its Apply and the tests read the same fields the same way.

#include "RequestList.h"

#include "fieldlink/HartDevTable.h"
#include "global/CodeTable.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace llsetup {

// The ten typed values, in the order of their change flags 1 to 10.
enum TextField {
    FieldLength,
    FieldWeight,
    FieldVolume,
    FieldTorqueRate,
    FieldLevelOffset,
    FieldProcessOffset,
    FieldElectronicsOffset,
    FieldRodLength,
    FieldInputFilter,
    FieldTrendInterval,
    TextFieldCount
};

// The ten lists, in the order of their change flags 11 to 20.
enum ListField {
    ListMaterial,
    ListTorqueRateUnit,
    ListLevelUnit,
    ListTemperatureUnit,
    ListMounting,
    ListLengthUnit,
    ListWeightUnit,
    ListVolumeUnit,
    ListTrendVariable,
    ListPvIs,
    ListFieldCount
};

inline constexpr int kTextEdits[TextFieldCount] = {43251, 43256, 43253, 43248, 2014, 43266, 1001, 43255, 43264, 43269};
inline constexpr int kLists[ListFieldCount] = {43249, 43250, 43262, 43263, 43257, 43258, 43259, 43260, 43268, 43261};

struct SetupView {
    std::array<QString, TextFieldCount> texts; // "%f" of the record's floats
    std::array<int, ListFieldCount> codes{};   // the record's codes
    QString lengthUnit;      // labels 1003 and 1006
    QString weightUnit;      // label 1004
    QString volumeUnit;      // label 1005
    QString temperatureUnit; // labels 1007 and 1008
    QString levelUnit;       // label 1009; empty for a PV assignment other than 0, 1 and 2
};

SetupView MakeSetupView(const HartDevTable& record);

// The 19 requests of the read, in order: 128 with parameters 0, 1, 2, 3, 4, 6, 7, 8; 130 with
// settings 1 and 9; 132 with codes 0, 1, 2, 3, 4, 10, 12; 50; 3.
std::vector<levelcmd::Request> SetupReadRequests();

// The table of the level-unit list for a "PV is" code: lengths for Level and Interface, densities
// for Density; none for any other code.
std::optional<CodeTable> LevelUnitTable(int pvIs);

// The table behind a list. The level-unit list's depends on the "PV is" code; none without one.
std::optional<CodeTable> ListTable(ListField list, int pvIs);

// The first text id of section "global" for the lists whose texts come from there; 0 for the others.
int FirstGlobalTextId(ListField list);

// The row of the list that shows the code: -1 when the table does not hold it (no selection).
int RowOfCode(ListField list, int code, int pvIs);

} // namespace llsetup
