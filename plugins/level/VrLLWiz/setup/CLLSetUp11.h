#pragma once

// Setup wizard, step 9: direct or reverse action. Shown, it reads the range (command 15); Next
// always writes it back (command 35) in the order the choice asks: direct with the upper range
// value the larger, reverse with the lower one the larger.

#include "rules/SetupRules.h"
#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp11 : public CWizStep {
public:
    CLLSetUp11(WizardHost& host, WizardRun& run);
    Verdict Next() override;
    void Localize() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;

    BYTE m_unit = 0;
    levelwiz::RangeValues m_range;
    bool m_read = false;
};

} // namespace LLSetUp
