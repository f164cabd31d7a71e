#pragma once

// "Weight-based Cal", steps 5 and 8: the actual value of the weight hung, as the user reads it in
// the weight unit, and the torque-tube angle the device reports with it.

#include "steps/CWizStep.h"

class CWeightEntryStep : public CWizStep {
public:
    // second: the run's second weight and angle (edit 6053), else its first (edit 6143, with the
    // weight unit beside it).
    CWeightEntryStep(UINT templateId, WizardHost& host, WizardRun& run, bool second);
    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;
    int Edit() const;

    const bool m_bSecond;
};
