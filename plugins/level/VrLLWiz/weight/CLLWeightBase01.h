#pragma once

// "Weight-based Cal", step 1: the PV's application and whether a process RTD is installed.

#include "steps/CWizStep.h"

namespace LLWeightBase {

class CLLWeightBase01 : public CWizStep {
public:
    CLLWeightBase01(WizardHost& host, WizardRun& run);

private:
    void Enter() override;
};

} // namespace LLWeightBase
