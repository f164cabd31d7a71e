/*
 * Turns the values left in Run().trim into a new level offset and plans a single parameter write
 * for it. CResultStep calls MakePlan, then runs the work it returns as a job or shows its text.
 */
#include "short/CLLTrimPVWiz03.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;

namespace LLTrimPVWiz {

CLLTrimPVWiz03::CLLTrimPVWiz03(WizardHost& host, WizardRun& run) : CResultStep(6064, host, run, {{IdNote, 12072}}) {}

CResultStep::Plan CLLTrimPVWiz03::MakePlan()
{
    const WizardRun::Trim& trim = Run().trim;
    const float offset = levelwiz::TrimmedOffset(trim.measured, trim.pv, trim.oldOffset);
    const std::optional<QByteArray> write =
        levelcmd::ParameterRequest(levelcmd::Parameter::LevelOffset, trim.pvUnit, offset);
    // Without a request for this unit and offset, the plan carries only a text and nothing is
    // sent.
    if (!write)
        return {{}, TxtResultWrong};
    return {[data = *write](device::PageConversation& talk) {
                return WriteAll(talk, {{levelcmd::kWriteParameter, data}});
            },
            0};
}

} // namespace LLTrimPVWiz
