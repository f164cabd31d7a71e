// The setup wizard's compensation table rules on arbitrary texts and numbers (tag 'G'). Input:
//   [0]      the column edited, [1] the PV's application, [2] the table written, [3] the rows' marks
//            (bit r marks row r, of as many rows as [4] says, up to 12)
//   [5..12]  two big-endian floats: the SGs of the one-entry tables
//   then two texts split at the first 0 byte: what a cell showed, what was typed (ISO 8859-1).

#include "FuzzEntries.h"
#include "rules/CompensationTables.h"

#include "global/TypedNumber.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using fuzzentries::Check;
using fuzzentries::FloatAt;

// Every request of the list is a command 143 of ten bytes for an entry the table has.
void CheckWrites(const std::vector<levelcmd::Request>& writes)
{
    for (const levelcmd::Request& w : writes) {
        Check(w.command == 143 && w.data.size() == 10);
        Check(static_cast<std::uint8_t>(w.data[1]) < levelwiz::kSgEntries);
        Check(std::isfinite(FloatAt(reinterpret_cast<const std::uint8_t*>(w.data.constData()) + 2)));
        Check(std::isfinite(FloatAt(reinterpret_cast<const std::uint8_t*>(w.data.constData()) + 6)));
    }
}

void FuzzTableRules(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHead = 13;
    if (size < kHead)
        return;
    const int column = data[0] % 4;
    const int application = static_cast<std::int8_t>(data[1]);
    const auto table = static_cast<BYTE>(data[2] % 3);
    const int marks = data[3];
    const int rowCount = data[4] % 13;
    const float lowerSg = FloatAt(data + 5);
    const float upperSg = FloatAt(data + 9);
    const QByteArray rest(reinterpret_cast<const char*>(data + kHead), static_cast<int>(size - kHead));
    const int split = rest.indexOf('\0');
    const QString shown = QString::fromLatin1(split < 0 ? rest : rest.left(split));
    const QString typed = QString::fromLatin1(split < 0 ? QByteArray() : rest.mid(split + 1));

    // An edit is taken only as a whole finite number, shown in its column's format, which reads
    // back as the number shown; an unchanged text never marks its row.
    const std::optional<levelwiz::CellEdit> edit = levelwiz::EditCell(column, shown, typed);
    if (edit) {
        Check(column == levelwiz::ColumnTemperature || column == levelwiz::ColumnValue);
        const std::optional<float> now = ReadTypedNumber<float>(typed);
        Check(now.has_value() && std::isfinite(*now));
        Check(edit->text == levelwiz::TableCellText(column, *now));
        Check(!levelwiz::EditCell(column, edit->text, edit->text)->changed);
    }

    for (const std::vector<levelwiz::TableEntry>& reads :
         {levelwiz::FluidTableReads(application), levelwiz::FluidSgReads(application)}) {
        Check(reads.size() <= 2u * levelwiz::kSgEntries);
        for (const levelwiz::TableEntry& e : reads)
            Check(e.table <= 1 && e.entry < levelwiz::kSgEntries);
        Check(levelwiz::EntryReads(reads).size() == reads.size());
    }
    Check(levelwiz::FluidSgReads(application).size() <= 2u);

    const std::optional<std::vector<levelcmd::Request>> fluids = levelwiz::FluidSgWrites(application, lowerSg, upperSg);
    if (fluids) {
        CheckWrites(*fluids);
        Check(fluids->size() == 2 * levelwiz::FluidSgReads(application).size());
    }

    std::vector<levelwiz::TableRow> rows;
    int marked = 0;
    for (int r = 0; r < rowCount; ++r) {
        const bool changed = (marks >> (r % 8)) & 1;
        marked += changed ? 1 : 0;
        rows.push_back({r % 2 ? shown : typed, r % 2 ? typed : shown, changed});
    }
    const std::optional<std::vector<levelcmd::Request>> writes = levelwiz::ChangedRowWrites(table, rows);
    if (writes) {
        CheckWrites(*writes);
        Check(static_cast<int>(writes->size()) == marked);
        Check(rowCount <= levelwiz::kSgEntries);
    }
}

} // namespace

TALVIK_FUZZ_ENTRY('G', FuzzTableRules);
