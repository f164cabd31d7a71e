/*
 * Supplies the base class with a plan of one command, sent without data because the device uses
 * its own present position.
 */
#include "short/CLLDryWiz02.h"

#include "WizIds.h"

#include "LevelCommandIds.h"

#include "device/PageConversation.h"

using namespace wizid;

namespace LLDryWiz {

CLLDryWiz02::CLLDryWiz02(WizardHost& host, WizardRun& run) : CResultStep(6054, host, run, {{IdMarkedNote, 12062}}) {}

CResultStep::Plan CLLDryWiz02::MakePlan()
{
    return {[](device::PageConversation& talk) { return WriteAll(talk, {{levelcmd::kMarkDryCouplingPoint, {}}}); },
            0};
}

} // namespace LLDryWiz
