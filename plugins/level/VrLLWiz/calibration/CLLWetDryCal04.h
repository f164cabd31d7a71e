#pragma once

// "Wet/Dry Cal", step 4: the user confirms the displacer is out of the fluid; above it there is
// no fluid (SG 0).

#include "steps/CWizStep.h"

namespace LLWetDryCal {

class CLLWetDryCal04 : public CWizStep {
public:
    CLLWetDryCal04(WizardHost& host, WizardRun& run);
    Verdict Next() override;
};

} // namespace LLWetDryCal
