#pragma once

// "Wet/Dry Cal", step 7: the device's present rate and the displacer's deflection between the dry
// and the submerged state; the rate follows from the buoyancy. A displacer that did not move keeps
// the device's own rate, with a warning.

#include "steps/CWizStep.h"

namespace LLWetDryCal {

class CLLWetDryCal07 : public CWizStep {
public:
    CLLWetDryCal07(WizardHost& host, WizardRun& run);

private:
    void Enter() override;
    void Compute(const HartDevTable& record);
};

} // namespace LLWetDryCal
