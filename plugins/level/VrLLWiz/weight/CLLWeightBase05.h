#pragma once

// "Weight-based Cal", step 7: the second weight to hang.

#include "steps/CWizStep.h"

namespace LLWeightBase {

class CLLWeightBase05 : public CWizStep {
public:
    CLLWeightBase05(WizardHost& host, WizardRun& run);

private:
    void Enter() override;
};

} // namespace LLWeightBase
