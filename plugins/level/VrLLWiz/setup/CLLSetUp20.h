#pragma once

// Setup wizard, without temperature compensation: the SG of the lower process fluid and, for
// Interface, of the upper one. Shown, it reads entry 0 of their tables; Next makes each table one
// entry at 0.0 °C with the SG typed, ended by an entry of SG 0.0, and the wizard then goes on to
// its finish step. An edit left holding no number shows its last number again.

#include "steps/CWizStep.h"

namespace LLSetUp {

class CLLSetUp20 : public CWizStep {
public:
    CLLSetUp20(WizardHost& host, WizardRun& run);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
    // The edit's number becomes the fluid's SG; anything else shows the SG again ("%f").
    void TakeOnLeave(int editId, float& sg);
    void ShowSg(int editId, float sg);

    int m_nApplication = 0; // the PV's application as the run knows it when the step is shown
    bool m_bRead = false;   // the edits show the device's SG: what they hold may be written
    float m_fLowerSg = 0.0f;
    float m_fUpperSg = 0.0f;
};

} // namespace LLSetUp
