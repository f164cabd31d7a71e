#pragma once

// The last step of the setup wizard and of the short wizards built from its steps: it says the
// wizard is done and puts the host at its end (Finish, no Next). It sends nothing.

#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp19 : public CWizStep {
public:
    CLLSetUp19(WizardHost& host, WizardRun& run);

private:
    void Enter() override;
};

} // namespace LLSetUp
