/*
 * When shown, the step has a worker read the variable assignments and the RTD code, and keeps the
 * application index and the RTD flag in the run. CLLWeightBase01a decides by that index whether to
 * ask for an SG range.
 */
#include "weight/CLLWeightBase01.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "global/TableAliases.h"

using namespace wizid;

namespace LLWeightBase {

CLLWeightBase01::CLLWeightBase01(WizardHost& host, WizardRun& run) : CWizStep(6030, host, run)
{
    SetTexts({{IdNote, TxtWarningManual}});
}

void CLLWeightBase01::Enter()
{
    if (TakeDevice() < 0)
        return;
    const std::vector<Request> reads = {
        {levelcmd::kReadVariableAssignments, {}},
        {levelcmd::kReadCode, levelcmd::ReadCodeRequest(levelcmd::Code::RtdInstalled)}};
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 // The device reports a code, but the run keeps its index in PvIsTable, which is
                 // what later steps compare with levelwiz::AppDensity.
                 const int code = end.record.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
                 Run().weight.AppIndex = CodeTable(PvIsTable).GetIndexByCode(code);
                 Run().weightRtdInstalled = levelwiz::RtdInstalled(end.record);
             });
}

} // namespace LLWeightBase
