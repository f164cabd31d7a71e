/*
 * Runs the alarm settings page on the UI thread: it shows the records the jobs deliver and turns
 * the user's edits into a write. A refresh starts the read job, whose replies arrive through
 * ShowData. That stores the record and the view built from it, and Apply compares the controls
 * with that view to plan the write. Starting a job disables Apply; OnJobEnded or a page hook that
 * stops the jobs enables it again. Jobs are stopped before the window is destroyed, because they
 * call into this page.
 */
#include "CLLAlarmSet.h"

#include "AlarmSetIds.h"
#include "AlarmSetTexts.h"

#include "device/VrDevice.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QGroupBox>

using namespace llalarm;

namespace {

// The unit labels of the PV limits, whose group a PV without limits of its own has disabled.
constexpr int kPvLimitUnits[] = {IdPvHiHiUnit, IdPvHiUnit, IdPvLoUnit, IdPvLoLoUnit};
constexpr int kPvLimitLabels[] = {IdPvHiHiLabel, IdPvHiLabel, IdPvLoLabel, IdPvLoLoLabel};

} // namespace

CLLAlarmSet::CLLAlarmSet(QWidget* parent) : CTablePage(IDD, parent) {}

CLLAlarmSet::~CLLAlarmSet()
{
    StopJobs();
    DestroyWindow();
}

void CLLAlarmSet::OnDestroy()
{
    StopJobs();
    CTablePage::OnDestroy();
}

BOOL CLLAlarmSet::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    return TRUE;
}

bool CLLAlarmSet::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CLLAlarmSet> table[] = {
        {IdApply, BN_CLICKED, &CLLAlarmSet::OnBnClickedApply},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void CLLAlarmSet::Localize()
{
    setWindowTitle(AlarmSetText(TxtCaption));
    static constexpr std::pair<int, int> texts[] = {
        {IdPvGroup, TxtPvAlarm},
        {IdPvHiHiEnable, TxtHiHiEnable},
        {IdPvHiHiLabel, TxtHiHiAlarm},
        {IdPvHiEnable, TxtPvHiEnable},
        {IdPvHiLabel, TxtPvHiAlarm},
        {IdPvLoEnable, TxtPvLoEnable},
        {IdPvLoLabel, TxtPvLoAlarm},
        {IdPvLoLoEnable, TxtLoLoEnable},
        {IdPvLoLoLabel, TxtLoLoAlarm},
        {IdPvDeadbandLabel, TxtPvDeadband},
        {IdProcessGroup, TxtProcessAlarm},
        {IdProcessHiEnable, TxtProcessHiEnable},
        {IdProcessHiLabel, TxtProcessHiAlarm},
        {IdProcessLoEnable, TxtProcessLoEnable},
        {IdProcessLoLabel, TxtProcessLoAlarm},
        {IdElectronicsGroup, TxtElectronicsAlarm},
        {IdElectronicsHiEnable, TxtElectronicsHiEnable},
        {IdElectronicsHiLabel, TxtElectronicsHiAlarm},
        {IdElectronicsLoEnable, TxtElectronicsLoEnable},
        {IdElectronicsLoLabel, TxtElectronicsLoAlarm},
        {IdTemperatureDeadbandLabel, TxtTemperatureDeadband},
        {IdApply, TxtApply},
    };
    for (const auto& [control, text] : texts) {
        // A group box takes its wording as a title; where the cast gives null, the text goes to
        // the control as ordinary dialog text.
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(AlarmSetText(text));
        else
            SetDlgItemText(control, AlarmSetText(text));
    }
}

// --- page hooks ---

void CLLAlarmSet::OnPageRefresh()
{
    const int index = VrDevice::GetCurrentDeviceIndex();
    // On the same device a read already under way is left to finish, since StartRead returns when
    // its slot is busy.
    if (index != m_nDevIndex)
        StopJobs(); // another device: its jobs are not this one's
    m_nDevIndex = index;
    StartRead();
}

void CLLAlarmSet::OnPageStop()
{
    StopJobs();
    PageUnLock();
    SetProgress(0);
    // A stopped job never got to give the controls back.
    EnableButton(IdApply, TRUE);
    // This also drops edits that were not applied, as the controls go back to the last record.
    if (m_bShown)
        ShowData();
}

void CLLAlarmSet::OnPageActive()
{
    // The same reset as in OnPageStop but without redrawing, because a new read follows.
    StopJobs();
    PageUnLock();
    SetProgress(0);
    EnableButton(IdApply, TRUE);
    OnPageRefresh();
}

void CLLAlarmSet::OnPageSelected()
{
    OnPageActive();
}

void CLLAlarmSet::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    // Leaving the page always ends its jobs.
    OnPageStop();
}

void CLLAlarmSet::OnPageLocalize()
{
    Localize();
    if (m_bShown)
        ShowData();
}

BOOL CLLAlarmSet::IsBusy()
{
    return m_jobs.AnyRunning() ? TRUE : FALSE;
}

void CLLAlarmSet::OnJobEnded()
{
    // Also after a job that did not get the device lock: the controls come back.
    if (!m_jobs.Any()) {
        // Neither slot holds a job here. If a read ends beside a running write, Apply stays
        // disabled until the write ends too.
        SetProgress(0);
        EnableButton(IdApply, TRUE);
    }
}

void CLLAlarmSet::StopJobs()
{
    m_jobs.StopAll();
}

// --- showing ---

void CLLAlarmSet::ShowData(const HartDevTable& record)
{
    // The read job posts a record after each answered request, so the page fills step by step and
    // keeps what it got if a later request goes unanswered.
    m_record = record;
    m_bShown = true;
    ShowData();
}

void CLLAlarmSet::ShowData()
{
    const AlarmSetView v = MakeAlarmSetView(m_record);
    // Saved together with filling the controls, so the baseline holds the very texts the user
    // starts from.
    m_shown = v;
    for (int f = 0; f < FieldCount; ++f)
        SetDlgItemText(kFieldEdits[f], v.texts[f]);
    for (int m = 0; m < MarkCount; ++m)
        if (auto* check = GetDlgItemAs<QCheckBox>(kMarkChecks[m]))
            check->setChecked(v.marks[m]);
    for (int id : kPvLimitUnits)
        SetDlgItemText(id, v.pvUnitText);
    SetDlgItemText(IdPvDeadbandUnit, v.pvUnitText);
    // A PV that is no level, interface or density has no limits of its own to show or write.
    const bool pvLimits = HasPvLimits(v.pvVariable);
    // The disabled edits hold empty texts, just as the baseline does, so both sides of Apply's
    // comparison agree on them.
    for (Field f : kPvLimits)
        if (QWidget* edit = GetDlgItem(kFieldEdits[f]))
            edit->setEnabled(pvLimits);
    for (int id : kPvLimitLabels)
        if (QWidget* label = GetDlgItem(id))
            label->setEnabled(pvLimits);
    for (int id : {IdProcessHiUnit, IdProcessLoUnit, IdTemperatureDeadbandUnit})
        SetDlgItemText(id, v.processUnitText);
    for (int id : {IdElectronicsHiUnit, IdElectronicsLoUnit})
        SetDlgItemText(id, v.electronicsUnitText);
}

AlarmSetControls CLLAlarmSet::TakeControls() const
{
    AlarmSetControls now;
    for (int f = 0; f < FieldCount; ++f)
        now.texts[f] = GetDlgItemText(kFieldEdits[f]);
    for (int m = 0; m < MarkCount; ++m) {
        const auto* check = GetDlgItemAs<QCheckBox>(kMarkChecks[m]);
        // A check box that is not found reads as unchecked.
        now.marks[m] = check && check->isChecked();
    }
    return now;
}

void CLLAlarmSet::Say(const QString& text)
{
    platform::MessageBox(GetSafeHwnd(), text, QString(), MB_OK);
}

// --- Apply ---

void CLLAlarmSet::OnBnClickedApply()
{
    if (!m_bShown)
        return; // nothing read from the device yet: nothing to compare with
    // The comparison is with what the page showed last, not with a fresh read of the device. All
    // verdicts but Write return without sending anything and leave the typed values in place.
    const AlarmSetPlan plan = PlanAlarmSetWrite(m_shown, TakeControls());
    switch (plan.verdict) {
    case AlarmSetVerdict::NoChange:
        Say(AlarmSetText(TxtNoChange));
        return;
    case AlarmSetVerdict::NotANumber:
        // A field labelled Hi Alarm gives the message "Hi Alarm: the value is not a number." Its
        // edit then gets the focus.
        Say(AlarmSetText(TxtNotANumber).arg(GetDlgItemText(kFieldLabels[plan.field]).trimmed()));
        if (QWidget* edit = GetDlgItem(kFieldEdits[plan.field]))
            edit->setFocus();
        return;
    case AlarmSetVerdict::IllegalOrder:
        Say(AlarmSetText(TxtIllegalPvAlarm));
        return;
    case AlarmSetVerdict::Write:
        break;
    }
    // StartWrite takes the steps by value and moves them into the job, which can outlive this
    // plan.
    StartWrite(plan.steps);
}
