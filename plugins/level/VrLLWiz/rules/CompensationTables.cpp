/*
 * Chooses which compensation table entries to read and turns edited rows or plain SGs into write
 * requests. FluidTableReads and FluidSgReads pick entries for an application, and EntryReads makes
 * requests of them. On the way back EditCell rounds a typed number and tells whether it moved, and
 * ChangedRowWrites parses the text of the marked rows again. The write builders give either a
 * complete list or nothing, so a bad number never leaves half a table to send; an empty list means
 * there is nothing to write.
 */
#include "rules/CompensationTables.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "global/TypedNumber.h"

#include <cmath>

namespace levelwiz {

namespace {

constexpr BYTE kUpperFluidTable = 0;
constexpr BYTE kLowerFluidTable = 1;
// Closer numbers are one number: what a cell shows is rounded anyway.
constexpr float kSameNumber = 0.0001f;

// Appends to the list, so the order of the calls is the order in which the tables are read.
void AddTable(std::vector<TableEntry>& out, BYTE table)
{
    for (int e = 0; e < kSgEntries; ++e)
        out.push_back({table, static_cast<BYTE>(e)});
}

// Entry 0 of the table with the SG at 0.0 °C, then the terminating entry.
bool AddOneEntryTable(std::vector<levelcmd::Request>& out, BYTE table, float sg)
{
    const auto t = static_cast<levelcmd::CompensationTable>(table);
    const std::optional<QByteArray> entry = levelcmd::CompensationEntryRequest(t, 0, 0.0f, sg);
    // The SG of 0.0 lies below the limit at which CompensatedSg ends a table, so whatever entries
    // 2 to 9 still hold is ignored.
    const std::optional<QByteArray> end = levelcmd::CompensationEntryRequest(t, 1, 0.0f, 0.0f);
    // Both requests are built before either is added, so a failure leaves out as it was.
    if (!entry || !end)
        return false;
    out.push_back({levelcmd::kWriteCompensationEntry, *entry});
    out.push_back({levelcmd::kWriteCompensationEntry, *end});
    return true;
}

} // namespace

QString TableCellText(int column, float value)
{
    switch (column) {
    case ColumnTemperature:
        return QString::asprintf("%.1f", static_cast<double>(value));
    case ColumnValue:
        return QString::asprintf("%.3f", static_cast<double>(value));
    default:
        return QString();
    }
}

std::optional<CellEdit> EditCell(int column, const QString& shown, const QString& typed)
{
    if (column != ColumnTemperature && column != ColumnValue)
        return std::nullopt;
    const std::optional<float> now = ReadTypedNumber<float>(typed);
    if (!now)
        return std::nullopt;
    // A shown text that is no number cannot be compared, so any valid input then counts as a
    // change.
    const std::optional<float> before = ReadTypedNumber<float>(shown);
    // Compares with the rounded text on screen, not with the device's value: 0.85 typed over
    // "0.850" is no change, 0.86 is one.
    const bool changed = !before || std::fabs(*before - *now) > kSameNumber;
    // The text comes back in the cell's own format, so a temperature typed as 20.26 becomes
    // "20.3".
    return CellEdit{TableCellText(column, *now), changed};
}

int PvApplicationOf(const HartDevTable& record)
{
    return record.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
}

std::vector<levelcmd::Request> EntryReads(const std::vector<TableEntry>& entries)
{
    std::vector<levelcmd::Request> out;
    for (const TableEntry& e : entries)
        out.push_back({levelcmd::kReadCompensationEntry,
                       levelcmd::ReadCompensationEntryRequest(static_cast<levelcmd::CompensationTable>(e.table), e.entry)});
    return out;
}

bool ShowsLowerFluid(int application)
{
    // An unknown application still shows the lower fluid's table, whereas FluidSgReads and
    // FluidSgWrites give nothing for it.
    return application != AppDensity;
}

bool ShowsUpperFluid(int application)
{
    return application == AppInterface;
}

std::vector<TableEntry> FluidTableReads(int application)
{
    std::vector<TableEntry> out;
    if (ShowsLowerFluid(application))
        AddTable(out, kLowerFluidTable);
    if (ShowsUpperFluid(application))
        AddTable(out, kUpperFluidTable);
    return out;
}

std::vector<TableEntry> FluidSgReads(int application)
{
    switch (application) {
    case AppLevel:
        return {{kLowerFluidTable, 0}};
    case AppInterface:
        return {{kLowerFluidTable, 0}, {kUpperFluidTable, 0}};
    default:
        return {};
    }
}

std::optional<std::vector<levelcmd::Request>> FluidSgWrites(int application, float lowerSg, float upperSg)
{
    std::vector<levelcmd::Request> out;
    // This is an empty list, not a missing one: the caller can tell "nothing to write" from a
    // number that could not be sent.
    if (application != AppLevel && application != AppInterface)
        return out;
    if (!AddOneEntryTable(out, kLowerFluidTable, lowerSg))
        return std::nullopt;
    // The upper SG is looked at for Interface only, so for Level it may hold anything. A failure
    // here also drops the lower fluid's requests.
    if (application == AppInterface && !AddOneEntryTable(out, kUpperFluidTable, upperSg))
        return std::nullopt;
    return out;
}

std::optional<std::vector<levelcmd::Request>> ChangedRowWrites(BYTE table, const std::vector<TableRow>& rows)
{
    // The row index is sent as the entry number, so the rows must be in table order and start at
    // entry 0.
    if (rows.size() > static_cast<std::size_t>(kSgEntries))
        return std::nullopt;
    std::vector<levelcmd::Request> out;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Skipped before its cells are parsed, so an unchanged row with unreadable text does not
        // block the others.
        if (!rows[row].changed)
            continue;
        const std::optional<float> temperature = ReadTypedNumber<float>(rows[row].temperature);
        const std::optional<float> value = ReadTypedNumber<float>(rows[row].value);
        if (!temperature || !value)
            return std::nullopt;
        const std::optional<QByteArray> data = levelcmd::CompensationEntryRequest(
            static_cast<levelcmd::CompensationTable>(table), static_cast<BYTE>(row), *temperature, *value);
        if (!data)
            return std::nullopt;
        out.push_back({levelcmd::kWriteCompensationEntry, *data});
    }
    return out;
}

} // namespace levelwiz
