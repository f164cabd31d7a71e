/*
 * Shows the standard values in edits and checks them twice: when an edit loses the focus, and as a
 * whole on OK. The event filter leads a lost focus to OnKillFocusEdit, which may empty that edit
 * but stores no value. OnOK reads the edits anew and replaces m_values only once
 * CheckStandardTable accepts them, so Values gives the opening values until then.
 */
#include "StandardTableDialog.h"

#include "StandardPressureRules.h"

#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace calibratepress;

StandardTableDialog::StandardTableDialog(UINT templateId, const float (&values)[kMaxPoints], int count,
                                         QWidget* parent, const char* module)
    : platform::Dialog(templateId, parent, module), m_count(std::clamp(count, kMinPoints, kMaxPoints))
{
    std::copy(std::begin(values), std::end(values), std::begin(m_values));
}

void StandardTableDialog::Values(float (&out)[kMaxPoints]) const
{
    std::copy(std::begin(m_values), std::end(m_values), std::begin(out));
}

BOOL StandardTableDialog::OnInitDialog()
{
    for (int k = 0; k < kMaxPoints; ++k) {
        auto* edit = GetDlgItemAs<QLineEdit>(EditId(k));
        if (!edit)
            continue;
        const bool inUse = k < m_count;
        // OK reads these texts back, so a value opened as 1.234 is stored as 1.23 even if nobody
        // edits it.
        edit->setText(inUse ? QString::asprintf("%.2f", m_values[k]) : QString());
        edit->setEnabled(inUse);
        // The first edit has no earlier value to be compared with, so its focus is not watched.
        if (k > 0)
            edit->installEventFilter(this);
    }
    return TRUE;
}

bool StandardTableDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (int k = 1; k < kMaxPoints; ++k)
            if (watched == GetDlgItem(EditId(k)))
                OnKillFocusEdit(k);
    return platform::Dialog::eventFilter(watched, event);
}

bool StandardTableDialog::OnCommandTable(UINT id, int code)
{
    if (code == BN_CLICKED && id == IdOkButton) {
        OnOK();
        return true;
    }
    if (code == BN_CLICKED && id == IdCancelButton) {
        OnCancel();
        return true;
    }
    return platform::Dialog::OnCommandTable(id, code);
}

float StandardTableDialog::Value(int k) const
{
    return EditValue(GetDlgItemText(EditId(k)));
}

void StandardTableDialog::OnKillFocusEdit(int k)
{
    if (k < 1 || k >= kMaxPoints)
        return;
    auto* edit = GetDlgItemAs<QLineEdit>(EditId(k));
    if (!edit)
        return;
    if (k == 1) {
        // The second value decides the order: one equal to the first decides nothing.
        if (std::fabs(static_cast<double>(Value(1)) - static_cast<double>(Value(0))) < 1e-9)
            edit->clear();
        return;
    }
    // The direction is worked out each time, since the first two edits may have changed; while
    // they are equal, m_ascending keeps its last value.
    const std::optional<bool> order = DetectOrder(Value(0), Value(1));
    if (!order) {
        edit->clear();
    } else {
        m_ascending = *order;
    }
    // After 0 and 50, a third value of 40 is emptied, but a second 50 stays until OK refuses it.
    if (BreaksOrder(Value(k - 1), Value(k), m_ascending))
        edit->clear();
}

void StandardTableDialog::OnOK()
{
    float typed[kMaxPoints];
    // Points beyond the count are stored as 0, whatever they held at opening.
    for (int k = 0; k < kMaxPoints; ++k)
        typed[k] = k < m_count ? Value(k) : 0.0f;
    switch (CheckStandardTable(typed, m_count)) {
    case TableCheck::NotInOrder:
        platform::MessageBox(GetSafeHwnd(), NotInOrderText(), QString(), MB_OK);
        return;
    case TableCheck::NoZeroPoint:
        platform::MessageBox(GetSafeHwnd(), NoZeroPointText(), QString(), MB_OK);
        return;
    case TableCheck::Accepted:
        break;
    }
    std::copy(std::begin(typed), std::end(typed), std::begin(m_values));
    EndDialog(IDOK);
}
