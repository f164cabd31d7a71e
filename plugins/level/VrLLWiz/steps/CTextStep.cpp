/*
 * Hands its texts to SetTexts; Localize puts them into the controls.
 */
#include "steps/CTextStep.h"

CTextStep::CTextStep(UINT templateId, WizardHost& host, WizardRun& run, std::vector<std::pair<int, int>> texts)
    : CWizStep(templateId, host, run)
{
    SetTexts(std::move(texts));
}
