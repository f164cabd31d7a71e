/*
 * Reports the run's outcome as one text. The rate step starts no write without a usable rate and a
 * device, so those causes are tested before the write's result.
 */
#include "weight/CLLWeightBase08.h"

#include "WizIds.h"

using namespace wizid;

namespace LLWeightBase {

CLLWeightBase08::CLLWeightBase08(WizardHost& host, WizardRun& run) : CWizStep(6109, host, run) {}

void CLLWeightBase08::Enter()
{
    int text = TxtMethodComplete;
    if (!Run().weight.RateOk)
        text = TxtResultWrong;
    else if (Run().device < 0)
        text = TxtNoDevice;
    else if (!Run().rateWritten)
        text = TxtWriteFailed;
    SetText(IdResult, text);
    Host().ShowFinish();
}

} // namespace LLWeightBase
