/*
 * Collects the fluid's specific gravity from the user and the displacer's sizes from the device
 * for the wet/dry calibration. Enter starts the device job, whose results go into Run().wetDry;
 * Next adds the typed number there as lowerSg.
 */
#include "calibration/CLLWetDryCal02.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;
using levelcmd::Parameter;

namespace LLWetDryCal {

CLLWetDryCal02::CLLWetDryCal02(WizardHost& host, WizardRun& run) : CWizStep(6046, host, run)
{
    SetTexts({{IdNote, 12075}});
}

BOOL CLLWetDryCal02::OnInitDialog()
{
    CWizStep::OnInitDialog();
    ReformatOnLeave(IdEdit);
    return TRUE;
}

void CLLWetDryCal02::Enter()
{
    if (TakeDevice() < 0)
        return;
    const std::vector<Request> reads = {
        {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(Parameter::DisplacerVolume)},
        {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(Parameter::DisplacerLength)},
        {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(Parameter::RodLength)}};
    StartJob(
        SlotEnter, kJobLockWait,
        [reads](device::PageConversation& talk) {
            // The level offset is reset before the reads. If that fails, the reads are left out
            // and the reset's own failure text stops the step.
            const JobEnd reset = ResetLevelOffset(talk);
            return reset.ok ? ReadAll(talk, reads) : reset;
        },
        [this](const JobEnd& end) {
            if (!end.ok)
                return Halt(end.failText);
            const levelwiz::Displacer d = levelwiz::DisplacerOf(end.record);
            WizardRun::WetDry& wetDry = Run().wetDry;
            wetDry.volume = d.volume;
            wetDry.length = d.length;
            wetDry.arm = d.arm;
        });
}

CWizStep::Verdict CLLWetDryCal02::Next()
{
    // Without a number the step stays where it is, and wetDry.lowerSg keeps its earlier value.
    const std::optional<float> sg = TypedNumber(IdEdit);
    if (!sg)
        return Verdict::Stay;
    Run().wetDry.lowerSg = *sg;
    return Verdict::Go;
}

} // namespace LLWetDryCal
