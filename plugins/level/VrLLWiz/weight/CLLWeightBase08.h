#pragma once

// "Weight-based Cal", step 10: how the calibration ended, once the rate's write has ended.

#include "steps/CWizStep.h"

namespace LLWeightBase {

class CLLWeightBase08 : public CWizStep {
public:
    CLLWeightBase08(WizardHost& host, WizardRun& run);

private:
    void Enter() override;
};

} // namespace LLWeightBase
