#pragma once

// The common part of the input-checking edit boxes: an edit box that refuses typed characters
// outside a fixed set. A page keeps the box as a member and attaches it to an edit control of its
// dialog (SubclassDlgItem); from then on every character typed into that control, and every paste
// into it, passes the box's filter before the control sees it.

#include "platform/WinTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QLineEdit>
class QKeyEvent;
class QPoint;
class QWidget;

class CFilteredEdit : public QObject {
public:
    CFilteredEdit();
    ~CFilteredEdit() override;
    CFilteredEdit(const CFilteredEdit&) = delete;
    CFilteredEdit& operator=(const CFilteredEdit&) = delete;

    // Attaches the box to the edit control with that id among parent's descendants. FALSE when
    // there is no such edit control or the box is attached already.
    BOOL SubclassDlgItem(int id, QWidget* parent);
    BOOL SubclassWindow(QLineEdit* edit);
    // Null once the control is gone (or while it is being destroyed).
    QLineEdit* GetEdit() const { return qobject_cast<QLineEdit*>(control_.data()); }

    // A typed character (WM_CHAR). Only the character code is read: a code in the set is typed
    // into the control at the caret (backspace deletes), any other code is dropped silently.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A paste request (WM_PASTE): inserts the clipboard text less the characters outside the
    // set. Returns 0.
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);

    // Whether a typed character code passes the box.
    virtual bool IsAcceptedChar(UINT code) const = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKeyPress(QKeyEvent* event);
    void ShowContextMenu(const QPoint& globalPos);
    void InsertFiltered(const QString& text);

    QPointer<QObject> control_;
};
