/*
 * Shows a note and, on Next, stores 0.0 as the run's upper SG without starting any device work.
 */
#include "calibration/CLLWetDryCal04.h"

#include "WizIds.h"

using namespace wizid;

namespace LLWetDryCal {

CLLWetDryCal04::CLLWetDryCal04(WizardHost& host, WizardRun& run) : CWizStep(6096, host, run)
{
    SetTexts({{IdNote, 12077}});
}

CWizStep::Verdict CLLWetDryCal04::Next()
{
    Run().wetDry.upperSg = 0.0f;
    return Verdict::Go;
}

} // namespace LLWetDryCal
