#pragma once

// "Process Temp RTD", step 2: the answer of step 1 goes to the device (code 11).

#include "steps/CResultStep.h"

namespace LLRTDWiz {

class CLLRTDWiz02 : public CResultStep {
public:
    CLLRTDWiz02(WizardHost& host, WizardRun& run);

private:
    Plan MakePlan() override;
};

} // namespace LLRTDWiz
