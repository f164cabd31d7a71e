/*
 * Builds the two parameter writes from the unit and temperature that step 1 left in the run, and
 * returns them as a plan for the base class to carry out. The temperature goes first and its
 * offset second.
 */
#include "short/CLLDigWiz02.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;
using levelcmd::Parameter;

namespace LLDigWiz {

CLLDigWiz02::CLLDigWiz02(WizardHost& host, WizardRun& run) : CResultStep(6057, host, run, {{IdNote, TxtNoteLoop}}) {}

CResultStep::Plan CLLDigWiz02::MakePlan()
{
    const WizardRun::Digital& digital = Run().digital;
    const std::optional<QByteArray> temperature =
        levelcmd::ParameterRequest(Parameter::ProcessTemperature, digital.unit, digital.entered);
    const std::optional<QByteArray> offset =
        levelcmd::ParameterRequest(Parameter::ProcessTemperatureOffset, digital.unit, 0.0f);
    // If either request cannot be built, the plan carries a message id and no job, so neither
    // value is sent alone.
    if (!temperature || !offset)
        return {{}, TxtNotANumber};
    const std::vector<Request> writes = {{levelcmd::kWriteParameter, *temperature},
                                         {levelcmd::kWriteParameter, *offset}};
    return {[writes](device::PageConversation& talk) { return WriteAll(talk, writes); }, 0};
}

} // namespace LLDigWiz
