/*
 * Asks whether a process RTD is installed, with the device's present state preselected. Enter
 * reads the flag and checks the matching button; Next stores the answer in the run for CLLRTDWiz02
 * to write. This step sends no write itself.
 */
#include "short/CLLRTDWiz01.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

#include <QRadioButton>

using namespace wizid;

namespace LLRTDWiz {

CLLRTDWiz01::CLLRTDWiz01(WizardHost& host, WizardRun& run) : CWizStep(6012, host, run)
{
    SetTexts({{IdRtdQuestion, 12053}, {IdYes, 12054}, {IdNo, 12055}});
}

void CLLRTDWiz01::Enter()
{
    if (TakeDevice() < 0)
        return;
    const Request read{levelcmd::kReadCode, levelcmd::ReadCodeRequest(levelcmd::Code::RtdInstalled)};
    StartJob(SlotEnter, kJobLockWait, [read](device::PageConversation& talk) { return ReadAll(talk, {read}); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 const bool installed = levelwiz::RtdInstalled(end.record);
                 GetDlgItemAs<QRadioButton>(installed ? IdYes : IdNo)->setChecked(true);
             });
}

CWizStep::Verdict CLLRTDWiz01::Next()
{
    const auto* yes = GetDlgItemAs<QRadioButton>(IdYes);
    // Yes gives 1 and No gives 0, the values later sent as the code. If neither button is checked,
    // the answer counts as No.
    Run().rtd.installChoice = yes && yes->isChecked() ? 1 : 0;
    return Verdict::Go;
}

} // namespace LLRTDWiz
