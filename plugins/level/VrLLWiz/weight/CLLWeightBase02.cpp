/*
 * When shown, the step reads the displacer's weight, volume and length and the rod length, one
 * request each, hands the record to Run().weight and shows the weight unit's name. The user enters
 * nothing here.
 */
#include "weight/CLLWeightBase02.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;
using levelcmd::Parameter;

namespace LLWeightBase {

CLLWeightBase02::CLLWeightBase02(WizardHost& host, WizardRun& run) : CWizStep(6103, host, run)
{
    SetTexts({{IdNote, 12084}});
}

void CLLWeightBase02::Enter()
{
    if (TakeDevice() < 0)
        return;
    std::vector<Request> reads;
    for (Parameter p : {Parameter::DisplacerWeight, Parameter::DisplacerVolume, Parameter::DisplacerLength,
                        Parameter::RodLength})
        reads.push_back({levelcmd::kReadParameter, levelcmd::ReadParameterRequest(p)});
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 // ReadAll fails at the first read that is refused, so TakeDisplacer gets a record
                 // only after all four were accepted.
                 Run().weight.TakeDisplacer(end.record);
                 SetDlgItemText(IdWeightUnit, Run().weight.UnitName);
             });
}

} // namespace LLWeightBase
