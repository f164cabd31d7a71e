/*
 * Builds a dialog's controls once from a template, then turns their Qt signals into WM_COMMAND
 * messages sent through the window's handle. Create and DoModal share one sequence: Build runs the
 * template and connects the controls, CreateHandle follows, and OnInitDialog comes last so that it
 * can use the controls. Enter, Escape, closing the window and Qt's accept and reject all end up in
 * OnOK or OnCancel, whose defaults call EndDialog.
 */
#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace platform {

Dialog::Dialog(UINT templateId, QWidget* parent, const char* module)
    : QDialog(parent), Window(this), templateId_(templateId), module_(module ? module : "")
{
}

Dialog::~Dialog()
{
    DestroyWindow();
}

bool Dialog::Build(const DialogTemplate& tpl)
{
    if (built_)
        return true;
    if (!tpl.setup)
        return false;
    templateId_ = tpl.id;
    tpl.setup(this);
    // Must follow setup: only controls that exist by now, with their ids set, are connected.
    ConnectControls();
    built_ = true;
    return true;
}

BOOL Dialog::Create(UINT templateId, QWidget* parent)
{
    const DialogTemplate* tpl = FindDialogTemplate(templateId, Module());
    return tpl ? Create(*tpl, parent) : FALSE;
}

BOOL Dialog::Create(const DialogTemplate& tpl, QWidget* parent)
{
    if (GetSafeHwnd())
        return FALSE;
    // Qt::Widget clears the dialog's window flag, so it is embedded in a non-null parent rather
    // than shown as a top-level window.
    setParent(parent, Qt::Widget);
    hide();
    if (!Build(tpl))
        return FALSE;
    CreateHandle();
    OnInitDialog();
    return TRUE;
}

INT_PTR Dialog::DoModal()
{
    const DialogTemplate* tpl = FindDialogTemplate(templateId_, Module());
    // A dialog that is already built runs again with its existing controls, even if its template
    // can no longer be found.
    if (!built_ && (!tpl || !Build(*tpl)))
        return -1;
    setWindowFlags(Qt::Dialog);
    CreateHandle();
    OnInitDialog();
    const int result = exec();
    DestroyWindow();
    return result;
}

void Dialog::EndDialog(int result)
{
    // Calls done directly because accept and reject are overridden to call OnOK and OnCancel,
    // whose defaults lead back here.
    QDialog::done(result);
}

void Dialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        combo->setEditText(text);
    else if (w)
        w->setWindowTitle(text);
}

QString Dialog::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return w ? w->windowTitle() : QString();
}

void Dialog::OnOK()
{
    EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        return;
    case Qt::Key_Escape:
        OnCancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event leaves the decision to OnCancel, so an override can keep the dialog open.
    event->ignore();
    OnCancel();
}

void Dialog::ConnectControls()
{
    // A command reaches the dialog through its handle, so one sent after the window died is
    // dropped.
    auto command = [this](int id, WORD code) {
        return [this, id, code] { SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), 0); };
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = GetControlId(w);
        if (id == 0)
            continue;
        // The activated and textEdited signals stay silent on changes made by code, so
        // SetDlgItemText raises no EN_CHANGE.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            connect(button, &QAbstractButton::clicked, this, command(id, BN_CLICKED));
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::activated, this, command(id, CBN_SELCHANGE));
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            connect(edit, &QLineEdit::textEdited, this, command(id, EN_CHANGE));
    }
}

} // namespace platform
