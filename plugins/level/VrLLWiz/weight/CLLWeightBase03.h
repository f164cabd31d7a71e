#pragma once

// "Weight-based Cal", step 4: the first weight to hang, and the fluids' SG (for Level and
// Interface), whose difference turns weights into levels.

#include "steps/CWizStep.h"

namespace LLWeightBase {

class CLLWeightBase03 : public CWizStep {
public:
    CLLWeightBase03(WizardHost& host, WizardRun& run);

private:
    void Enter() override;
};

} // namespace LLWeightBase
