/*
 * Shows the closing note and, when entered, tells the host to display its finish state.
 */
#include "setup/CLLSetUp19.h"

#include "WizIds.h"

using namespace wizid;

namespace LLSetUp {

CLLSetUp19::CLLSetUp19(WizardHost& host, WizardRun& run) : CWizStep(6082, host, run)
{
    SetTexts({{IdFinishedNote, TxtSetupFinished}});
}

void CLLSetUp19::Enter()
{
    Host().ShowFinish();
}

} // namespace LLSetUp
