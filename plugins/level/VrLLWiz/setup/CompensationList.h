#pragma once

// One compensation table in an in-place edit list (CEditListCtrl): a row for each of its ten
// entries showing the entry number, the temperature and the value. The user edits the temperature
// and value cells; an edit that moves a number marks its row as changed, and only marked rows are
// written. A text that is not a number is refused: the cell keeps its text and its row's mark.

#include "rules/CalibrationRules.h"
#include "rules/CompensationTables.h"

#include "base/EditListCtrl.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CompensationList final : public CEditListCtrl::Owner {
public:
    // valueHeader: the value column's title; onRefused: tells the user an entry was refused.
    CompensationList(CEditListCtrl& list, const QString& valueHeader, std::function<void()> onRefused);

    // Shows the table's entries unmarked, in place of what the list showed.
    void Fill(const levelwiz::SgTable& table);
    void Clear();
    void SetEnabled(bool enabled);
    // The rows as their cells show them, with their marks.
    std::vector<levelwiz::TableRow> Rows() const;
    int ChangedRows() const;

    bool IsEditableColumn(int column) const override;
    void SetPreEditText(const QString&) override {}
    bool EndEdit(int row, int column, const std::optional<QString>& text) override;

private:
    CEditListCtrl& m_list;
    std::function<void()> m_onRefused;
};
