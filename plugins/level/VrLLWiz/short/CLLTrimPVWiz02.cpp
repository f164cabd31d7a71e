/*
 * When the step is shown, a job on a worker reads the PV, its unit and the present level offset;
 * its end, back on the UI thread, puts them into Run().trim and names the unit beside the edit.
 * Next adds the level the user typed. CLLTrimPVWiz03 works out the new offset from these four
 * values, so both halves have to be in place before it runs.
 */
#include "short/CLLTrimPVWiz02.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace wizid;

namespace LLTrimPVWiz {

namespace {

constexpr std::size_t kLevelOffset = 4; // parameter 4 of command 128

} // namespace

CLLTrimPVWiz02::CLLTrimPVWiz02(WizardHost& host, WizardRun& run) : CWizStep(6049, host, run)
{
    SetTexts({{IdNote, TxtEnterLevel}});
}

BOOL CLLTrimPVWiz02::OnInitDialog()
{
    CWizStep::OnInitDialog();
    ReformatOnLeave(IdEdit);
    return TRUE;
}

void CLLTrimPVWiz02::Enter()
{
    if (TakeDevice() < 0)
        return;
    const std::vector<Request> reads = {
        {levelcmd::kReadDynamicVariables, {}},
        {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(levelcmd::Parameter::LevelOffset)}};
    // The closure holds its own copy of reads, as the job runs on after Enter has returned.
    StartJob(SlotEnter, kJobLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 WizardRun::Trim& trim = Run().trim;
                 trim.pv = end.record.f32(DevTableOffset::PvBlock + DevTableOffset::VarValue);
                 trim.pvUnit = end.record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
                 // The table holds four-byte floats, so parameter 4 lies 4 * 4 = 16 bytes past its
                 // start.
                 trim.oldOffset = end.record.f32(MakerRecordOffset::FloatTable128 + 4 * kLevelOffset);
                 SetDlgItemText(IdUnitLabel, levelwiz::LengthOrDensityName(trim.pvUnit));
             });
}

CWizStep::Verdict CLLTrimPVWiz02::Next()
{
    const std::optional<float> measured = TypedNumber(IdEdit);
    if (!measured)
        return Verdict::Stay;
    Run().trim.measured = *measured;
    return Verdict::Go;
}

} // namespace LLTrimPVWiz
