/*
 * Writes the answer stored by CLLRTDWiz01 to the device's RTD flag. The choice is read when the
 * plan is made, so going back and answering differently changes what the next plan sends.
 */
#include "short/CLLRTDWiz02.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;

namespace LLRTDWiz {

CLLRTDWiz02::CLLRTDWiz02(WizardHost& host, WizardRun& run) : CResultStep(6015, host, run, {{IdEdit, TxtNoteLoop}}) {}

CResultStep::Plan CLLRTDWiz02::MakePlan()
{
    const Request write{levelcmd::kWriteCode,
                        levelcmd::CodeRequest(levelcmd::Code::RtdInstalled,
                                              static_cast<BYTE>(Run().rtd.installChoice))};
    return {[write](device::PageConversation& talk) { return WriteAll(talk, {write}); }, 0};
}

} // namespace LLRTDWiz
