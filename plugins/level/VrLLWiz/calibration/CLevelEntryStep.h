#pragma once

// The level-entry step of the two-point and single-point calibrations: the user types the level
// measured independently in the PV unit the label shows (a density for Density); on Next the
// device reports its present torque-tube angle, which the run keeps with the level. The first
// level of a run sets the device's level offset to 0.0 first.

#include "steps/CWizStep.h"

class CLevelEntryStep : public CWizStep {
public:
    // second: the run's second level and angle, else its first.
    CLevelEntryStep(UINT templateId, WizardHost& host, WizardRun& run, bool second);

    Verdict Next() override;

protected:
    BOOL OnInitDialog() override;

private:
    void Enter() override;

    const bool m_bSecond;
};
