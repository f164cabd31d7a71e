#pragma once

// The end of the rate calibrations: the torque-tube rate the run computed goes to the device in
// newton-metres per degree, or, when the run has no rate the device may take (outside 0.1 to 100,
// not finite, or not computed from this run's reads), "Result Calibrated is wrong." and nothing
// is sent.

#include "steps/CResultStep.h"

#include <functional>
#include <optional>

class CRateWriterStep : public CResultStep {
public:
    // rateOf: the run's rate when it may be written.
    using RateOf = std::function<std::optional<float>(const WizardRun& run)>;
    CRateWriterStep(UINT templateId, WizardHost& host, WizardRun& run, QString working, RateOf rateOf);

private:
    Plan MakePlan() override;

    RateOf m_rateOf;
};
