/*
 * Takes a level typed by the user and pairs it with the torque-tube angle the device then reports.
 * Enter only fetches the PV unit for the label. Next stores the level at once, then starts a job
 * whose callback stores the angle and its read flag, so the host must wait for that job before a
 * later step uses them.
 */
#include "calibration/CLevelEntryStep.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace wizid;

CLevelEntryStep::CLevelEntryStep(UINT templateId, WizardHost& host, WizardRun& run, bool second)
    : CWizStep(templateId, host, run), m_bSecond(second)
{
    SetTexts({{IdNote, TxtEnterLevel}});
}

BOOL CLevelEntryStep::OnInitDialog()
{
    CWizStep::OnInitDialog();
    ReformatOnLeave(IdEdit);
    return TRUE;
}

void CLevelEntryStep::Enter()
{
    if (TakeDevice() < 0)
        return;
    // The PV's unit and application for the label.
    const std::vector<Request> reads = {{levelcmd::kReadLoopCurrentAndPercent, {}},
                                        {levelcmd::kReadOutputInformation, {}},
                                        {levelcmd::kReadVariableAssignments, {}}};
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 const HartDevTable& r = end.record;
                 const int application = r.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
                 const BYTE unit = r.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
                 SetDlgItemText(IdLevelUnit, levelwiz::PvUnitName(application, unit));
             });
}

CWizStep::Verdict CLevelEntryStep::Next()
{
    const std::optional<float> level = TypedNumber(IdEdit);
    if (!level)
        return Verdict::Stay;
    // m_bSecond picks the slot here and in the callback, so two instances can fill both halves of
    // one run's levels.
    WizardRun::Levels& levels = Run().levels;
    (m_bSecond ? levels.level2 : levels.level1) = *level;
    const int device = TakeDevice();
    if (Halted())
        return Verdict::Stay;
    // With no device there is no angle to read; the wizard moves on without setting the read flag.
    if (device < 0)
        return Verdict::Go;
    const bool resetFirst = !m_bSecond;
    StartJob(
        SlotNext, kJobLockWait,
        [resetFirst](device::PageConversation& talk) {
            // The reset comes before the angle is read. It is skipped for the second level, whose
            // angle is then read with the offset left as it was.
            if (resetFirst) {
                const JobEnd reset = ResetLevelOffset(talk);
                if (!reset.ok)
                    return reset;
            }
            talk.Progress(25);
            return ReadAll(talk, {{levelcmd::kReadDiagnosticGroup,
                                   levelcmd::DiagnosticGroupRequest(levelcmd::DiagnosticGroup::Deflection)}});
        },
        [this](const JobEnd& end) {
            // A failure leaves the read flag unset and halts the step, which keeps the host from
            // advancing.
            if (!end.ok)
                return Halt(end.failText);
            WizardRun::Levels& levels = Run().levels;
            const float angle = end.record.f32(MakerRecordOffset::Memory03100030);
            (m_bSecond ? levels.angle2 : levels.angle1) = angle;
            (m_bSecond ? levels.angle2Read : levels.angle1Read) = true;
        });
    return Verdict::Go;
}
