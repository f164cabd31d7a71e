#pragma once

// "Weight-based Cal", step 2: for Density, the lowest and highest SG of the measuring range; the
// other applications need no input here.

#include "steps/CWizStep.h"

namespace LLWeightBase {

class CLLWeightBase01a : public CWizStep {
public:
    CLLWeightBase01a(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
};

} // namespace LLWeightBase
