/*
 * Enter takes the device, asks the subclass for a plan and runs its work in the Next slot,
 * although nobody pressed Next. Conclude shows the outcome and makes the host offer Finish.
 */
#include "steps/CResultStep.h"

#include "WizIds.h"

using namespace wizid;

CResultStep::CResultStep(UINT templateId, WizardHost& host, WizardRun& run, std::vector<std::pair<int, int>> texts,
                         QString working)
    : CWizStep(templateId, host, run), m_working(std::move(working))
{
    SetTexts(std::move(texts));
}

void CResultStep::Enter()
{
    const int device = TakeDevice();
    // TakeDevice gives -1 in two cases: another device has already halted the step with a message,
    // while no device still needs its text here.
    if (Halted())
        return;
    if (device < 0)
        return Conclude(TxtNoDevice);
    Plan plan = MakePlan();
    if (!plan.work)
        return Conclude(plan.text);
    SetDlgItemText(IdResult, m_working);
    StartJob(SlotNext, kJobLockWait, std::move(plan.work),
             [this](const JobEnd& end) { Conclude(end.ok ? TxtMethodComplete : end.failText); });
}

void CResultStep::Conclude(int textId)
{
    SetText(IdResult, textId);
    Host().ShowFinish();
}
