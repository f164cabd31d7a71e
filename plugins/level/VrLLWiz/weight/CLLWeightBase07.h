#pragma once

// "Weight-based Cal", step 9: the rate from the two weights and angles; on Next it goes to the
// device when it is one the device may take.

#include "steps/CWizStep.h"

namespace LLWeightBase {

class CLLWeightBase07 : public CWizStep {
public:
    CLLWeightBase07(WizardHost& host, WizardRun& run);
    Verdict Next() override;
};

} // namespace LLWeightBase
