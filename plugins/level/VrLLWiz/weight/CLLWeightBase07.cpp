#include "weight/CLLWeightBase07.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;

namespace LLWeightBase {

CLLWeightBase07::CLLWeightBase07(WizardHost& host, WizardRun& run) : CWizStep(6108, host, run)
{
    SetTexts({{IdNote, TxtMarkCoupling}});
}

CWizStep::Verdict CLLWeightBase07::Next()
{
    levelwiz::WeightCalData& weight = Run().weight;
    weight.ComputeRate();
    // A rate from angles this run did not read is none.
    if (!(Run().weightAngle1Read && Run().weightAngle2Read))
        weight.RateOk = 0;
    const std::optional<QByteArray> write =
        levelcmd::ParameterRequest(levelcmd::Parameter::TorqueRate, levelwiz::kNewtonMetrePerDegree, weight.Rate);
    if (!weight.RateOk || !write || TakeDevice() < 0)
        return Halted() ? Verdict::Stay : Verdict::Go;
    // The result step shows how the write went, once it has ended.
    StartJob(SlotNext, kJobLockWait,
             [data = *write](device::PageConversation& talk) {
                 return WriteAll(talk, {{levelcmd::kWriteParameter, data}});
             },
             [this](const JobEnd& end) { Run().rateWritten = end.ok; });
    return Verdict::Go;
}

} // namespace LLWeightBase
