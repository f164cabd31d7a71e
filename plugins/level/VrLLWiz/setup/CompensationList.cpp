/*
 * Presents a compensation table as rows of an edit list and tracks which rows the user changed.
 * Fill creates the cells with clear marks; the list control then calls IsEditableColumn and
 * EndEdit through its owner interface as the user edits. The change mark lives in the entry
 * number's cell, so the cells themselves are the sole store of texts and marks. Rows gathers both
 * for the step that writes them.
 */
#include "setup/CompensationList.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

using namespace levelwiz;

namespace {

// The mark of a changed row, kept on its entry cell.
constexpr int kChangedRole = Qt::UserRole;
// The columns' widths as the tables were drawn; wider where a title needs it.
constexpr int kColumnWidths[] = {40, 80, 80};

} // namespace

CompensationList::CompensationList(CEditListCtrl& list, const QString& valueHeader, std::function<void()> onRefused)
    : m_list(list), m_onRefused(std::move(onRefused))
{
    // From here on the control brings its edit questions and results to this object.
    m_list.SetOwner(this);
    m_list.setColumnCount(3);
    m_list.setHorizontalHeaderLabels({QStringLiteral("Entry"), QStringLiteral("degC"), valueHeader});
    m_list.verticalHeader()->hide();
    // Measured as the list will be shown: the style's font and metrics.
    m_list.ensurePolished();
    m_list.horizontalHeader()->ensurePolished();
    // Rows as high as their text needs, so the ten entries stand in a short step area.
    m_list.verticalHeader()->setMinimumSectionSize(0);
    m_list.verticalHeader()->setDefaultSectionSize(m_list.fontMetrics().height() + 6);
    m_list.setShowGrid(true);
    m_list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = m_list.horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The width starts with the frame on both sides and then adds the three columns, because the
    // horizontal scroll bar is switched off and could not reveal a cut-off column.
    int width = 2 * m_list.frameWidth();
    for (int column = 0; column < 3; ++column) {
        const QString title = m_list.horizontalHeaderItem(column)->text();
        const int fit = metrics.horizontalAdvance(title) + 4 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // A title needing 95 pixels widens its 80-pixel column to 95, while a shorter one leaves
        // it at 80.
        const int w = std::max(kColumnWidths[column], fit);
        m_list.setColumnWidth(column, w);
        width += w;
    }
    // Room for all ten entries: the list shows the whole table without scrolling.
    const int height = header->sizeHint().height() + kSgEntries * m_list.verticalHeader()->defaultSectionSize()
        + 2 * m_list.frameWidth();
    m_list.setFixedSize(width, height);
}

void CompensationList::Fill(const SgTable& table)
{
    // Forget runs while the old cells still exist; setRowCount(0) then deletes them together with
    // their marks.
    m_list.Forget();
    m_list.setRowCount(0);
    m_list.setRowCount(kSgEntries);
    for (int e = 0; e < kSgEntries; ++e) {
        const SgEntry& entry = table[static_cast<std::size_t>(e)];
        auto* number = new QTableWidgetItem(QString::number(e));
        // Without the editable flag the entry number stays fixed, as it tells which table entry
        // the row belongs to.
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        number->setData(kChangedRole, false);
        m_list.setItem(e, ColumnEntry, number);
        const float values[] = {entry.temperature, entry.sg};
        for (int column : {ColumnTemperature, ColumnValue}) {
            // The index relies on the value column following directly after the temperature
            // column: temperature takes values[0], the value takes values[1].
            auto* cell = new QTableWidgetItem(TableCellText(column, values[column - ColumnTemperature]));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            m_list.setItem(e, column, cell);
        }
    }
}

void CompensationList::Clear()
{
    m_list.Forget();
    m_list.setRowCount(0);
}

void CompensationList::SetEnabled(bool enabled)
{
    m_list.setEnabled(enabled);
}

std::vector<TableRow> CompensationList::Rows() const
{
    std::vector<TableRow> rows;
    for (int row = 0; row < m_list.rowCount(); ++row) {
        const QTableWidgetItem* number = m_list.item(row, ColumnEntry);
        const QTableWidgetItem* temperature = m_list.item(row, ColumnTemperature);
        const QTableWidgetItem* value = m_list.item(row, ColumnValue);
        // A missing cell becomes an empty text, and a missing entry cell counts as unchanged, so
        // the row count and order still match the list.
        rows.push_back({temperature ? temperature->text() : QString(), value ? value->text() : QString(),
                        number && number->data(kChangedRole).toBool()});
    }
    return rows;
}

int CompensationList::ChangedRows() const
{
    const std::vector<TableRow> rows = Rows();
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const TableRow& r) { return r.changed; }));
}

bool CompensationList::IsEditableColumn(int column) const
{
    return column == ColumnTemperature || column == ColumnValue;
}

bool CompensationList::EndEdit(int row, int column, const std::optional<QString>& text)
{
    QTableWidgetItem* cell = m_list.item(row, column);
    QTableWidgetItem* number = m_list.item(row, ColumnEntry);
    if (!text || !cell || !number)
        return true; // Escape: the cell and its mark stay as they were
    // The typed text is compared with the cell's present text, so this must come before setText
    // replaces it.
    const std::optional<CellEdit> edit = EditCell(column, cell->text(), *text);
    if (!edit) {
        if (m_onRefused)
            m_onRefused();
        return false;
    }
    // The mark is set but not cleared here: changing 20 to 25 and back to 20 leaves the row marked
    // until the next Fill.
    if (edit->changed)
        number->setData(kChangedRole, true);
    cell->setText(edit->text);
    return true;
}
