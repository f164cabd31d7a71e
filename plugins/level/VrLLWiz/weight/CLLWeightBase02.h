#pragma once

// "Weight-based Cal", step 3: the displacer's weight, volume, length and arm; the unit the
// weights are given in, and the first weight to hang.

#include "steps/CWizStep.h"

namespace LLWeightBase {

class CLLWeightBase02 : public CWizStep {
public:
    CLLWeightBase02(WizardHost& host, WizardRun& run);

private:
    void Enter() override;
};

} // namespace LLWeightBase
