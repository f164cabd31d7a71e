#pragma once

// Setup wizard: the torque tube material (code 0 of commands 132 and 133). Shown, it reads the
// material; Next writes the one chosen when it differs from what the device holds.

#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp17 : public CWizStep {
public:
    CLLSetUp17(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;

    int m_nMaterialRow = -1; // the device's material in the list; -1 when not in it, or not read
};

} // namespace LLSetUp
