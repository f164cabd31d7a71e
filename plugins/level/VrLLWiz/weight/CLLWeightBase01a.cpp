/*
 * Asks for the SG range when the application index in the run is AppDensity and lets the wizard
 * pass otherwise. It sends nothing to the device; the two numbers go into Run().weight.
 */
#include "weight/CLLWeightBase01a.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

using namespace wizid;

namespace LLWeightBase {

CLLWeightBase01a::CLLWeightBase01a(WizardHost& host, WizardRun& run) : CWizStep(6008, host, run)
{
    SetTexts({{IdSgMinLabel, TxtMinSg}, {IdSgMaxLabel, TxtMaxSg}, {IdNoInput, TxtNoInput}});
}

BOOL CLLWeightBase01a::OnInitDialog()
{
    CWizStep::OnInitDialog();
    ReformatOnLeave(IdSgMin);
    ReformatOnLeave(IdSgMax);
    return TRUE;
}

void CLLWeightBase01a::Enter()
{
    const bool density = Run().weight.AppIndex == levelwiz::AppDensity;
    EnableButton(IdSgMin, density);
    EnableButton(IdSgMax, density);
    // Localize has just set the general texts, so the ones for Density have to be put over them
    // each time the step is shown.
    if (density) {
        SetDlgItemText(IdNoInput, QString());
        SetText(IdSgMinLabel, TxtMinSgDensity);
        SetText(IdSgMaxLabel, TxtMaxSgDensity);
    }
}

CWizStep::Verdict CLLWeightBase01a::Next()
{
    if (Run().weight.AppIndex != levelwiz::AppDensity)
        return Verdict::Go; // the range is used for Density only
    const std::optional<float> lowest = TypedNumber(IdSgMin);
    if (!lowest)
        return Verdict::Stay;
    const std::optional<float> highest = TypedNumber(IdSgMax);
    if (!highest)
        return Verdict::Stay;
    // Stored only when both entries are numbers, so a refused second entry leaves the run as it
    // was.
    Run().weight.SgMin = *lowest;
    Run().weight.SgMax = *highest;
    return Verdict::Go;
}

} // namespace LLWeightBase
