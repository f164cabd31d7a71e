#pragma once

// "Trim PV Zero", step 2: the PV, its unit and the level offset as the device holds them now, and
// the level the user measured independently, in the PV's unit.

#include "steps/CWizStep.h"

namespace LLTrimPVWiz {

class CLLTrimPVWiz02 : public CWizStep {
public:
    CLLTrimPVWiz02(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
};

} // namespace LLTrimPVWiz
