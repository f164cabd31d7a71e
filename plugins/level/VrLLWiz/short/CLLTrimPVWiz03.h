#pragma once

// "Trim PV Zero", step 3: the level offset that makes the PV read the measured level, in the PV's
// unit as step 2 read it.

#include "steps/CResultStep.h"

namespace LLTrimPVWiz {

class CLLTrimPVWiz03 : public CResultStep {
public:
    CLLTrimPVWiz03(WizardHost& host, WizardRun& run);

private:
    Plan MakePlan() override;
};

} // namespace LLTrimPVWiz
