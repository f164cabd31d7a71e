#pragma once

// Setup wizard, step 1: the units of the displacer's weight, volume and length (codes 1, 2 and 3
// of command 132). Shown, it sets the level offset to 0.0 and reads the three units; Next writes
// each unit the user changed (command 133).

#include "rules/SetupRules.h"
#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp03 : public CWizStep {
public:
    CLLSetUp03(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
    void Show(const HartDevTable& record);
    levelwiz::UnitRows Selected() const;

    levelwiz::UnitRows m_shown; // as the device reported them
    bool m_read = false;
};

} // namespace LLSetUp
