/*
 * Writes the run's rate to the device to end a rate calibration. MakePlan asks the m_rateOf
 * callback for the rate and hands back either a write job or the text of a refusal.
 */
#include "calibration/CRateWriterStep.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;

CRateWriterStep::CRateWriterStep(UINT templateId, WizardHost& host, WizardRun& run, QString working, RateOf rateOf)
    : CResultStep(templateId, host, run, {}, std::move(working)), m_rateOf(std::move(rateOf))
{
}

CResultStep::Plan CRateWriterStep::MakePlan()
{
    const std::optional<float> rate = m_rateOf(Run());
    const std::optional<QByteArray> request =
        rate && levelwiz::RateAccepted(*rate)
        ? levelcmd::ParameterRequest(levelcmd::Parameter::TorqueRate, levelwiz::kNewtonMetrePerDegree, *rate)
        : std::nullopt;
    if (!request)
        return {{}, TxtResultWrong};
    // The job keeps its own copy of the request, since the local one is gone once MakePlan
    // returns.
    return {[data = *request](device::PageConversation& talk) {
                return WriteAll(talk, {{levelcmd::kWriteParameter, data}});
            },
            0};
}
