/*
 * Takes the weight the user typed and reads the angle belonging to it, for the first or the second
 * pair as m_bSecond selects. Enter offers the suggested weight; Next stores the typed one, starts
 * the read and moves on, and the job's end stores the angle and marks it as read. The rate step
 * accepts a rate only when both marks are set.
 */
#include "weight/CWeightEntryStep.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"

using namespace wizid;

CWeightEntryStep::CWeightEntryStep(UINT templateId, WizardHost& host, WizardRun& run, bool second)
    : CWizStep(templateId, host, run), m_bSecond(second)
{
    SetTexts({{IdNote, 12086}});
}

int CWeightEntryStep::Edit() const
{
    return m_bSecond ? IdActual2 : IdActual1;
}

BOOL CWeightEntryStep::OnInitDialog()
{
    CWizStep::OnInitDialog();
    ReformatOnLeave(Edit());
    return TRUE;
}

void CWeightEntryStep::Enter()
{
    const levelwiz::WeightCalData& weight = Run().weight;
    if (!m_bSecond)
        SetDlgItemText(IdLevelUnit, weight.UnitName);
    const float suggested = m_bSecond ? weight.Suggested2 : weight.Suggested1;
    SetDlgItemText(Edit(), QString::asprintf("%f", static_cast<double>(suggested)));
}

CWizStep::Verdict CWeightEntryStep::Next()
{
    const std::optional<float> actual = TypedNumber(Edit());
    if (!actual)
        return Verdict::Stay;
    (m_bSecond ? Run().weight.Actual2 : Run().weight.Actual1) = *actual;
    const int device = TakeDevice();
    // The halt is tested before the missing device: a halted step keeps the user here, while a
    // mere lack of a device lets them go on with no new angle and the read mark unchanged.
    if (Halted())
        return Verdict::Stay;
    if (device < 0)
        return Verdict::Go;
    const Request angle{levelcmd::kReadDiagnosticGroup,
                        levelcmd::DiagnosticGroupRequest(levelcmd::DiagnosticGroup::Deflection)};
    StartJob(SlotNext, kJobLockWait, [angle](device::PageConversation& talk) { return ReadAll(talk, {angle}); },
             [this](const JobEnd& end) {
                 // A failed read leaves before the angle and its mark are touched, so a failure
                 // does not mark an angle as read.
                 if (!end.ok)
                     return Halt(end.failText);
                 const float degrees = end.record.f32(MakerRecordOffset::Memory03100030);
                 (m_bSecond ? Run().weight.Angle2 : Run().weight.Angle1) = degrees;
                 (m_bSecond ? Run().weightAngle2Read : Run().weightAngle1Read) = true;
             });
    return Verdict::Go;
}
