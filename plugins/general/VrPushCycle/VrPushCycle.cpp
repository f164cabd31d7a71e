#include "VrPushCycle.h"

#include "PushCycleIds.h"
#include "PushCycleTemplate.h"
#include "PushCycleTexts.h"

#include "base/Language.h"
#include "device/VrDevice.h"
#include "fieldlink/BurstConfigOffsets.h"
#include "fieldlink/HartComm.h"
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

constexpr std::size_t kAccessState = off::ExtA;     // 2428
constexpr std::size_t kAccessLevel = off::ExtA + 1; // 2429

HartDevTable Record(int index)
{
    HartDevTable record = HartDevTable::Initial();
    if (index >= 0 && index < VrDevice::DevCount)
        HartGetDevTable(static_cast<BYTE>(index), record.data(), static_cast<int>(kHartDevTableSize));
    return record;
}

bool IsLocked(const HartDevTable& record)
{
    return record.u8(kAccessState) == 1 && record.u8(kAccessLevel) != 3;
}

} // namespace

VrPushCycle::VrPushCycle(QWidget* parent) : CTablePage(IDD, parent) {}

VrPushCycle::~VrPushCycle()
{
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
    static constexpr platform::MessageEntry<VrPushCycle> table[] = {
        {MsgBurstDataReady, &VrPushCycle::OnDataReady},
        {MsgJobEnded, &VrPushCycle::OnMsgJobEnded},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrPushCycle::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrPushCycle> table[] = {
        {IdApply, BN_CLICKED, &VrPushCycle::OnApply},
        {IdMessageList, CBN_SELCHANGE, &VrPushCycle::OnMessageChanged},
        {IdCommandList, CBN_SELCHANGE, &VrPushCycle::OnCommandChanged},
        {IdTriggerModeList, CBN_SELCHANGE, &VrPushCycle::OnTriggerModeChanged},
    };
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
    for (int i = 0; i < kSlotCount; ++i)
        texts.push_back({IdSlotLabel0 + i, TxtSlot0 + i});
    for (const auto& [control, text] : texts) {
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(PushCycleText(text));
        else
            SetDlgItemText(control, PushCycleText(text));
    }
    FillList(IdModeList, {BurstModeText(TxtOn), BurstModeText(TxtOff)});
    const BYTE control = Record(m_nDevIndex).u8(off::BurstModeControl);
    if (control <= 1)
        GetDlgItemAs<QComboBox>(IdModeList)->setCurrentIndex(control == 1 ? 0 : 1);
}

// --- page hooks ---

void VrPushCycle::OnPageRefresh()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    StartRead();
}

void VrPushCycle::OnPageActive()
{
    ClearFields();
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    if (auto* box = GetDlgItemAs<QComboBox>(IdClassificationList))
        InitComboString(*box, ClassificationTable());
    StartRead();
}

void VrPushCycle::OnPageSelected()
{
    OnPageStop();
    ClearFields();
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    StartRead();
}

void VrPushCycle::OnPageStop()
{
    StopAllJobs();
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
    return std::any_of(m_slots.begin(), m_slots.end(), [](const platform::Thread& t) { return t.IsRunning(); });
}

LRESULT VrPushCycle::OnDataReady(WPARAM wParam, LPARAM lParam)
{
    m_jobs.End(static_cast<int>(wParam), lParam);
    ShowData();
    SetProgress(0);
    EnableControls(true);
    OnCommandChanged();
    if (m_jobs.Any())
        EnableControls(false); // the other job still runs
    return 0;
}

LRESULT VrPushCycle::OnMsgJobEnded(WPARAM wParam, LPARAM lParam)
{
    m_jobs.End(static_cast<int>(wParam), lParam);
    if (!m_jobs.Any())
        EnableControls(true);
    return 0;
}

// --- lists ---

void VrPushCycle::FillList(int id, const QStringList& items)
{
    if (auto* box = GetDlgItemAs<QComboBox>(id)) {
        CleanCombo(*box);
        box->addItems(items);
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
    if (auto* box = GetDlgItemAs<QComboBox>(id))
        box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
}

// --- showing ---

void VrPushCycle::ShowData()
{
    const HartDevTable r = Record(m_nDevIndex);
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
    m_shown.level = GetDlgItemText(IdTriggerLevel);
    for (int i = 0; i < kSlotCount; ++i)
        m_shown.slotTexts[static_cast<std::size_t>(i)] = GetDlgItemText(IdSlot0 + i);
    m_shown.mode = ListIndex(IdModeList);
    m_shown.triggerMode = ListIndex(IdTriggerModeList);
    m_shown.triggerModeCode = r.u8(bo::TriggerMode);
    const int classIndex = ListIndex(IdClassificationList);
    m_shown.classification = classIndex < 0 ? 0 : kFirstClassification + classIndex;
}

void VrPushCycle::ClearFields()
{
    SetDlgItemText(IdPeriod, QString());
    for (int id : {IdMessageList, IdCommandList, IdModeList})
        GetDlgItemAs<QComboBox>(id)->setCurrentIndex(-1);
}

void VrPushCycle::OnCommandChanged()
{
    const QString command = ListText(IdCommandList);
    SetDlgItemText(IdCommandText, command);
    const HartDevTable r = Record(m_nDevIndex);
    const BYTE triggerMode = r.u8(bo::TriggerMode);
    auto* modes = GetDlgItemAs<QComboBox>(IdTriggerModeList);
    auto* classes = GetDlgItemAs<QComboBox>(IdClassificationList);
    const bool levelShown = triggerMode != 0;
    if (command == u"2") {
        FillList(IdTriggerModeList, TriggerModes());
        modes->setCurrentIndex(TriggerModeRow(triggerMode));
        CleanCombo(*classes);
        SetDlgItemText(IdUnits, QStringLiteral("%"));
        EnableButton(IdTriggerLevel, levelShown);
    } else if (IsVariableCommand(command)) {
        FillList(IdTriggerModeList, TriggerModes());
        modes->setCurrentIndex(TriggerModeRow(triggerMode));
        m_unitsCode = r.u8(off::PvRangeUnit);
        const TriggerUnits units = UnitsOfRangeCode(m_unitsCode);
        InitComboString(*classes, ClassificationTable());
        SelectText(IdClassificationList, ClassificationTable().GetStrByCode(units.classification));
        SetDlgItemText(IdUnits, units.text);
        EnableButton(IdTriggerLevel, levelShown);
    } else {
        FillList(IdTriggerModeList, {TriggerModes().front()});
        modes->setCurrentIndex(0);
        CleanCombo(*classes);
        SetDlgItemText(IdUnits, QString());
        EnableButton(IdTriggerLevel, false);
    }
    EnableButton(IdClassificationList, false);
    EnableButton(IdUnits, false);
    const bool levelKept = levelShown && (command == u"2" || IsVariableCommand(command));
    SetDlgItemText(IdTriggerLevel, levelKept ? TriggerLevelText(r) : QString());
    const bool withSlots = command == u"9" || command == u"33";
    for (int i = 0; i < kSlotCount; ++i)
        EnableButton(IdSlot0 + i, withSlots);
}

void VrPushCycle::OnTriggerModeChanged()
{
    const bool continuous = ListIndex(IdTriggerModeList) == 0;
    EnableButton(IdTriggerLevel, !continuous);
    SetDlgItemText(IdTriggerLevel, continuous ? QString() : TriggerLevelText(Record(m_nDevIndex)));
}

void VrPushCycle::OnMessageChanged()
{
    m_message = static_cast<BYTE>(std::max(0, ListIndex(IdMessageList)));
    StartRead();
}

void VrPushCycle::EnableControls(bool enable)
{
    const bool allowed = enable && !IsLocked(Record(m_nDevIndex));
    for (int id : kControls)
        EnableButton(id, allowed);
}

BurstForm VrPushCycle::TakeForm() const
{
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
    const HartDevTable r = Record(m_nDevIndex);
    const BurstForm form = TakeForm();
    const ApplyOutcome outcome =
        PlanApply(form, m_shown, r.f32(off::PvLowerRange), r.f32(off::PvUpperRange), m_unitsCode);
    if (outcome.errorText != 0) {
        platform::MessageBox(GetSafeHwnd(), PushCycleText(outcome.errorText), QString(),
                             outcome.askYesNo ? MB_YESNO : MB_OK);
        return;
    }
    m_message = static_cast<BYTE>(form.message < 0 ? 0xFF : form.message);
    const BurstPlan plan = outcome.plan;
    StartJob(SlotWrite, [this, plan](HWND page, int index) { WriteBurst(page, index, plan); });
}

void VrPushCycle::StopAllJobs()
{
    for (platform::Thread& slot : m_slots)
        CleanThread(slot);
    m_jobs.Clear();
}

void VrPushCycle::StartRead()
{
    const BYTE message = m_message;
    StartJob(SlotRead, [this, message](HWND, int index) { ReadBurst(index, message); });
}

void VrPushCycle::StartJob(Slot slot, std::function<void(HWND page, int index)> body)
{
    const int index = m_nDevIndex;
    if (index < 0 || !m_jobs.MayStart(slot, m_slots[slot]))
        return;
    EnableControls(false);
    const LPARAM ticket = m_jobs.Begin(slot);
    const HWND page = GetSafeHwnd();
    m_slots[slot].Start([this, page, index, slot, ticket, body = std::move(body)] {
        RunJob(page, index, slot, ticket, body);
    });
}
