#pragma once

// Setup wizard, step 13: the note on the compensation tables, or, when the wizard ends here (No
// to compensation with Density), that the setup is finished.

#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp15 : public CWizStep {
public:
    CLLSetUp15(WizardHost& host, WizardRun& run);
    void Localize() override;
};

} // namespace LLSetUp
