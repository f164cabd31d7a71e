/*
 * Supplies the template, the fixed texts and the edit ids of the standard temperature dialog,
 * while StandardTableDialog, given the values and the count, does the rest and asks for ids and
 * messages through the overrides.
 */
#include "VrSetStandardT.h"

#include "CalibrateTIds.h"
#include "CalibrateTTemplates.h"
#include "CalibrateTTexts.h"

using namespace calibratet;

VrSetStandardT::VrSetStandardT(const float (&values)[calibratepress::kMaxPoints], int count, QWidget* parent)
    : StandardTableDialog(IDD_STANDARD, values, count, parent)
{
}

BOOL VrSetStandardT::CreateHidden()
{
    return Create(StandardTTemplate(), nullptr) ? TRUE : FALSE;
}

BOOL VrSetStandardT::OnInitDialog()
{
    SetDlgItemText(IdPointHeading, TtccText(TxtPointHeading));
    SetDlgItemText(IdValueHeading, TtccText(TxtValueHeading));
    SetDlgItemText(IdOkButton, TtccText(TxtOk));
    SetDlgItemText(IdCancelButton, TtccText(TxtCancel));
    return StandardTableDialog::OnInitDialog();
}

int VrSetStandardT::EditId(int k) const
{
    // k is not checked here, so it must be a point index that kValueEdits holds.
    return kValueEdits[k];
}

QString VrSetStandardT::NotInOrderText() const
{
    return TtccText(TxtNotInOrder);
}

QString VrSetStandardT::NoZeroPointText() const
{
    return TtccText(TxtNoZeroPoint);
}
