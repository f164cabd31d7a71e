#pragma once

// The temperature compensation tables as the setup wizard's table steps show and write them,
// apart from widgets and devices: which entries a step reads for the PV's application, the text of
// a cell, whether an edit changed a row, and the writes of the changed rows and of the one-entry
// tables of the fluids' SG.

#include "rules/CalibrationRules.h"

#include "RequestList.h"

#include <QString>

#include <optional>
#include <vector>

namespace levelwiz {

// The columns of a table list: the entry number, the temperature (°C) and the value (an SG, or the
// torque tube's coefficient).
enum TableColumn : int { ColumnEntry = 0, ColumnTemperature = 1, ColumnValue = 2 };

// The text of a cell: "%.1f" for a temperature, "%.3f" for a value, nothing for another column.
QString TableCellText(int column, float value);

// An in-place edit of a temperature or value cell: the text the cell shows now, and whether the
// row counts as changed (the number moved by more than 0.0001 from what the cell showed).
struct CellEdit {
    QString text;
    bool changed = false;
};
// Nothing when the typed text is not wholly a finite number, or the column is not editable: the
// cell then keeps its text and its row's mark.
std::optional<CellEdit> EditCell(int column, const QString& shown, const QString& typed);

// The PV's application as the record holds it (command 50).
int PvApplicationOf(const HartDevTable& record);
// The reads (command 142) of the entries, in order.
std::vector<levelcmd::Request> EntryReads(const std::vector<TableEntry>& entries);

// The lists of the fluids' SG tables that a PV application shows: the lower fluid's for any
// application but Density, the upper fluid's for Interface only.
bool ShowsLowerFluid(int application);
bool ShowsUpperFluid(int application);
// The entries read to fill them: the lower fluid's table, then the upper fluid's where shown.
std::vector<TableEntry> FluidTableReads(int application);

// The entries the no-compensation step reads: entry 0 of the lower fluid's table, for Interface
// also of the upper fluid's; nothing for Density or an application outside the list.
std::vector<TableEntry> FluidSgReads(int application);
// What the no-compensation step writes: each fluid's table becomes one entry at 0.0 °C with its SG,
// then the terminating entry (SG 0.0). The upper fluid's unless Level; nothing for Density or an
// application outside the list, and nothing when an SG is not a finite number.
std::optional<std::vector<levelcmd::Request>> FluidSgWrites(int application, float lowerSg, float upperSg);

// A row of a table list as its cells show it.
struct TableRow {
    QString temperature;
    QString value;
    bool changed = false;
};
// The writes (command 143) of the changed rows of table t, in row order; nothing when a changed
// row's cell is not a number, or there are more rows than the table has entries.
std::optional<std::vector<levelcmd::Request>> ChangedRowWrites(BYTE table, const std::vector<TableRow>& rows);

} // namespace levelwiz
