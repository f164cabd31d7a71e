#pragma once

// The calibration-input read of the two-point and single-point calibrations: the displacer, the
// PV's application and unit, the process temperature and the fluids' SG tables are read, and the
// run's rate is computed from them and the levels and angles of the run. The two-point form ends
// the wizard at once when the first angle is greater than the second; the two-point form reads the
// whole SG tables only when the device compensates for temperature, the single-point form always.

#include "steps/CWizStep.h"

class CInputReadStep : public CWizStep {
public:
    CInputReadStep(UINT templateId, WizardHost& host, WizardRun& run, bool twoPoint);

private:
    void Enter() override;
    void Compute(const HartDevTable& record);

    const bool m_bTwoPoint;
};
