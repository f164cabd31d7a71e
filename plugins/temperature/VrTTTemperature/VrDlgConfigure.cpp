/*
 * Shows the settings and live outputs of the current device and turns button clicks into requests
 * to it. Activation fills the lists, clears the fields, takes the device and starts a read;
 * Display then puts the record into the controls and keeps a snapshot in m_shown, against which
 * Apply later finds the changes. Talk with the device runs as jobs in m_jobs or as timed output
 * reads in m_outputRead, and both are stopped when the page stops or is destroyed. Apply and
 * Correct build their requests from the controls first and pass copies to the job.
 */
#include "VrDlgConfigure.h"

#include "TTConfigIds.h"
#include "TTConfigTexts.h"

#include "EarliestTransmitterRequests.h"
#include "SettingRequests.h"
#include "TemperatureCommandIds.h"

#include "device/VrDevice.h"
#include "global/TableAliases.h"
#include "global/TypedNumber.h"
#include "global/UnitPositions.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>

using namespace ttconfig;
using namespace tempcmd;

namespace {

// FillLists reads this many rows of PvTypeTable, so the table must hold at least seven.
constexpr int kPvTypes = 7;

// Rounds to three decimals: 12.3456 becomes 12.346. The range fields are filled this way, so a
// limit read back from its field is the rounded number, not the exact float of the record.
QString Fixed3(float v)
{
    return QString::asprintf("%.3f", static_cast<double>(v));
}

} // namespace

VrDlgConfigure::VrDlgConfigure(QWidget* parent) : CTablePage(IDD, parent) {}

VrDlgConfigure::~VrDlgConfigure()
{
    // Jobs and output reads can hold a pointer to this page, so they are stopped before the window
    // and the members go.
    m_outputRead.StopAll();
    m_jobs.StopAll();
    DestroyWindow();
}

void VrDlgConfigure::OnDestroy()
{
    // With the timer gone first, no tick can start a new output read after the stops below.
    StopOutputTimer();
    m_outputRead.StopAll();
    m_jobs.StopAll();
    CTablePage::OnDestroy();
}

BOOL VrDlgConfigure::OnInitDialog()
{
    CTablePage::OnInitDialog();
    SetDlgItemText(IdColdUnit, QStringLiteral("°C"));
    // No output read is under way yet. The flag must be down, because jobs wait while it is set.
    m_readDue.Reset();
    Localize();
    return TRUE;
}

bool VrDlgConfigure::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgConfigure> table[] = {
        {WM_TIMER, &VrDlgConfigure::OnTimer},
    };
    // The base class sees a message only when the table has not handled it.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgConfigure::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgConfigure> table[] = {
        {IdApply, BN_CLICKED, &VrDlgConfigure::OnApply},       {IdSetUpper, BN_CLICKED, &VrDlgConfigure::OnSetUpper},
        {IdSetLower, BN_CLICKED, &VrDlgConfigure::OnSetLower}, {IdPvZero, BN_CLICKED, &VrDlgConfigure::OnPvZero},
        {IdGetValue, BN_CLICKED, &VrDlgConfigure::OnGetValue}, {IdCorrect, BN_CLICKED, &VrDlgConfigure::OnCorrect},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrDlgConfigure::Localize()
{
    setWindowTitle(TTConfigText(TxtCaption));
    for (int control = IdOutputGroup; control <= IdByCurrentLabel; ++control) {
        // A group box shows a title, not a label text, so that type is tried first and gets its
        // own setter.
        const QString text = TTConfigText(control - kControlTextOffset);
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(text);
        else if (GetDlgItem(control))
            SetDlgItemText(control, text);
    }
    static constexpr std::pair<int, int> buttons[] = {
        {IdApply, TxtApply},       {IdGetValue, TxtGetValue}, {IdCorrect, TxtCorrect},
        {IdSetUpper, TxtSetUpper}, {IdSetLower, TxtSetLower}, {IdPvZero, TxtPvZero},
    };
    for (const auto& [control, text] : buttons)
        SetDlgItemText(control, TTConfigText(text));
    // The item data is the point number OnCorrect works with: 0 for none, 1 for the lower end, 2
    // for the upper end. The blank row is selected, so the user has to choose an end on purpose.
    if (auto* point = GetDlgItemAs<QComboBox>(IdPoint)) {
        CleanCombo(*point);
        point->addItem(QString(), 0);
        point->addItem(TTConfigText(TxtPointLower), 1);
        point->addItem(TTConfigText(TxtPointUpper), 2);
        point->setCurrentIndex(0);
    }
    m_typeCode = VrDevice::GetCurDeviceType();
}

// --- page hooks ---

void VrDlgConfigure::TakeDevice()
{
    // A negative index stands for no device; the button handlers and the timer test for it before
    // they start anything.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    m_typeCode = VrDevice::GetCurDeviceType();
}

void VrDlgConfigure::FillLists()
{
    TakeDevice();
    // With no device, an initial record supplies the unit count, so the lists can be filled all
    // the same.
    const HartDevTable record = m_nDevIndex >= 0 ? VrDevice::GetDeviceRecord(m_nDevIndex) : HartDevTable::Initial();
    m_unitCount = PvUnitCount(record);
    if (auto* unit = GetDlgItemAs<QComboBox>(IdUnit)) {
        CleanCombo(*unit);
        // Row i of the name table and row i of the code table must describe the same unit. Display
        // and TypedSettings also rely on the list keeping this row order.
        for (int i = 0; i < m_unitCount; ++i)
            unit->addItem(QString::fromUtf8(TempModuleUnitTable[i]), kPvUnitCodes[i]);
        unit->setCurrentIndex(0);
    }
    if (auto* pvType = GetDlgItemAs<QComboBox>(IdPvType)) {
        CleanCombo(*pvType);
        for (int i = 0; i < kPvTypes; ++i)
            pvType->addItem(QString::fromUtf8(PvTypeTable[i]), i);
        pvType->setCurrentIndex(0);
    }
}

void VrDlgConfigure::ClearPage()
{
    // The index of -1 holds back the timer and the jobs, and clearing m_displayed holds back Apply
    // until a record is shown again.
    m_nDevIndex = -1;
    m_shown = {};
    m_displayed = false;
    for (int id : {IdDamping, IdUpper, IdLower, IdPv, IdCold, IdCurrent, IdPercent})
        SetDlgItemText(id, QString());
}

void VrDlgConfigure::OnPageActive()
{
    OnPageStop();
    FillLists();
    ClearPage();
    // Needed a second time: FillLists took the device to find its unit count, but ClearPage has
    // since set the index back to -1.
    TakeDevice();
    StartRead();
}

// Unlike activation, this neither blanks the fields nor clears m_displayed before the new read.
void VrDlgConfigure::OnPageRefresh()
{
    FillLists();
    StartRead();
}

void VrDlgConfigure::OnPageStop()
{
    StopOutputTimer();
    m_outputRead.StopAll();
    m_jobs.StopAll();
    // The idle state is restored here in full, so the next activation does not depend on how far a
    // stopped job had got.
    EnableButtons(true);
    PageUnLock();
    SetProgress(0);
    m_readDue.Reset();
}

void VrDlgConfigure::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void VrDlgConfigure::OnPageLocalize()
{
    FillLists();
    Localize();
}

BOOL VrDlgConfigure::IsBusy()
{
    for (Slot slot : {SlotRead, SlotApply, SlotRangeSet, SlotZero})
        if (m_jobs.IsRunning(slot))
            return TRUE;
    return m_outputRead.AnyRunning() ? TRUE : FALSE;
}

void VrDlgConfigure::OnJobEnded()
{
    // While another job is still there, the buttons stay as they are; the job that ends last gets
    // past this test.
    if (m_jobs.Any())
        return;
    EnableButtons(true);
    // A job that never got the device showed nothing: the output reads go on all the same.
    if (m_displayed)
        StartOutputTimer();
}

// Timer 4: an output read is due. Jobs that start meanwhile wait until it is done.
LRESULT VrDlgConfigure::OnTimer(WPARAM, LPARAM)
{
    // A tick that meets a running read or a job is dropped, not queued; the next tick tries again.
    if (m_nDevIndex < 0 || m_outputRead.AnyRunning() || m_jobs.Any())
        return 0;
    // Raised before the start, so that a job starting right after already finds it set. If the
    // read does not start, nothing else would lower it, hence the reset.
    m_readDue.Set();
    if (!m_outputRead.Start(0, [this](device::PageConversation& talk) { OutputReadJob(talk); }))
        m_readDue.Reset();
    return 0;
}

void VrDlgConfigure::StartOutputTimer()
{
    if (m_nDevIndex >= 0)
        SetTimer(kOutputTimer, kOutputPeriodMs);
}

void VrDlgConfigure::StopOutputTimer()
{
    KillTimer(kOutputTimer);
}

// --- showing ---

void VrDlgConfigure::ShowOutputs(const HartDevTable& record)
{
    // A value's offset is the start of its variable block plus the field within the block. The
    // first three fields come from the PV block, the cold item from the SV block.
    SetDlgItemText(IdPv, Fixed3(record.f32(DevTableOffset::PvBlock + DevTableOffset::VarValue)));
    SetDlgItemText(IdPercent, Fixed3(record.f32(DevTableOffset::PvBlock + DevTableOffset::VarPercentOfRange)));
    SetDlgItemText(IdCurrent, Fixed3(record.f32(DevTableOffset::PvBlock + DevTableOffset::VarLoopCurrent)));
    SetDlgItemText(IdCold, Fixed3(record.f32(DevTableOffset::SvBlock + DevTableOffset::VarValue)));
}

void VrDlgConfigure::Display(const HartDevTable& record)
{
    // Kept for BuildApplyRequests, which takes the range unit from it when no unit is selected in
    // the list.
    m_record = record;
    SetDlgItemText(IdDamping, QString::asprintf("%2.1f", static_cast<double>(record.f32(DevTableOffset::PvDamping))));
    SetDlgItemText(IdUpper, Fixed3(record.f32(DevTableOffset::PvUpperRange)));
    SetDlgItemText(IdLower, Fixed3(record.f32(DevTableOffset::PvLowerRange)));
    const int unitCode = record.u8(DevTableOffset::PvRangeUnit);
    const int row = VrTemUnit::GetUnitMatrixIndexByCode(unitCode);
    if (auto* unit = GetDlgItemAs<QComboBox>(IdUnit))
        unit->setCurrentIndex(row < m_unitCount ? row : -1);
    for (int id : kUnitNameLabels)
        SetDlgItemText(id, PvUnitName(unitCode));
    ShowOutputs(record);
    // A restricted type gets neither a choice of PV type nor the range correction group.
    const bool restricted = IsRestrictedPvType(m_typeCode);
    if (auto* pvType = GetDlgItemAs<QComboBox>(IdPvType)) {
        pvType->setCurrentIndex(VrTemUnit::GetPvTypeMatrixIndexByCode(record.u8(DevTableOffset::SubIndex130)));
        pvType->setEnabled(!restricted);
    }
    for (int id : kRangeControls)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(!restricted);
    // The snapshot is read back from the controls, not from the record, so both sides of Apply's
    // comparison have been through the same rounding. It must come after the last setting is
    // filled in, or an untouched field would count as changed.
    m_shown = TypedSettings();
    m_displayed = true;
    StartOutputTimer();
}

void VrDlgConfigure::EnableButtons(bool enable)
{
    for (int id : kJobButtons)
        EnableButton(id, enable);
}

bool VrDlgConfigure::Ask(int textId)
{
    // Any answer other than Yes counts as a refusal.
    return platform::MessageBox(GetSafeHwnd(), TTConfigText(textId), QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void VrDlgConfigure::Say(int textId)
{
    platform::MessageBox(GetSafeHwnd(), TTConfigText(textId), QString(), MB_OK);
}

// Texts are taken as typed and not parsed here, so a field that holds no number can still be
// compared with the snapshot.
PvSettings VrDlgConfigure::TypedSettings() const
{
    PvSettings s;
    s.damping = GetDlgItemText(IdDamping);
    s.upper = GetDlgItemText(IdUpper);
    s.lower = GetDlgItemText(IdLower);
    if (auto* unit = GetDlgItemAs<QComboBox>(IdUnit))
        s.unitCode = PvUnitCodeAt(unit->currentIndex(), m_unitCount);
    // A restricted type has no PV type: its list never counts as changed.
    auto* pvType = GetDlgItemAs<QComboBox>(IdPvType);
    if (pvType && !IsRestrictedPvType(m_typeCode) && pvType->currentIndex() >= 0)
        s.pvType = pvType->currentData().toInt();
    return s;
}

// --- buttons ---

std::optional<VrDlgConfigure::ApplyRequests> VrDlgConfigure::BuildApplyRequests(const PvChanges& changes,
                                                                                const PvSettings& typed)
{
    ApplyRequests r;
    r.restricted = IsRestrictedPvType(m_typeCode);
    // ReadDamping must succeed here, since its result is used untested. OnApply ensures this by
    // leaving on the BadDamping verdict before it calls this method.
    if (changes.damping)
        r.damping = DampingRequest(*ReadDamping(typed.damping));
    // One request carries both limits, so both must be readable even if just one was edited: with
    // 100 and 0 shown and 150 typed as upper, 150 and 0 are sent. A range and a unit changed
    // together never become requests; OnApply turns that case away first.
    if (changes.Range() && !changes.unit) {
        const std::optional<float> upper = ReadTypedNumber<float>(typed.upper);
        if (!upper) {
            Say(TxtBadUpper);
            return std::nullopt;
        }
        const std::optional<float> lower = ReadTypedNumber<float>(typed.lower);
        if (!lower) {
            Say(TxtBadLower);
            return std::nullopt;
        }
        // The unit the range is in: the one shown, or the device's own when its list has none.
        const int unit = typed.unitCode >= 0 ? typed.unitCode : m_record.u8(DevTableOffset::PvRangeUnit);
        r.range = RangeValuesRequest(static_cast<BYTE>(unit), *upper, *lower);
    }
    if (changes.unit && !changes.Range())
        r.unit = PvUnitRequest(static_cast<BYTE>(typed.unitCode));
    if (changes.pvType && !r.restricted)
        r.pvType = PvTypeRequest(static_cast<BYTE>(typed.pvType));
    // The figures on the page belong to the unit and PV type they were read with, so a change of
    // either asks for a new read. Damping or range alone does not.
    r.reRead = changes.unit || changes.pvType;
    return r;
}

void VrDlgConfigure::OnApply()
{
    // Before the first Display there is no snapshot to compare with, so each field could look
    // changed.
    if (m_nDevIndex < 0 || !m_displayed)
        return;
    const PvSettings typed = TypedSettings();
    const PvApplyCheck check = CheckPvApply(m_shown, typed);
    switch (check.verdict) {
    case PvApplyVerdict::BadDamping:
        Say(TxtBadDamping);
        return;
    case PvApplyVerdict::UnitAndRange:
        Say(TxtUnitAndRange);
        return;
    case PvApplyVerdict::NoChanges:
        Say(TxtNoChanges);
        return;
    case PvApplyVerdict::Write:
        break;
    }
    if (m_jobs.IsUnderWay(SlotApply))
        return;
    const std::optional<ApplyRequests> requests = BuildApplyRequests(check.changes, typed);
    // The user has already been told which limit could not be read.
    if (!requests)
        return;
    // The job owns a copy of the requests, so typing while it runs cannot alter what is sent.
    StartJob(SlotApply, [r = *requests](device::PageConversation& talk) { ApplyJob(talk, r); });
}

void VrDlgConfigure::OnSetUpper()
{
    if (Ask(TxtAskSetUpper))
        StartRangeSet(tempcmd::kSetUpperRangeValue);
}

void VrDlgConfigure::OnSetLower()
{
    if (Ask(TxtAskSetLower))
        StartRangeSet(tempcmd::kSetLowerRangeValue);
}

// Upper and lower share one slot, so one cannot be set while the other is still under way.
void VrDlgConfigure::StartRangeSet(BYTE command)
{
    if (m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotRangeSet))
        StartJob(SlotRangeSet, [command](device::PageConversation& talk) { RangeSetJob(talk, command); });
}

void VrDlgConfigure::OnPvZero()
{
    // The device and the slot are tested after the question, because either may have changed while
    // the box was open.
    if (Ask(TxtAskPvZero) && m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotZero))
        StartJob(SlotZero, [](device::PageConversation& talk) { ZeroJob(talk); });
}

// Comes before a correction: OnCorrect needs a number in the value field, which is read-only, so
// the user cannot type one.
void VrDlgConfigure::OnGetValue()
{
    if (m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotValueGet))
        StartJob(SlotValueGet, [this](device::PageConversation& talk) { ValueGetJob(talk); });
}

void VrDlgConfigure::OnCorrect()
{
    if (!Ask(TxtAskCorrect) || m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotRangeCorrect))
        return;
    // Checked here, before anything is sent: the controls hold what the user chose.
    auto* pointList = GetDlgItemAs<QComboBox>(IdPoint);
    // A missing list, no selection and the blank row all come out as 0, which means no point
    // chosen.
    const int point = pointList && pointList->currentIndex() >= 0 ? pointList->currentData().toInt() : 0;
    if (point == 0) {
        Say(TxtChoosePoint);
        return;
    }
    const QString valueText = GetDlgItemText(IdValue);
    const std::optional<float> value = ReadTypedNumber<float>(valueText);
    if (!value) {
        Say(TxtReadValueFirst);
        return;
    }
    const std::optional<float> lower = ReadTypedNumber<float>(GetDlgItemText(IdLower));
    const std::optional<float> upper = ReadTypedNumber<float>(GetDlgItemText(IdUpper));
    if (!upper) {
        Say(TxtBadUpper);
        return;
    }
    if (!lower) {
        Say(TxtBadLower);
        return;
    }
    // The bias is judged against the range limits, which is why both had to be readable above.
    // Equal limits, say 50 and 50, leave no span to measure it by.
    switch (CheckRangeEndBias(point, *value, *lower, *upper)) {
    case RangeEndBias::Ok:
        break;
    case RangeEndBias::LowTooBig:
        Say(TxtLowBias);
        return;
    case RangeEndBias::UpTooBig:
        Say(TxtUpBias);
        return;
    case RangeEndBias::NoSpan:
        Say(TxtNoSpan);
        return;
    }
    // Just 1 and 2 can get here: 0 has returned above, and Localize puts no other values in the
    // list.
    const RangeEnd end = point == 1 ? RangeEnd::Lower : RangeEnd::Upper;
    const std::optional<QByteArray> request = RangeCorrectionRequest(end, *value);
    if (!request)
        return;
    StartJob(SlotRangeCorrect, [r = *request](device::PageConversation& talk) { RangeCorrectJob(talk, r); });
}
