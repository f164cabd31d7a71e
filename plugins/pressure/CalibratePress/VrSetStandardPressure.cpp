/*
 * Fills in what StandardTableDialog leaves to its subclass: the labels, the id of each value
 * field, the two error texts and the Equal Division button. CreateHidden builds the controls from
 * the template, and OnInitDialog labels them before the base initialises. Equal Division takes the
 * current device's sensor limits and writes its proposals into the edit fields as text.
 */
#include "VrSetStandardPressure.h"

#include "CalibratePressIds.h"
#include "CalibratePressTemplates.h"
#include "CalibratePressTexts.h"
#include "StandardPressureRules.h"

#include "device/VrDevice.h"
#include "fieldlink/HartDevTable.h"
#include "platform/MessageTable.h"

using namespace calibratepress;

VrSetStandardPressure::VrSetStandardPressure(const float (&values)[kMaxPoints], int count, QWidget* parent)
    : StandardTableDialog(IDD_STANDARD, values, count, parent)
{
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
    return StandardTableDialog::OnInitDialog();
}

int VrSetStandardPressure::EditId(int k) const
{
    return IdFirstValue + k;
}

QString VrSetStandardPressure::NotInOrderText() const
{
    return CalText(TxtNotInOrder);
}

QString VrSetStandardPressure::NoZeroPointText() const
{
    return CalText(TxtNoZeroPoint);
}

bool VrSetStandardPressure::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrSetStandardPressure> table[] = {
        {IdEqualDivision, BN_CLICKED, &VrSetStandardPressure::OnBnClickedEqualDivision},
    };
    // This class's own entries are tried first; the base gets a command only when none of them
    // takes it.
    return platform::RunCommandTable(this, table, id, code) || StandardTableDialog::OnCommandTable(id, code);
}

void VrSetStandardPressure::OnBnClickedEqualDivision()
{
    const int address = VrDevice::GetCurrentDeviceIndex();
    // A negative index means there is no current device to take limits from, so the fields keep
    // their contents.
    if (address < 0)
        return;
    const HartDevTable record = VrDevice::GetDeviceRecord(address);
    const float upper = record.f32(DevTableOffset::TransducerUpper);
    const float lower = record.f32(DevTableOffset::TransducerLower);
    const std::vector<float> points = EqualDivision(lower, upper, Count());
    // Field ids run upward from IdFirstValue, the same mapping as EditId. Two decimals round the
    // proposal: 33.333 is entered as 33.33.
    for (std::size_t k = 0; k < points.size(); ++k)
        SetDlgItemText(IdFirstValue + static_cast<int>(k), QString::asprintf("%.2f", points[k]));
}
