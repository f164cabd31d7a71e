/*
 * Runs the page on the UI thread: it checks what was typed, asks for confirmation, builds the
 * request bytes and starts a job that talks to the device on a worker. A finished job posts its
 * record back to ShowData, which refills the fields from m_record and notes the high and low texts
 * for the next comparison. A refused input or a declined question on the calibration, period or
 * high-low Set also goes through ShowData, so typed values give way to the record's. Jobs hold a
 * pointer to the page and must be stopped before it goes away.
 */
#include "VrDlgSpecialCommand.h"

#include "LevelOpsIds.h"
#include "LevelOpsInput.h"
#include "LevelOpsTemplate.h"
#include "LevelOpsTexts.h"
#include "LevelOpsView.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "global/TypedNumber.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>

using namespace levelops;

VrDlgSpecialCommand::VrDlgSpecialCommand(QWidget* parent) : CTablePage(IDD, parent) {}

VrDlgSpecialCommand::~VrDlgSpecialCommand()
{
    // Jobs post their results to this object, so they are stopped while the window and the members
    // still exist.
    StopAllJobs();
    DestroyWindow();
}

void VrDlgSpecialCommand::OnDestroy()
{
    StopAllJobs();
    CTablePage::OnDestroy();
}

BOOL VrDlgSpecialCommand::OnInitDialog()
{
    CTablePage::OnInitDialog();
    // Comes after the base set-up, since it looks controls up by id to fill them.
    Localize();
    return TRUE;
}

bool VrDlgSpecialCommand::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgSpecialCommand::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgSpecialCommand> table[] = {
        {IdSetCalibration, BN_CLICKED, &VrDlgSpecialCommand::OnSetLinearCalibration},
        {IdSetHighLow, BN_CLICKED, &VrDlgSpecialCommand::OnSetHighLow},
        {IdSetPeriod, BN_CLICKED, &VrDlgSpecialCommand::OnSetPeriod},
        {IdSetDisplay, BN_CLICKED, &VrDlgSpecialCommand::OnSetDisplayCode},
        {IdRestoreFactory, BN_CLICKED, &VrDlgSpecialCommand::OnRestoreFactory},
        {IdSaveFactory, BN_CLICKED, &VrDlgSpecialCommand::OnSaveFactory},
        {IdRestoreSystem, BN_CLICKED, &VrDlgSpecialCommand::OnRestoreSystem},
        {IdRestorePvZero, BN_CLICKED, &VrDlgSpecialCommand::OnRestorePvZero},
        {IdCalibrateCard, BN_CLICKED, &VrDlgSpecialCommand::OnCalibrateCard},
        {IdSensorModeList, CBN_SELCHANGE, &VrDlgSpecialCommand::OnSensorModeChanged},
        {IdPointList, CBN_SELCHANGE, &VrDlgSpecialCommand::OnCalibratePointChanged},
    };
    // The base class is asked only when the table has not handled the command.
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrDlgSpecialCommand::Localize()
{
    setWindowTitle(LevelOpsText(TxtCaption));
    auto fill = [this](int list, std::initializer_list<int> texts) {
        if (auto* box = GetDlgItemAs<QComboBox>(list)) {
            // Localize runs again on a language change; without emptying the list first its items
            // would be doubled.
            CleanCombo(*box);
            for (int text : texts)
                box->addItem(LevelOpsText(text));
            box->setCurrentIndex(0);
        }
    };
    // The order of the items is part of the protocol: the list index itself is sent as the display
    // code (0 to 4), the point (0 or 1) and the sensor mode (0 automatic, 1 manual). Translate the
    // texts freely, but do not reorder them.
    fill(IdDisplayList, {16035, 16036, 16037, 16038, 16039});
    fill(IdPointList, {TxtPoint1, TxtPoint2});
    fill(IdSensorModeList, {TxtAuto, TxtManual});

    static constexpr std::pair<int, int> texts[] = {
        {IdDisplayGroup, TxtDisplayGroup},
        {IdDisplayLabel, TxtDisplayCode},
        {IdSetDisplay, TxtSet},
        {IdSetCalibration, TxtSet},
        {IdSetHighLow, TxtSet},
        {IdSetPeriod, TxtSet},
        {IdSensorModeLabel, TxtSensorMode},
        {IdCalibrationGroup, TxtCalibrationGroup},
        {IdPointLabel, TxtPoint},
        {IdPercentageLabel, TxtPercentage},
        {IdHighLowGroup, TxtHighLowGroup},
        {IdHighLabel, TxtHigh},
        {IdLowLabel, TxtLow},
        {IdPeriodGroup, TxtPeriodGroup},
        {IdPeriodLabel, TxtPeriod},
        {IdSensorValueLabel, TxtSensorValue},
        {IdRestoreFactory, TxtRestoreFactoryButton},
        {IdRestoreSystem, TxtRestoreSystemButton},
        {IdSaveFactory, TxtSaveFactoryButton},
        {IdRestorePvZero, TxtRestorePvZeroButton},
        {IdCalibrateCard, TxtCardButton},
        {IdPeriodUnit, TxtSeconds},
    };
    // A group box takes its caption through setTitle; the other controls take theirs through
    // SetDlgItemText.
    for (const auto& [control, text] : texts) {
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(LevelOpsText(text));
        else
            SetDlgItemText(control, LevelOpsText(text));
    }
    // The sensor mode list is back at "Auto": the sensor value follows it.
    OnSensorModeChanged();
}

// --- page hooks ---

void VrDlgSpecialCommand::OnPageRefresh()
{
    const int index = VrDevice::GetCurrentDeviceIndex();
    if (index != m_nDevIndex) {
        // Another device: what the page knew is not its.
        StopAllJobs();
        // The jobs are stopped before the index and record change, because their results belong to
        // the earlier device. The new record is only stored here; the fields show it after a job
        // ends in ShowData.
        m_nDevIndex = index;
        m_record = VrDevice::GetDeviceRecord(index);
    }
    StartRead();
}

void VrDlgSpecialCommand::OnPageActive()
{
    OnPageRefresh();
}

void VrDlgSpecialCommand::OnPageSelected()
{
    // For an unchanged device OnPageRefresh stops nothing, so the page is brought to its idle
    // state here before the new read.
    OnPageStop();
    OnPageRefresh();
}

void VrDlgSpecialCommand::OnPageStop()
{
    StopAllJobs();
    // Sets the idle state at once instead of waiting for each stopped job to report its end.
    EnableButtons(true);
    PageUnLock();
    SetProgress(0);
}

void VrDlgSpecialCommand::OnPageDeActive()
{
    // A lock without a running job is dropped first, so the question is asked only when something
    // may be interrupted. Yes stops the jobs; any other answer keeps the page locked while one
    // still runs. The last check then stops and resets a page that is free to be left.
    if (!IsBusy())
        PageUnLock();
    if (IsLock()) {
        if (Ask(TxtLeaveWhileBusy))
            OnPageStop();
        else if (IsBusy())
            PageLock(); // the tab control keeps the page; a job that ended meanwhile leaves it free
    }
    if (!IsLock())
        OnPageStop();
}

void VrDlgSpecialCommand::OnPageLocalize()
{
    Localize();
    // Localize put all lists back at their first item, so the fields are filled again from the
    // stored record: the display list returns to the record's code and the calibration fields show
    // point 1. The device is not asked.
    ShowData();
}

BOOL VrDlgSpecialCommand::IsBusy()
{
    return m_jobs.AnyRunning();
}

void VrDlgSpecialCommand::OnJobEnded()
{
    // Jobs in different slots can overlap, for instance a read started by the point list during a
    // Set, so one job's end alone does not free the buttons.
    if (!m_jobs.Any())
        EnableButtons(true);
}

// --- showing ---

int VrDlgSpecialCommand::ListIndex(int id) const
{
    auto* box = GetDlgItemAs<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}

void VrDlgSpecialCommand::ShowData(const HartDevTable& record)
{
    // Stored first, because the overload without a parameter shows m_record.
    m_record = record;
    SetProgress(0);
    ShowData();
}

void VrDlgSpecialCommand::ShowData()
{
    // Read at the moment of showing, so a read that began before the user changed the point still
    // fills in the point now chosen. No selection counts as point 1.
    const int point = ListIndex(IdPointList) == 1 ? 1 : 0;
    const LevelView v = MakeLevelView(m_record, point);
    if (auto* display = GetDlgItemAs<QComboBox>(IdDisplayList))
        display->setCurrentIndex(v.displayCode);
    SetDlgItemText(IdPercentage, v.percentage);
    SetDlgItemText(IdSensorValue, v.sensorValue);
    SetDlgItemText(IdPeriod, v.period);
    SetDlgItemText(IdHigh, v.high);
    SetDlgItemText(IdLow, v.low);
    // Kept as the very texts put into the fields, so an untouched field compares equal in
    // OnSetHighLow.
    m_oldHigh = v.high;
    m_oldLow = v.low;
    SetDlgItemText(IdHighUnit, v.unit);
    SetDlgItemText(IdLowUnit, v.unit);
}

void VrDlgSpecialCommand::EnableButtons(bool enable)
{
    for (int id : kCommandButtons)
        EnableButton(id, enable);
}

void VrDlgSpecialCommand::StopAllJobs()
{
    m_jobs.StopAll();
}

bool VrDlgSpecialCommand::Ask(int textId)
{
    return platform::MessageBox(GetSafeHwnd(), LevelOpsText(textId), QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Input errors are shown in a Yes/No box whose answer is not used.
void VrDlgSpecialCommand::Say(int textId)
{
    platform::MessageBox(GetSafeHwnd(), LevelOpsText(textId), QString(), MB_YESNO);
}

// --- buttons and lists ---

void VrDlgSpecialCommand::OnSensorModeChanged()
{
    if (auto* edit = GetDlgItemAs<QLineEdit>(IdSensorValue))
        edit->setReadOnly(ListIndex(IdSensorModeList) != 1);
}

void VrDlgSpecialCommand::OnCalibratePointChanged()
{
    // The new point's values appear when this read ends. If a read is already under way no second
    // one starts, and the running one shows the new point.
    StartRead();
}

void VrDlgSpecialCommand::OnSetLinearCalibration()
{
    const QString sensorText = GetDlgItemText(IdSensorValue);
    const std::optional<float> percentage = ReadTypedNumber<float>(GetDlgItemText(IdPercentage));
    if (!percentage || !IsLevelPercentage(*percentage)) {
        Say(TxtPercentageInvalid);
        ShowData();
        return;
    }
    // A list without a selection gives -1, which is held at 0: automatic mode, point 1.
    const int mode = std::max(0, ListIndex(IdSensorModeList));
    const int point = std::max(0, ListIndex(IdPointList));
    float sensorValue = 0.0f;
    // In automatic mode the sensor text is not even parsed, and the request carries 0 in its
    // place.
    if (mode == 1) {
        const std::optional<float> typed = ReadTypedNumber<float>(sensorText);
        if (!typed) {
            Say(TxtSensorValueInvalid);
            ShowData();
            return;
        }
        sensorValue = *typed;
    }
    if (!Ask(TxtAskCalibration)) {
        ShowData();
        return;
    }
    // Manual mode, point 2, 12.34 % and 4.5 give the bytes 01 01 00 7B 40 90 00 00: 12.34 x 10 +
    // 0.5 is 123.9, cut to 123. A sensor value that is not finite gives no request, and nothing is
    // sent.
    const std::optional<QByteArray> request = LinearCalibrationRequest(mode, point, *percentage, sensorValue);
    if (!request)
        return;
    StartJob(SlotLinearCalibration,
             [request = *request](device::PageConversation& talk) { SetLinearCalibration(talk, request); });
}

void VrDlgSpecialCommand::OnSetPeriod()
{
    const std::optional<float> seconds = ReadTypedNumber<float>(GetDlgItemText(IdPeriod));
    if (!seconds || !IsPeriod(*seconds)) {
        Say(TxtPeriodInvalid);
        ShowData();
        return;
    }
    if (!Ask(TxtAskPeriod)) {
        ShowData();
        return;
    }
    const QByteArray request = PeriodRequest(*seconds);
    // The last argument keeps unanswered attempts out of the status pane; the user sees just the
    // failure text after the third. A typed 12.5 is sent as 00 7D.
    StartOperation(SlotPeriod, 207, request, TxtPeriodSet, TxtPeriodFailed, false);
}

void VrDlgSpecialCommand::OnSetHighLow()
{
    // Copied before any box opens: a job that ends while a box is up runs ShowData, which replaces
    // both members and the fields.
    const QString oldHigh = m_oldHigh;
    const QString oldLow = m_oldLow;
    const QString highText = GetDlgItemText(IdHigh);
    const QString lowText = GetDlgItemText(IdLow);
    const std::optional<float> high = ReadTypedNumber<float>(highText);
    if (!high || !IsLimitValue(*high)) {
        Say(TxtHighInvalid);
        ShowData();
        return;
    }
    const std::optional<float> low = ReadTypedNumber<float>(lowText);
    if (!low || !IsLimitValue(*low)) {
        Say(TxtLowInvalid);
        ShowData();
        return;
    }
    if (!Ask(TxtAskHighLow)) {
        ShowData();
        return;
    }
    if (m_nDevIndex < 0)
        return;
    // Texts are compared, not numbers: with "5.0" shown, a typed "5" counts as a change and is
    // sent.
    const bool highChanged = highText != oldHigh;
    const bool lowChanged = lowText != oldLow;
    if (!highChanged && !lowChanged) {
        Say(TxtNoChange);
        return;
    }
    // An empty array tells SetHighLow to leave that value alone, while no value at all means the
    // request could not be built. With only the high value changed to 120, low is empty and high
    // is 01 42 F0 00 00.
    const std::optional<QByteArray> lowRequest = lowChanged ? LimitRequest(0, *low) : QByteArray();
    const std::optional<QByteArray> highRequest = highChanged ? LimitRequest(1, *high) : QByteArray();
    if (!lowRequest || !highRequest)
        return;
    StartJob(SlotHighLow, [lowRequest = *lowRequest, highRequest = *highRequest](device::PageConversation& talk) {
        SetHighLow(talk, lowRequest, highRequest);
    });
}

void VrDlgSpecialCommand::OnSetDisplayCode()
{
    const int code = ListIndex(IdDisplayList);
    if (code < 0 || !Ask(TxtAskDisplay))
        return;
    const QByteArray request(1, static_cast<char>(code));
    StartOperation(SlotDisplayCode, 191, request, TxtDisplaySet, TxtDisplayFailed);
}

void VrDlgSpecialCommand::OnRestoreFactory()
{
    // Has a job body of its own because the device must be taken offline once it has accepted the
    // command.
    if (Ask(TxtAskFactory))
        StartJob(SlotRestoreFactory, [](device::PageConversation& talk) { RestoreFactory(talk); });
}

void VrDlgSpecialCommand::OnSaveFactory()
{
    if (Ask(TxtAskSaveFactory))
        StartJob(SlotSaveFactory, [](device::PageConversation& talk) { SaveFactory(talk); });
}

void VrDlgSpecialCommand::OnRestoreSystem()
{
    if (!Ask(TxtAskSystem))
        return;
    // The arguments are count, then byte: one byte of value 8. Command 188 serves several
    // operations, and this byte alone tells them apart; OnRestorePvZero sends 23.
    StartOperation(SlotRestoreSystem, 188, QByteArray(1, 8), TxtSystemRestored, TxtSystemFailed);
}

void VrDlgSpecialCommand::OnRestorePvZero()
{
    if (!Ask(TxtAskPvZero))
        return;
    StartOperation(SlotRestorePvZero, 188, QByteArray(1, 23), TxtPvZeroRestored, TxtPvZeroFailed);
}

void VrDlgSpecialCommand::OnCalibrateCard()
{
    if (!Ask(TxtAskCard))
        return;
    StartOperation(SlotCardCalibration, 208, QByteArray(1, 1), TxtCardCalibrated, TxtCardFailed);
}

// --- jobs ---

void VrDlgSpecialCommand::StartRead()
{
    // Does nothing while an earlier read still holds the slot, so repeated refreshes do not pile
    // up.
    StartJob(SlotRead, [](device::PageConversation& talk) { ReadData(talk); });
}
