#pragma once

// "Mark Dry Coupling point", step 2: the device takes its present torque-tube position as the dry
// coupling point (command 151).

#include "steps/CResultStep.h"

namespace LLDryWiz {

class CLLDryWiz02 : public CResultStep {
public:
    CLLDryWiz02(WizardHost& host, WizardRun& run);

private:
    Plan MakePlan() override;
};

} // namespace LLDryWiz
