/*
 * Guards the table aliases against being bound to the wrong table. Aliases that convert to
 * CodeTable are checked in one loop, by position or by code depending on how many rows the case
 * lists, and the plain text arrays of the temperature pages are checked by size and by sample
 * entries.
 */
#include "global/TableAliases.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
    int code;
    const char* text;
};

// Each alias must name the very table its callers describe, rows as they list them.
struct AliasCase {
    const char* name;
    // The alias is converted to a CodeTable when the case is built, which gives tables of
    // different lengths one common type.
    CodeTable table;
    std::vector<Row> rows;
};

TEST(TableAliases, AliasedTablesHoldTheRowsTheirCallersList)
{
    // The two sensor tables share texts under different codes, "100MV" being 7 in one and 13 in
    // the other, so swapping the two aliases fails.
    const AliasCase cases[] = {
        {"WiringTable", WiringTable, {{2, "Two Wires"}, {3, "Three Wires"}, {4, "Four Wires"}}},
        {"ChannelStateTable", ChannelStateTable,
         {{0, "Enable"}, {8, "Disable"}, {9, "Open"}, {10, "Short Circuit"}, {14, "Under Range"}, {15, "Over Range"}}},
        {"WeightUnitTable", WeightUnitTable, {{60, "g"}, {61, "kg"}, {63, "lb"}, {125, "oz"}}},
        {"TemperatureUnitTable", TemperatureUnitTable, {{32, "\u00B0C"}, {33, "\u00B0F"}}},
        {"MountingSideTable", MountingSideTable, {{0, "Left"}, {1, "Right"}}},
        {"PvIsTable", PvIsTable, {{0, "Level"}, {1, "Interface"}, {2, "Density"}}},
        {"TrendVariableTable", TrendVariableTable, {{0, "off"}, {1, "PV"}, {2, "Process Temp."}, {3, "Elec Temp."}}},
        {"AlarmSelectionTable", AlarmSelectionTable,
         {{0, "high"}, {1, "low"}, {239, "hold_last_output_value"}, {250, "not_used"}, {251, "none"}, {252, "unknown"}, {253, "special"}}},
        {"VolumeFlowUnitTable", VolumeFlowUnitTable, {{19, "m\u00B3/h"}, {131, "m\u00B3/min"}, {138, "L/h"}, {17, "L/min"}}},
        {"StdVolumeFlowUnitTable", StdVolumeFlowUnitTable, {{121, "Nm\u00B3/h"}, {182, "Nm\u00B3/min"}, {122, "NL/h"}, {175, "NL/min"}}},
        {"SensorTypeTable16", SensorTypeTable16, {{1, "0_500R"}, {7, "100MV"}, {16, "PT200"}}},
        {"SensorTypeTable22", SensorTypeTable22, {{1, "0_500R"}, {13, "100MV"}, {22, "L_TC"}}},
    };
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that lists as many rows as the table holds is compared by position, which also
        // fixes the order. With fewer rows, such as 3 of the 16 sensor types, the rows are samples
        // and are looked up by code, so their positions go unchecked.
        if (c.rows.size() == static_cast<std::size_t>(c.table.count)) {
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                EXPECT_EQ(c.table.GetCode(static_cast<int>(i)), c.rows[i].code);
                EXPECT_EQ(c.table.GetStr(static_cast<int>(i)), QString::fromUtf8(c.rows[i].text));
            }
        } else {
            for (const Row& row : c.rows)
                EXPECT_EQ(c.table.GetStrByCode(row.code), QString::fromUtf8(row.text));
        }
    }
    // The sensor cases list samples, so the sizes are pinned here.
    EXPECT_EQ(CodeTable(SensorTypeTable16).count, 16);
    EXPECT_EQ(CodeTable(SensorTypeTable22).count, 22);
}

TEST(TableAliases, TextListsOfTheTemperaturePages)
{
    // The sizes are asserted first, so a shorter array ends the test before index 10 is read.
    ASSERT_EQ(std::size(TempModuleUnitTable), 11u);
    ASSERT_EQ(std::size(TempModuleUnitShortTable), 6u);
    EXPECT_STREQ(TempModuleUnitTable[5], "Ohm");
    EXPECT_STREQ(TempModuleUnitTable[10], "mm");
    EXPECT_STREQ(TempModuleUnitShortTable[3], "K");
    ASSERT_EQ(std::size(PvTypeTable), 7u);
    EXPECT_STREQ(PvTypeTable[3], "SENSOR_2- SENSOR_1");
    ASSERT_EQ(std::size(EnableDisableTable), 2u);
    EXPECT_STREQ(EnableDisableTable[0], "Enable");
    EXPECT_STREQ(EnableDisableTable[1], "Disable");
}

}  // namespace
