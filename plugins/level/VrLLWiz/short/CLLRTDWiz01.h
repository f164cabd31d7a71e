#pragma once

// "Process Temp RTD", step 1: whether a process RTD is installed (code 11), as the device says,
// and the user's answer: Yes installs, No removes.

#include "steps/CWizStep.h"

namespace LLRTDWiz {

class CLLRTDWiz01 : public CWizStep {
public:
    CLLRTDWiz01(WizardHost& host, WizardRun& run);
    Verdict Next() override;

private:
    void Enter() override;
};

} // namespace LLRTDWiz
