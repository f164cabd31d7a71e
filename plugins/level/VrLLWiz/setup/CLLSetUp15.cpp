/*
 * Chooses the note by the useTempComp flag that CLLSetUp14 stores, once the window exists.
 */
#include "setup/CLLSetUp15.h"

#include "WizIds.h"

using namespace wizid;

namespace LLSetUp {

CLLSetUp15::CLLSetUp15(WizardHost& host, WizardRun& run) : CWizStep(6078, host, run) {}

void CLLSetUp15::Localize()
{
    if (GetSafeHwnd())
        SetText(IdResult, Run().setup.useTempComp ? TxtTablesNote : TxtFinishedDensity);
}

} // namespace LLSetUp
