/*
 * Runs the burst mode page on the UI thread: it shows the record a job hands over, adapts the
 * controls to the chosen command and turns Apply into a write job. Page hooks and a change of
 * message start a read job; the job's end comes back through ShowData, which fills the widgets and
 * takes the snapshot m_shown, and OnJobEnded, which re-enables them. OnApply compares the current
 * form with that snapshot through PlanApply. m_record is the shared state behind it all: units,
 * trigger level, mode and the write lock are read from it.
 */
#include "VrPushCycle.h"

#include "DeviceAccess.h"
#include "PushCycleIds.h"
#include "PushCycleTemplate.h"
#include "PushCycleTexts.h"

#include "base/Language.h"
#include "device/VrDevice.h"
#include "fieldlink/BurstConfigOffsets.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>

using namespace pushcycle;

namespace {

namespace bo = BurstConfigOffset;
namespace off = DevTableOffset;

} // namespace

VrPushCycle::VrPushCycle(QWidget* parent) : CTablePage(IDD, parent) {}

VrPushCycle::~VrPushCycle()
{
    // Job callbacks hold this page's pointer, so the jobs have to stop before the window and the
    // members go.
    StopAllJobs();
    DestroyWindow();
}

void VrPushCycle::OnDestroy()
{
    StopAllJobs();
    CTablePage::OnDestroy();
}

BOOL VrPushCycle::OnInitDialog()
{
    CTablePage::OnInitDialog();
    FillList(IdCommandList, CommandChoices());
    FillList(IdTriggerModeList, TriggerModes());
    Localize();
    return TRUE;
}

bool VrPushCycle::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrPushCycle::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrPushCycle> table[] = {
        {IdApply, BN_CLICKED, &VrPushCycle::OnApply},
        {IdMessageList, CBN_SELCHANGE, &VrPushCycle::OnMessageChanged},
        {IdCommandList, CBN_SELCHANGE, &VrPushCycle::OnCommandChanged},
        {IdTriggerModeList, CBN_SELCHANGE, &VrPushCycle::OnTriggerModeChanged},
    };
    // The base class sees only the commands that this table did not handle.
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrPushCycle::Localize()
{
    setWindowTitle(GetResString(QStringLiteral("PushCycle"), TxtCaption, QStringLiteral("Burst Configure")));
    std::vector<std::pair<int, int>> texts = {
        {IdMessageLabel, TxtBurstMessage}, {IdPeriodLabel, TxtBurstPeriod}, {IdCommandLabel, TxtCommandCode},
        {IdModeLabel, TxtBurstMode}, {IdPeriodUnit, TxtSeconds}, {IdCommandGroup, TxtCommandGroup},
        {IdModeGroup, TxtModeGroup}, {IdMessageGroup, TxtMessageGroup}, {IdPeriodGroup, TxtPeriodGroup},
        {IdTriggerGroup, TxtTriggerGroup}, {IdTriggerModeLabel, TxtTriggerMode},
        {IdClassificationLabel, TxtClassification}, {IdUnitsLabel, TxtUnits},
        {IdTriggerLevelLabel, TxtTriggerLevel}, {IdSlotsGroup, TxtSlotsGroup}, {IdApply, TxtApply},
    };
    // Labels and texts run in parallel: slot 3 pairs control 15036 with text 15023.
    for (int i = 0; i < kSlotCount; ++i)
        texts.push_back({IdSlotLabel0 + i, TxtSlot0 + i});
    for (const auto& [control, text] : texts) {
        // A group box shows its caption as a title, so it cannot go through SetDlgItemText like
        // the rest.
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(PushCycleText(text));
        else
            SetDlgItemText(control, PushCycleText(text));
    }
    // Refilling drops the selection, so it is restored from the record: 1 selects row 0 (On), 0
    // selects row 1 (Off), and other values leave no row selected.
    FillList(IdModeList, {BurstModeText(TxtOn), BurstModeText(TxtOff)});
    const BYTE control = m_record.u8(off::BurstModeControl);
    if (control <= 1)
        GetDlgItemAs<QComboBox>(IdModeList)->setCurrentIndex(control == 1 ? 0 : 1);
}

// --- page hooks ---

void VrPushCycle::OnPageRefresh()
{
    const int index = VrDevice::GetCurrentDeviceIndex();
    if (index != m_nDevIndex) {
        // Another device: what the page knew is not its.
        StopAllJobs();
        m_record = HartDevTable::Initial();
        m_nDevIndex = index;
    }
    StartRead();
}

void VrPushCycle::OnPageActive()
{
    // Starts from a blank record, so values of an earlier device are not taken for this one's
    // while the read is under way.
    ClearFields();
    m_record = HartDevTable::Initial();
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    if (auto* box = GetDlgItemAs<QComboBox>(IdClassificationList))
        InitComboString(*box, ClassificationTable());
    StartRead();
}

void VrPushCycle::OnPageSelected()
{
    // Ends the running jobs before the record they belong to is replaced.
    OnPageStop();
    ClearFields();
    m_record = HartDevTable::Initial();
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    StartRead();
}

void VrPushCycle::OnPageStop()
{
    StopAllJobs();
    // Goes through the lock test in EnableControls, so controls of a device whose record shows it
    // locked stay disabled.
    EnableControls(true);
    PageUnLock();
    SetProgress(0);
}

void VrPushCycle::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void VrPushCycle::OnPageLocalize()
{
    Localize();
}

BOOL VrPushCycle::IsBusy()
{
    return m_jobs.AnyRunning();
}

void VrPushCycle::OnJobEnded()
{
    // Set by ShowData and cleared here and in StopAllJobs, so it tells a job that delivered a
    // record from one that gave up early.
    if (!m_dataShown) {
        // The job never got the device (or found nothing to show): what the user typed stays.
        if (!m_jobs.Any())
            EnableControls(true);
        return;
    }
    m_dataShown = false;
    // The order matters: this enables the whole of kControls, including units, classification and
    // trigger level, and OnCommandChanged then disables those that the command does not allow.
    EnableControls(true);
    OnCommandChanged();
    if (m_jobs.Any())
        EnableControls(false); // the other job still runs
}

// --- lists ---

void VrPushCycle::FillList(int id, const QStringList& items)
{
    if (auto* box = GetDlgItemAs<QComboBox>(id)) {
        CleanCombo(*box);
        box->addItems(items);
        // Leaves no row selected; a caller that wants one selects it afterwards.
        box->setCurrentIndex(-1);
    }
}

int VrPushCycle::ListIndex(int id) const
{
    auto* box = GetDlgItemAs<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}

QString VrPushCycle::ListText(int id) const
{
    auto* box = GetDlgItemAs<QComboBox>(id);
    return box && box->currentIndex() >= 0 ? box->currentText() : QString();
}

void VrPushCycle::SelectText(int id, const QString& text)
{
    // findText gives -1 for a text the list lacks, which clears the selection instead of keeping a
    // stale row.
    if (auto* box = GetDlgItemAs<QComboBox>(id))
        box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
}

// --- showing ---

void VrPushCycle::ShowData(const HartDevTable& record)
{
    // The copy comes first because the lines below, and later OnCommandChanged, read from
    // m_record.
    m_record = record;
    m_dataShown = true;
    SetProgress(0);
    const HartDevTable& r = m_record;
    const QString period = PeriodText(r);
    SetDlgItemText(IdPeriod, period);
    GetDlgItemAs<QComboBox>(IdTriggerModeList)->setCurrentIndex(TriggerModeRow(r.u8(bo::TriggerMode)));
    FillList(IdCommandList, CommandChoices());
    const CodeTable classes = ClassificationTable();
    SelectText(IdClassificationList, classes.GetStrByCode(r.u8(bo::TriggerClassification)));
    SetDlgItemText(IdTriggerLevel, TriggerLevelText(r));
    for (int i = 0; i < kSlotCount; ++i)
        SetDlgItemText(IdSlot0 + i, QString::number(r.u8(bo::SlotVariables + i)));
    const BYTE message = r.u8(off::BurstMessageIndex);
    // The list has rows 0 to 2 only; a higher message number shows no row, while the snapshot
    // keeps the number itself.
    GetDlgItemAs<QComboBox>(IdMessageList)->setCurrentIndex(message <= 2 ? message : -1);
    m_shown.message = message;
    const BYTE control = r.u8(off::BurstModeControl);
    if (control <= 1)
        GetDlgItemAs<QComboBox>(IdModeList)->setCurrentIndex(control == 1 ? 0 : 1);
    const QString command = QString::number(r.u16(off::BurstCommand));
    SelectText(IdCommandList, command);
    SetDlgItemText(IdCommandText, command);
    m_shown.command = command.toInt();
    m_shown.period = period;
    // Read back from the widgets, as TakeForm does, so Apply compares texts that took the same
    // path. This happens before OnJobEnded lets OnCommandChanged rework the trigger fields.
    m_shown.level = GetDlgItemText(IdTriggerLevel);
    for (int i = 0; i < kSlotCount; ++i)
        m_shown.slotTexts[static_cast<std::size_t>(i)] = GetDlgItemText(IdSlot0 + i);
    m_shown.mode = ListIndex(IdModeList);
    m_shown.triggerMode = ListIndex(IdTriggerModeList);
    m_shown.triggerModeCode = r.u8(bo::TriggerMode);
    const int classIndex = ListIndex(IdClassificationList);
    // The rows follow the codes from 64 up, so row 2 is code 66; no row becomes 0, meaning none.
    m_shown.classification = classIndex < 0 ? 0 : kFirstClassification + classIndex;
}

void VrPushCycle::ClearFields()
{
    SetDlgItemText(IdPeriod, QString());
    for (int id : {IdMessageList, IdCommandList, IdModeList})
        GetDlgItemAs<QComboBox>(id)->setCurrentIndex(-1);
}

// Rebuilds the trigger fields and slots for the selected command, both when the user picks one and
// after a job has shown new data. Trigger mode and level are taken from the record again, so what
// was typed there is replaced.
void VrPushCycle::OnCommandChanged()
{
    const QString command = ListText(IdCommandList);
    SetDlgItemText(IdCommandText, command);
    const HartDevTable& r = m_record;
    const BYTE triggerMode = r.u8(bo::TriggerMode);
    auto* modes = GetDlgItemAs<QComboBox>(IdTriggerModeList);
    auto* classes = GetDlgItemAs<QComboBox>(IdClassificationList);
    // Trigger mode 0 uses no level, so the level is editable only for a nonzero mode in the
    // record.
    const bool levelShown = triggerMode != 0;
    if (command == u"2") {
        FillList(IdTriggerModeList, TriggerModes());
        modes->setCurrentIndex(TriggerModeRow(triggerMode));
        // Command 2 is measured in percent and has no classification; the emptied list makes
        // TakeForm report -1.
        CleanCombo(*classes);
        SetDlgItemText(IdUnits, QStringLiteral("%"));
        EnableButton(IdTriggerLevel, levelShown);
    } else if (IsVariableCommand(command)) {
        FillList(IdTriggerModeList, TriggerModes());
        modes->setCurrentIndex(TriggerModeRow(triggerMode));
        // Kept for PlanApply and set only in this branch, so after a switch to another kind of
        // command it still holds the earlier code.
        m_unitsCode = r.u8(off::PvRangeUnit);
        const TriggerUnits units = UnitsOfRangeCode(m_unitsCode);
        InitComboString(*classes, ClassificationTable());
        SelectText(IdClassificationList, ClassificationTable().GetStrByCode(units.classification));
        SetDlgItemText(IdUnits, units.text);
        EnableButton(IdTriggerLevel, levelShown);
    } else {
        // Other commands get just the first trigger mode, code 0, and neither level nor units.
        FillList(IdTriggerModeList, {TriggerModes().front()});
        modes->setCurrentIndex(0);
        CleanCombo(*classes);
        SetDlgItemText(IdUnits, QString());
        EnableButton(IdTriggerLevel, false);
    }
    // Both fields show derived values, so they are disabled in each case, also after
    // EnableControls has just switched them on.
    EnableButton(IdClassificationList, false);
    EnableButton(IdUnits, false);
    const bool levelKept = levelShown && (command == u"2" || IsVariableCommand(command));
    SetDlgItemText(IdTriggerLevel, levelKept ? TriggerLevelText(r) : QString());
    // Only commands 9 and 33 carry device variables picked by slot; for others the slot edits are
    // disabled but keep their text.
    const bool withSlots = command == u"9" || command == u"33";
    for (int i = 0; i < kSlotCount; ++i)
        EnableButton(IdSlot0 + i, withSlots);
}

void VrPushCycle::OnTriggerModeChanged()
{
    // Row 0 is mode code 0. No selection gives -1, which counts as not continuous and leaves the
    // level editable.
    const bool continuous = ListIndex(IdTriggerModeList) == 0;
    EnableButton(IdTriggerLevel, !continuous);
    SetDlgItemText(IdTriggerLevel, continuous ? QString() : TriggerLevelText(m_record));
}

void VrPushCycle::OnMessageChanged()
{
    // With no row selected the index is -1, which the cast alone would turn into 255; max makes it
    // message 0.
    m_message = static_cast<BYTE>(std::max(0, ListIndex(IdMessageList)));
    StartRead();
}

void VrPushCycle::EnableControls(bool enable)
{
    // Disabling takes effect regardless; enabling also needs an unlocked record. Access state 1
    // with level 2 keeps the controls off, while state 1 with level 3 allows them. The slot edits
    // are not in kControls and follow OnCommandChanged instead.
    const bool allowed = enable && !BurstWritesLocked(m_record);
    for (int id : kControls)
        EnableButton(id, allowed);
}

BurstForm VrPushCycle::TakeForm() const
{
    // Plain copies of the widget contents, so PlanApply can work without the page. Lists without a
    // selection give -1 or an empty text.
    BurstForm f;
    f.message = ListIndex(IdMessageList);
    f.period = GetDlgItemText(IdPeriod);
    f.command = GetDlgItemText(IdCommandText);
    f.chosenCommand = ListText(IdCommandList);
    f.mode = ListIndex(IdModeList);
    f.triggerMode = ListIndex(IdTriggerModeList);
    f.classification = ListIndex(IdClassificationList);
    f.level = GetDlgItemText(IdTriggerLevel);
    for (int i = 0; i < kSlotCount; ++i)
        f.slotTexts[static_cast<std::size_t>(i)] = GetDlgItemText(IdSlot0 + i);
    return f;
}

void VrPushCycle::OnApply()
{
    if (m_nDevIndex < 0)
        return;
    const HartDevTable& r = m_record;
    const BurstForm form = TakeForm();
    const ApplyOutcome outcome =
        PlanApply(form, m_shown, r.f32(off::PvLowerRange), r.f32(off::PvUpperRange), m_unitsCode);
    // A refused form sends nothing, and the controls keep what the user entered.
    if (outcome.errorText != 0) {
        platform::MessageBox(GetSafeHwnd(), PushCycleText(outcome.errorText), QString(),
                             outcome.askYesNo ? MB_YESNO : MB_OK);
        return;
    }
    m_message = static_cast<BYTE>(form.message < 0 ? 0xFF : form.message);
    const BurstPlan plan = outcome.plan;
    // The plan is captured by value because the job runs on a worker thread after this function
    // has returned.
    StartJob(SlotWrite, [plan](device::PageConversation& talk) { WriteBurst(talk, plan); });
}

void VrPushCycle::StopAllJobs()
{
    m_jobs.StopAll();
    // Otherwise the next job's end would be taken for one that delivered data.
    m_dataShown = false;
}

void VrPushCycle::StartRead()
{
    // Copied on the UI thread, so the worker does not touch m_message while the user may be
    // changing it.
    const BYTE message = m_message;
    StartJob(SlotRead, [message](device::PageConversation& talk) { ReadBurst(talk, message); });
}
