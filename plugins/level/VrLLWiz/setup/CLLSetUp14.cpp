/*
 * Turns the answer into a way through the wizard, using the PV application that an earlier step
 * left in the shared setup data.
 */
#include "setup/CLLSetUp14.h"

#include "rules/SetupRules.h"

#include "WizIds.h"

#include <QComboBox>

using namespace wizid;

namespace LLSetUp {

CLLSetUp14::CLLSetUp14(WizardHost& host, WizardRun& run) : CWizStep(6077, host, run)
{
    SetTexts({{IdCompQuestion, TxtCompQuestion}});
}

BOOL CLLSetUp14::OnInitDialog()
{
    CWizStep::OnInitDialog();
    if (auto* box = GetDlgItemAs<QComboBox>(IdCompChoice))
        box->setCurrentIndex(levelwiz::kAnswerNo);
    return TRUE;
}

void CLLSetUp14::Localize()
{
    CWizStep::Localize();
    // The row of No must equal kAnswerNo, which OnInitDialog selects as the default.
    FillList(IdCompChoice, {TxtCompYes, TxtCompNo});
}

CWizStep::Verdict CLLSetUp14::Next()
{
    const auto* box = GetDlgItemAs<QComboBox>(IdCompChoice);
    const levelwiz::CompensationBranch branch =
        levelwiz::BranchAfterQuestion(box ? box->currentIndex() : -1, Run().setup.pvApplication, Host().StepCount());
    // CLLSetUp15 chooses its text by this flag.
    Run().setup.useTempComp = branch.useTempComp;
    if (branch.finish)
        Host().ShowFinish();
    // To reach index 5, the current step is set to 4. A negative index leaves the position alone.
    if (branch.nextIndex >= 0)
        Host().SetCurrentStep(branch.nextIndex - 1); // Next goes on from the index after it
    return Verdict::Go;
}

} // namespace LLSetUp
