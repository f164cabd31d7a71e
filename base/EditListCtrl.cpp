/*
 * Runs a two-press edit on a table and leaves the verdict on the text to an owner. Press arms a
 * cell, then opens its editor on the next press there. Text from the editor reaches Commit through
 * the delegate; closeEditor follows, and committed_ tells it whether the edit delivered text or
 * was cancelled.
 */
#include "base/EditListCtrl.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Hands the editor's text to the grid instead of writing it into the cell.
class PointDelegate final : public QStyledItemDelegate {
public:
    // The grid is also the delegate's parent, so it deletes the delegate and grid_ stays valid for
    // the delegate's life.
    explicit PointDelegate(CEditListCtrl* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        grid_->Commit(index, editor->property("text").toString());
    }

private:
    CEditListCtrl* grid_;
};

} // namespace

CEditListCtrl::CEditListCtrl(QWidget* parent) : QTableWidget(parent)
{
    // Qt's own triggers are off, so double clicks and keys open no editor; Press calls edit()
    // itself.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PointDelegate(this));
}

void CEditListCtrl::Forget()
{
    editRow_ = -1;
    editColumn_ = -1;
    armed_ = false;
    mouseDown_ = false;
    viewport()->update();
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event)
{
    Press(event);
}

// Qt delivers the second press of a quick pair as a press too: the double click adds nothing.
void CEditListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CEditListCtrl::Press(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    mouseDown_ = true;
    // Without an owner no column is editable, and a press on any cell ends here.
    if (index.isValid() && !(owner_ && owner_->IsEditableColumn(index.column()))) {
        event->accept();
        return;
    }
    if (!index.isValid()) {
        if (!Editing())
            armed_ = false;
        QTableWidget::mousePressEvent(event);
        viewport()->update();
        return;
    }
    QTableWidget::mousePressEvent(event);
    if (armed_ && index.row() == editRow_ && index.column() == editColumn_) {
        if (owner_)
            owner_->SetPreEditText(index.data().toString());
        // An edit counts as cancelled until Commit says otherwise.
        committed_ = false;
        edit(index);
        return;
    }
    editRow_ = index.row();
    editColumn_ = index.column();
    armed_ = true;
    if (owner_)
        owner_->SetPreEditText(QString());
    viewport()->update();
}

bool CEditListCtrl::CursorOutside() const
{
    return !rect().contains(mapFromGlobal(QCursor::pos()));
}

void CEditListCtrl::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    QWidget* now = QApplication::focusWidget();
    // Focus moving into the grid's own editor, or out of the application altogether, does not
    // count as leaving.
    const bool toOtherWindow = now && now != this && !isAncestorOf(now);
    if (CursorOutside() && toOtherWindow)
        Forget();
}

void CEditListCtrl::Commit(const QModelIndex& index, const QString& text)
{
    committed_ = true;
    bool accepted = true;
    if (owner_ && editColumn_ >= 0)
        accepted = owner_->EndEdit(index.row(), editColumn_, text);
    // After a refused entry the cell stays armed, so a single press reopens it.
    if (accepted && CursorOutside())
        Forget();
}

void CEditListCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool cancelled = !committed_;
    // Set before the base call, so a further close of the same editor is not reported as a second
    // cancel.
    committed_ = true;
    QTableWidget::closeEditor(editor, hint);
    if (cancelled) {
        if (owner_ && editColumn_ >= 0)
            owner_->EndEdit(editRow_, editColumn_, std::nullopt);
        if (CursorOutside())
            Forget();
    }
}
