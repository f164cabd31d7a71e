#pragma once

// "Digital Proc Temp", step 1: the RTD flag and the process temperature the device holds. Without
// an installed RTD the user types the temperature, in the unit the device reports it in; with one
// the device measures it and the wizard ends here.

#include "steps/CWizStep.h"

namespace LLDigWiz {

class CLLDigWiz01 : public CWizStep {
public:
    CLLDigWiz01(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
    void Show(const HartDevTable& record);

    bool m_bRead = false;
};

} // namespace LLDigWiz
