#pragma once

// Setup wizard, step 12: whether to use process temperature compensation. It sends nothing; its
// answer decides the way on: Yes to the compensation tables, No to the fluids' SG (or, for
// Density, to the end of the wizard).

#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp14 : public CWizStep {
public:
    CLLSetUp14(WizardHost& host, WizardRun& run);
    Verdict Next() override;
    void Localize() override;

protected:
    BOOL OnInitDialog() override;
};

} // namespace LLSetUp
