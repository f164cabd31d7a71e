#pragma once

// A grid of numbers whose cells the user edits in place (the precision test's points, the level
// wizard's compensation tables): a first press on a cell of an editable column arms it, a second
// press on the same cell opens the editor. A press on any other column is swallowed (the row is not
// selected). When an edit ends, the owner checks the text and applies it; the grid never takes the
// typed text as the cell's text itself.

#include <QTableWidget>

#include <optional>

class CEditListCtrl : public QTableWidget {
    Q_OBJECT

public:
    class Owner {
    public:
        virtual ~Owner() = default;
        // The column that can be edited now, for a grid with one such column.
        virtual int EditableColumn() const { return -1; }
        // Whether the cells of the column can be edited now; by default the one EditableColumn.
        virtual bool IsEditableColumn(int column) const { return column == EditableColumn(); }
        // The cell's text as the edit began (empty when a cell was only armed).
        virtual void SetPreEditText(const QString& text) = 0;
        // An edit of the cell ended with the typed text, or with none when it was cancelled.
        // Returns false when the entry was refused.
        virtual bool EndEdit(int row, int column, const std::optional<QString>& text) = 0;
    };

    explicit CEditListCtrl(QWidget* parent = nullptr);

    void SetOwner(Owner* owner) { owner_ = owner; }
    int EditRow() const { return editRow_; }
    int EditColumn() const { return editColumn_; }
    bool Armed() const { return armed_; }
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // Forgets the armed cell.
    void Forget();

    // Called by the grid's item delegate when the editor hands over its text.
    void Commit(const QModelIndex& index, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void Press(QMouseEvent* event);
    bool CursorOutside() const;

    Owner* owner_ = nullptr;
    int editRow_ = -1;
    int editColumn_ = -1;
    bool armed_ = false;
    bool mouseDown_ = false;
    bool committed_ = false;
};
