#include "VrSetStandardPressure.h"

#include "CalibratePressIds.h"
#include "CalibratePressTemplates.h"
#include "CalibratePressTexts.h"
#include "StandardPressureRules.h"

#include "device/VrDevice.h"
#include "fieldlink/HartDevTable.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace calibratepress;

VrSetStandardPressure::VrSetStandardPressure(const float (&values)[kMaxPoints], int count, QWidget* parent)
    : platform::Dialog(IDD_STANDARD, parent), m_count(std::clamp(count, kMinPoints, kMaxPoints))
{
    std::copy(std::begin(values), std::end(values), std::begin(m_values));
}

void VrSetStandardPressure::Values(float (&out)[kMaxPoints]) const
{
    std::copy(std::begin(m_values), std::end(m_values), std::begin(out));
}

BOOL VrSetStandardPressure::CreateHidden()
{
    if (!Create(StandardPressureTemplate(), nullptr))
        return FALSE;
    return TRUE;
}

BOOL VrSetStandardPressure::OnInitDialog()
{
    SetDlgItemText(IdPointHeading, CalText(TxtPointHeading));
    SetDlgItemText(IdValueHeading, CalText(TxtValueHeading));
    SetDlgItemText(IdEqualDivision, CalText(TxtEqualDivision));
    SetDlgItemText(IdOkButton, CalText(TxtOk));
    SetDlgItemText(IdCancelButton, CalText(TxtCancel));
    for (int k = 0; k < kMaxPoints; ++k) {
        auto* edit = GetDlgItemAs<QLineEdit>(IdFirstValue + k);
        if (!edit)
            continue;
        const bool inUse = k < m_count;
        edit->setText(inUse ? QString::asprintf("%.2f", m_values[k]) : QString());
        edit->setEnabled(inUse);
    }
    ConnectFocus();
    return TRUE;
}

void VrSetStandardPressure::ConnectFocus()
{
    for (int k = 1; k < kMaxPoints; ++k)
        if (auto* edit = GetDlgItemAs<QLineEdit>(IdFirstValue + k))
            edit->installEventFilter(this);
}

bool VrSetStandardPressure::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (int k = 1; k < kMaxPoints; ++k)
            if (watched == GetDlgItem(IdFirstValue + k))
                OnKillFocusEdit(k);
    return platform::Dialog::eventFilter(watched, event);
}

bool VrSetStandardPressure::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrSetStandardPressure> table[] = {
        {IdEqualDivision, BN_CLICKED, &VrSetStandardPressure::OnBnClickedEqualDivision},
        {IdOkButton, BN_CLICKED, &VrSetStandardPressure::OnOK},
    };
    if (platform::RunCommandTable(this, table, id, code))
        return true;
    if (id == IdCancelButton && code == BN_CLICKED) {
        OnCancel();
        return true;
    }
    return platform::Dialog::OnCommandTable(id, code);
}

float VrSetStandardPressure::Value(int k) const
{
    return EditValue(GetDlgItemText(IdFirstValue + k));
}

void VrSetStandardPressure::OnKillFocusEdit(int k)
{
    if (k < 1 || k >= kMaxPoints)
        return;
    auto* edit = GetDlgItemAs<QLineEdit>(IdFirstValue + k);
    if (!edit)
        return;
    if (k == 1) {
        // The second value decides the order: one equal to the first decides nothing.
        if (std::fabs(static_cast<double>(Value(1)) - static_cast<double>(Value(0))) < 1e-9)
            edit->clear();
        return;
    }
    const std::optional<bool> order = DetectOrder(Value(0), Value(1));
    if (!order) {
        edit->clear();
    } else {
        m_ascending = *order;
    }
    if (BreaksOrder(Value(k - 1), Value(k), m_ascending))
        edit->clear();
}

void VrSetStandardPressure::OnOK()
{
    float typed[kMaxPoints];
    for (int k = 0; k < kMaxPoints; ++k)
        typed[k] = k < m_count ? Value(k) : 0.0f;
    switch (CheckStandardTable(typed, m_count)) {
    case TableCheck::NotInOrder:
        platform::MessageBox(GetSafeHwnd(), CalText(TxtNotInOrder), QString(), MB_OK);
        return;
    case TableCheck::NoZeroPoint:
        platform::MessageBox(GetSafeHwnd(), CalText(TxtNoZeroPoint), QString(), MB_OK);
        return;
    case TableCheck::Accepted:
        break;
    }
    std::copy(std::begin(typed), std::end(typed), std::begin(m_values));
    EndDialog(IDOK);
}

void VrSetStandardPressure::OnBnClickedEqualDivision()
{
    m_address = VrDevice::GetCurrentDeviceIndex();
    if (m_address < 0)
        return;
    const HartDevTable record = VrDevice::GetDeviceRecord(m_address);
    const float upper = record.f32(DevTableOffset::TransducerUpper);
    const float lower = record.f32(DevTableOffset::TransducerLower);
    const std::vector<float> points = EqualDivision(lower, upper, m_count);
    for (std::size_t k = 0; k < points.size(); ++k)
        SetDlgItemText(IdFirstValue + static_cast<int>(k), QString::asprintf("%.2f", points[k]));
}
