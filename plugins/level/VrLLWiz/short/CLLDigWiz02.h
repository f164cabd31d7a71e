#pragma once

// "Digital Proc Temp", step 2: the temperature of step 1 goes to the device in the unit the
// device reported for it, and, once taken, a process-temperature offset of 0.0.

#include "steps/CResultStep.h"

namespace LLDigWiz {

class CLLDigWiz02 : public CResultStep {
public:
    CLLDigWiz02(WizardHost& host, WizardRun& run);

private:
    Plan MakePlan() override;
};

} // namespace LLDigWiz
