/*
 * Runs the user-interface side of the sensor page: it fills the boxes, shows device records and
 * turns button clicks into jobs. A click handler checks its input, prepares what the job needs and
 * hands it to StartJob; the job talks to the device on a worker, and its record comes back to
 * ShowSensorValues. That display also stores the baseline the next Apply compares with and starts
 * the timer for the periodic read. The periodic read runs apart from the button jobs, and the
 * m_refreshDue event makes those jobs wait for it.
 */
#include "VrDlgSensor.h"

#include "TTSensorIds.h"
#include "TTSensorTexts.h"

#include "PvSettingChecks.h"

#include "device/VrDevice.h"
#include "fieldlink/TemperatureOffsets.h"
#include "global/SensorOptionLists.h"
#include "global/UnitPositions.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>

using namespace ttsensor;
using namespace tempcmd;

namespace {

// Start of each sensor's block in the record. The offsets below are relative to it, so a field of
// sensor s lies at kSensorBlock[s] plus the field's offset.
constexpr std::size_t kSensorBlock[] = {DevTableOffset::SensorConfig1, DevTableOffset::SensorConfig2};
constexpr std::size_t kRawValue = TempSensorOffset::WholeNumberFloat;
constexpr std::size_t kR0Factor = TempSensorOffset::Value12;
constexpr std::size_t kTypeCode = TempSensorOffset::Setting0;
constexpr std::size_t kUnitCode = TempSensorOffset::Setting1;
constexpr std::size_t kWiringCode = TempSensorOffset::Setting2;
constexpr std::size_t kColdCode = TempSensorOffset::Setting4;
constexpr std::size_t kChannelCode = TempSensorOffset::Setting5;

QString SensorFixed3(float v)
{
    return QString::asprintf("%.3f", static_cast<double>(v));
}

// An empty box has row -1 and gives kNoCode, as does a missing box or a row beyond the table.
int SelectedCode(QComboBox* box, CodeTable table)
{
    const int row = box ? box->currentIndex() : -1;
    return row >= 0 && row < table.count ? table.GetCode(row) : kNoCode;
}

int SelectedColdCode(QComboBox* box)
{
    const int row = box ? box->currentIndex() : -1;
    return row >= 0 && row < 2 ? ColdTemCode[row] : kNoCode;
}

} // namespace

VrDlgSensor::VrDlgSensor(QWidget* parent) : CTablePage(IDD, parent) {}

VrDlgSensor::~VrDlgSensor()
{
    // Job bodies hold this page's pointer, so both sets of jobs are stopped before the window and
    // the members go.
    m_refresh.StopAll();
    m_jobs.StopAll();
    DestroyWindow();
}

void VrDlgSensor::OnDestroy()
{
    StopRefreshTimer();
    m_refresh.StopAll();
    m_jobs.StopAll();
    CTablePage::OnDestroy();
}

BOOL VrDlgSensor::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    m_refreshDue.Reset();
    FillLists();
    return TRUE;
}

bool VrDlgSensor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgSensor> table[] = {
        {WM_TIMER, &VrDlgSensor::OnTimer},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgSensor::OnCommandTable(UINT id, int code)
{
    if (code != BN_CLICKED)
        return CTablePage::OnCommandTable(id, code);
    if (static_cast<int>(id) == IdApply) {
        OnApply();
        return true;
    }
    for (int s = 0; s < 2; ++s) {
        // Built anew for each sensor because the ids depend on s. A click on id 2032, for example,
        // matches nothing for s = 0, then matches the zero button for s = 1 and calls
        // OnZeroCalibrate(1).
        const std::pair<int, void (VrDlgSensor::*)(int)> buttons[] = {
            {IdZeroCalibrate[s], &VrDlgSensor::OnZeroCalibrate},
            {IdFirstCalibrate[s], &VrDlgSensor::OnFirstCalibrate},
            {IdCorrect[s], &VrDlgSensor::OnCorrect},
            {IdCalc[s], &VrDlgSensor::OnCalc},
        };
        for (const auto& [control, handler] : buttons) {
            if (static_cast<int>(id) == control) {
                (this->*handler)(s);
                return true;
            }
        }
    }
    return CTablePage::OnCommandTable(id, code);
}

void VrDlgSensor::Localize()
{
    setWindowTitle(TTSensorText(TxtCaption));
    for (int s = 0; s < 2; ++s) {
        if (auto* group = GetDlgItemAs<QGroupBox>(IdGroup[s]))
            group->setTitle(TTSensorText(TxtGroup[s]));
        const std::pair<int, int> texts[] = {
            {IdRawLabel[s], TxtRaw},         {IdChannelLabel[s], TxtChannel},
            {IdTypeLabel[s], TxtType},       {IdWiringLabel[s], TxtWiring},
            {IdColdLabel[s], TxtCold},       {IdZeroCalibrate[s], TxtZeroCalibrate},
            {IdFirstCalibrate[s], TxtFirstCalibrate}, {IdR0Label[s], TxtR0},
            {IdCorrect[s], TxtCorrect},      {IdCalc[s], TxtCalc},
        };
        for (const auto& [control, text] : texts)
            SetDlgItemText(control, TTSensorText(text));
    }
    if (auto* group = GetDlgItemAs<QGroupBox>(IdLimitGroup))
        group->setTitle(TTSensorText(TxtLimitGroup));
    static constexpr std::pair<int, int> common[] = {
        {IdUpperLabel, TxtUpper}, {IdLowerLabel, TxtLower}, {IdSpanLabel, TxtSpan},
        {IdColdTemperatureLabel, TxtColdTemperature}, {IdApply, TxtApply},
    };
    for (const auto& [control, text] : common)
        SetDlgItemText(control, TTSensorText(text));
}

// --- page hooks ---

void VrDlgSensor::TakeDevice()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
}

void VrDlgSensor::FillLists()
{
    for (int s = 0; s < 2; ++s) {
        if (auto* type = GetDlgItemAs<QComboBox>(IdType[s]))
            InitComboString(*type, SensorTypeTableAView);
        if (auto* wiring = GetDlgItemAs<QComboBox>(IdWiring[s]))
            InitComboString(*wiring, WireTableView);
        if (auto* cold = GetDlgItemAs<QComboBox>(IdCold[s])) {
            CleanCombo(*cold);
            // The rows must keep the order of ColdTemCode, because SelectedColdCode uses the row
            // number as its index.
            for (const char* text : ColdTemStr)
                cold->addItem(QString::fromUtf8(text));
        }
    }
}

void VrDlgSensor::ClearPage()
{
    m_nDevIndex = -1;
    m_shown = {};
    // Makes Apply do nothing until a record has been shown again, as there is no baseline to
    // compare with.
    m_displayed = false;
    for (int id : {IdSerial, IdUpper, IdLower, IdSpan, IdChannel[0], IdRaw[0], IdChannel[1], IdRaw[1]})
        SetDlgItemText(id, QString());
    for (int s = 0; s < 2; ++s)
        for (int id : {IdType[s], IdWiring[s], IdCold[s]})
            if (auto* box = GetDlgItemAs<QComboBox>(id))
                box->setCurrentIndex(-1);
}

void VrDlgSensor::OnPageActive()
{
    // The order matters: running jobs stop before the page is cleared, and the device is taken
    // after ClearPage, which sets the index to -1. The other way round, StartRead would find no
    // device and return.
    OnPageStop();
    ClearPage();
    TakeDevice();
    StartRead();
}

void VrDlgSensor::OnPageRefresh()
{
    // Unlike activation this does not clear the page, so the old values stay until the read has
    // ended.
    TakeDevice();
    StartRead();
}

void VrDlgSensor::OnPageStop()
{
    StopRefreshTimer();
    m_refresh.StopAll();
    m_jobs.StopAll();
    EnableButtons(true);
    PageUnLock();
    SetProgress(0);
    // A refresh stopped midway returns without clearing the event. Left set, it would keep the
    // next job polling for a refresh that no longer runs.
    m_refreshDue.Reset();
}

void VrDlgSensor::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void VrDlgSensor::OnPageLocalize()
{
    Localize();
}

BOOL VrDlgSensor::IsBusy()
{
    return m_jobs.AnyRunning() || m_refresh.AnyRunning() ? TRUE : FALSE;
}

void VrDlgSensor::OnJobEnded()
{
    if (m_jobs.Any())
        return;
    EnableButtons(true);
    // A job that failed before its record was shown does not reach ShowSensorValues, so the timer
    // StartJob stopped is started again here.
    if (m_displayed)
        StartRefreshTimer();
}

// Timer 3: a refresh is due. Jobs that start meanwhile wait until it is done.
LRESULT VrDlgSensor::OnTimer(WPARAM, LPARAM)
{
    // A tick that finds work under way is dropped, not queued; the next one comes a period later.
    if (m_nDevIndex < 0 || m_refresh.AnyRunning() || m_jobs.Any())
        return 0;
    // Set before the start, so a job begun right after it already sees the refresh as due. If the
    // refresh cannot start, nobody else would clear the event, hence the reset.
    m_refreshDue.Set();
    if (!m_refresh.Start(0, [this](device::PageConversation& talk) { RefreshJob(talk); }))
        m_refreshDue.Reset();
    return 0;
}

void VrDlgSensor::StartRefreshTimer()
{
    if (m_nDevIndex >= 0)
        SetTimer(kRefreshTimer, kRefreshPeriodMs);
}

void VrDlgSensor::StopRefreshTimer()
{
    KillTimer(kRefreshTimer);
}

// --- showing ---

void VrDlgSensor::ShowLiveValues(const HartDevTable& record)
{
    // Writes only to read-only fields, so the periodic refresh leaves unapplied box choices and a
    // typed R0 factor alone. It does not update m_record either, which stays at the last full
    // display.
    SetDlgItemText(IdUpper, SensorFixed3(record.f32(DevTableOffset::TransducerUpper)));
    SetDlgItemText(IdLower, SensorFixed3(record.f32(DevTableOffset::TransducerLower)));
    SetDlgItemText(IdSpan, SensorFixed3(record.f32(DevTableOffset::MinimumSpan)));
    SetDlgItemText(IdColdTemperature, SensorFixed3(record.f32(DevTableOffset::SvBlock + DevTableOffset::VarValue)));
    for (int s = 0; s < 2; ++s) {
        const std::size_t block = kSensorBlock[s];
        SetDlgItemText(IdRaw[s], SensorFixed3(record.f32(block + kRawValue)));
        SetDlgItemText(IdChannel[s], ChannelStateText(record.u8(block + kChannelCode)));
    }
}

void VrDlgSensor::ShowSensorValues(const HartDevTable& record)
{
    m_record = record;
    ShowLiveValues(record);
    const QString rangeUnit = PvUnitName(record.u8(DevTableOffset::PvRangeUnit));
    for (int id : {IdUpperUnit, IdLowerUnit, IdSpanUnit})
        SetDlgItemText(id, rangeUnit);
    for (int s = 0; s < 2; ++s) {
        const std::size_t block = kSensorBlock[s];
        SetDlgItemText(IdRawUnit[s], PvUnitName(record.u8(block + kUnitCode)));
        if (auto* type = GetDlgItemAs<QComboBox>(IdType[s]))
            type->setCurrentIndex(SensorTypeTableAView.GetIndexByCode(record.u8(block + kTypeCode)));
        if (auto* wiring = GetDlgItemAs<QComboBox>(IdWiring[s]))
            wiring->setCurrentIndex(WireTableView.GetIndexByCode(record.u8(block + kWiringCode)));
        if (auto* cold = GetDlgItemAs<QComboBox>(IdCold[s]))
            cold->setCurrentIndex(VrTemUnit::GetColdTemMatrixIndexByCode(record.u8(block + kColdCode)));
        SetDlgItemText(IdR0[s], QString::asprintf("%f", static_cast<double>(record.f32(block + kR0Factor))));
        // Read back from the boxes rather than taken from the record: if the device has a code the
        // list lacks, the untouched box still compares equal and is not taken for a change by the
        // user.
        m_shown[static_cast<std::size_t>(s)] = Chosen(s);
    }
    m_displayed = true;
    StartRefreshTimer();
}

void VrDlgSensor::EnableButtons(bool enable)
{
    for (int id : kJobButtons)
        EnableButton(id, enable);
}

bool VrDlgSensor::Ask(int textId)
{
    return platform::MessageBox(GetSafeHwnd(), TTSensorText(textId), QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void VrDlgSensor::Say(int textId)
{
    platform::MessageBox(GetSafeHwnd(), TTSensorText(textId), QString(), MB_OK);
}

SensorChoice VrDlgSensor::Chosen(int s)
{
    SensorChoice c;
    c.type = SelectedCode(GetDlgItemAs<QComboBox>(IdType[s]), SensorTypeTableAView);
    c.wiring = SelectedCode(GetDlgItemAs<QComboBox>(IdWiring[s]), WireTableView);
    c.coldJunction = SelectedColdCode(GetDlgItemAs<QComboBox>(IdCold[s]));
    return c;
}

// These come from the last full display, not from the latest periodic refresh.
SensorChoice VrDlgSensor::DeviceCodes(int s) const
{
    const std::size_t block = kSensorBlock[s];
    return {m_record.u8(block + kTypeCode), m_record.u8(block + kWiringCode), m_record.u8(block + kColdCode)};
}

// --- buttons ---

void VrDlgSensor::OnApply()
{
    if (m_nDevIndex < 0 || !m_displayed)
        return;
    // Both requests are built before anything is sent, so if the one for sensor 2 cannot be built,
    // sensor 1 is not written either. An unchanged sensor keeps an empty entry, which the job
    // skips: with only sensor 2 altered, writes[0] is empty and one write goes out.
    std::array<std::optional<QByteArray>, 2> writes;
    bool changed = false;
    for (int s = 0; s < 2; ++s) {
        const SensorChoice chosen = Chosen(s);
        if (!SensorChanged(m_shown[static_cast<std::size_t>(s)], chosen))
            continue;
        changed = true;
        writes[static_cast<std::size_t>(s)] = SensorChangeRequest(static_cast<Sensor>(s), chosen, DeviceCodes(s));
        if (!writes[static_cast<std::size_t>(s)]) {
            Say(TxtSetFailed[s]);
            return;
        }
    }
    if (!changed) {
        Say(TxtNoChanges);
        return;
    }
    if (m_jobs.IsUnderWay(SlotApply))
        return;
    // The requests are captured by value, as the job runs on a worker after this function has
    // returned.
    StartJob(SlotApply, [writes](device::PageConversation& talk) -> Finish {
        ApplyJob(talk, writes);
        return {};
    });
}

void VrDlgSensor::OnZeroCalibrate(int s)
{
    // The question comes first, and the device and slot are tested after the answer, because
    // either may change while the message box is open.
    if (Ask(TxtAskZero[s]) && m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotZero))
        StartJob(SlotZero, [s](device::PageConversation& talk) -> Finish {
            ZeroJob(talk, s);
            return {};
        });
}

void VrDlgSensor::OnFirstCalibrate(int s)
{
    if (Ask(TxtAskFirst[s]) && m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotFirst))
        StartJob(SlotFirst, [s](device::PageConversation& talk) -> Finish {
            FirstCalibrateJob(talk, s);
            return {};
        });
}

void VrDlgSensor::OnCorrect(int s)
{
    if (!Ask(TxtAskR0[s]) || m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotCorrect))
        return;
    const std::optional<float> factor = ReadR0Factor(GetDlgItemText(IdR0[s]));
    if (!factor) {
        Say(TxtR0OutOfLimit);
        // Puts the record's R0 factor back in place of the rejected text. It also sets the boxes
        // back to the record's codes, dropping choices not yet applied.
        ShowSensorValues(m_record);
        return;
    }
    StartJob(SlotCorrect, [s, f = *factor](device::PageConversation& talk) -> Finish {
        CorrectJob(talk, s, f);
        return {};
    });
}

void VrDlgSensor::OnCalc(int s)
{
    // An early check on the shown record, to spare the user a pointless job; CalcJob tests the
    // type again on a fresh read.
    if (!R0PlanFor(m_record.u8(kSensorBlock[s] + kTypeCode))) {
        Say(TxtWrongType);
        return;
    }
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotCalc))
        return;
    // The wiring and compensation go with both type writes: as chosen, else as the device has them.
    const SensorChoice chosen = Chosen(s);
    const SensorChoice device = DeviceCodes(s);
    // Tested before the cast: kNoCode marks an empty box and must not be sent as a code.
    const BYTE wiring = static_cast<BYTE>(chosen.wiring != kNoCode ? chosen.wiring : device.wiring);
    const BYTE cold = static_cast<BYTE>(chosen.coldJunction != kNoCode ? chosen.coldJunction : device.coldJunction);
    // Hands CalcJob's result on, as it is the one job here that returns something to run
    // afterwards. That step puts the computed factor in the R0 field after the record is shown,
    // since the display would otherwise overwrite it. The factor is not sent to the device; that
    // takes a click on Correct.
    StartJob(SlotCalc,
             [this, s, wiring, cold](device::PageConversation& talk) { return CalcJob(talk, s, wiring, cold); });
}
