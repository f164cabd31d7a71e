#pragma once

// "Wet/Dry Cal", step 2: the level offset set to 0.0, the displacer's volume, length and arm read,
// and the specific gravity of the fluid that the user types.

#include "steps/CWizStep.h"

namespace LLWetDryCal {

class CLLWetDryCal02 : public CWizStep {
public:
    CLLWetDryCal02(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
};

} // namespace LLWetDryCal
