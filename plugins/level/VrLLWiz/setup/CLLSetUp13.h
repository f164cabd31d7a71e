#pragma once

// Setup wizard, step 11: the default alarms. Shown, it reads the PV's device variable, unit and
// range (commands 50, 3, 15) and works out the limits at 100 %, 95 %, 5 % and 0 % of the span
// above the smaller range value; Next always writes the PV alarm deadband 0.0 (131) and the four
// limits (147, 146, 148, 149), each sent even when one before it was refused.

#include "rules/SetupRules.h"
#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp13 : public CWizStep {
public:
    CLLSetUp13(WizardHost& host, WizardRun& run);
    Verdict Next() override;

private:
    void Enter() override;

    BYTE m_variable = 0;
    BYTE m_unit = 0;
    levelwiz::AlarmDefaults m_alarms;
    bool m_read = false;
};

} // namespace LLSetUp
