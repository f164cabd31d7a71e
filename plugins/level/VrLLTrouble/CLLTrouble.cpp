/*
 * Polls the device while the troubleshooting page is shown and displays what it reads. Timer ticks
 * on the UI thread set the request event; the worker in Poll waits for it, runs a round under the
 * device lock and posts the record back to ShowData. StartPolling and StopPolling bracket this,
 * and m_bPolling tells the timer handler whether a tick still counts.
 */
#include "CLLTrouble.h"

#include "ConversationLink.h"
#include "TroubleIds.h"
#include "TroubleTexts.h"

#include "base/Edition.h"
#include "base/Language.h"
#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "platform/MessageTable.h"

#include <QComboBox>
#include <QGroupBox>

using namespace lltrouble;

namespace {

constexpr int kLockWait = 5;
constexpr DWORD kEndPause = 100;

} // namespace

CLLTrouble::CLLTrouble(QWidget* parent) : CTablePage(IDD, parent) {}

CLLTrouble::~CLLTrouble()
{
    m_jobs.StopAll();
    DestroyWindow();
}

void CLLTrouble::OnDestroy()
{
    KillTimer(kTimerId);
    m_bPolling = false;
    m_jobs.StopAll();
    CTablePage::OnDestroy();
}

BOOL CLLTrouble::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    SetDlgItemTextFloat(IdTemperatureScalar, 0.0f);
    if (IsRussianEdition())
        EnableButton(IdAlarmJumper, TRUE);
    return TRUE;
}

bool CLLTrouble::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CLLTrouble> table[] = {
        {WM_TIMER, &CLLTrouble::OnMsgTimer},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

void CLLTrouble::Localize()
{
    setWindowTitle(TroubleText(TxtCaption));
    static constexpr std::pair<int, int> groups[] = {
        {IdWritesGroup, TxtWritesGroup}, {IdMonitorsGroup, TxtMonitorsGroup}, {IdQuantitiesGroup, TxtQuantitiesGroup}};
    for (const auto& [control, text] : groups)
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(TroubleText(text));
    static constexpr std::pair<int, int> texts[] = {
        {IdMicroprocessorLabel, TxtMicroprocessor},
        {IdElectronicsLabel, TxtElectronics},
        {IdTransducerLabel, TxtTransducer},
        {IdAlarmJumperLabel, TxtAlarmJumper},
        {IdFreeTimeLabel, TxtFreeTime},
        {IdSensorDriveLabel, TxtSensorDrive},
        {IdMonitorVoltageLabel, TxtMonitorVoltage},
        {IdTorqueTubeVoltageLabel, TxtTorqueTubeVoltage},
        {IdTemperatureScalarLabel, TxtTemperatureScalar},
        {IdMagneticCorrectionLabel, TxtMagneticCorrection},
        {IdReferenceCouplingPointLabel, TxtReferenceCouplingPoint},
        {IdDegreesNewLabel, TxtDegreesNew},
        {IdDegreesCurrentLabel, TxtDegreesCurrent},
        {IdUpperGravityLabel, TxtUpperGravity},
        {IdLowerGravityLabel, TxtLowerGravity},
    };
    for (const auto& [control, text] : texts)
        SetDlgItemText(control, TroubleText(text));
}

// --- page hooks ---

void CLLTrouble::OnPageRefresh()
{
    StartPolling();
}

void CLLTrouble::OnPageStop()
{
    StopPolling();
    PageUnLock();
    SetProgress(0);
}

void CLLTrouble::OnPageActive()
{
    OnPageStop();
    StartPolling();
}

void CLLTrouble::OnPageSelected()
{
    OnPageActive();
}

void CLLTrouble::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void CLLTrouble::OnPageLocalize()
{
    Localize();
    // No record exists before the first round, and then just the labels change.
    if (m_shown)
        ShowData(*m_shown);
}

LRESULT CLLTrouble::OnMsgTimer(WPARAM wParam, LPARAM)
{
    // A tick asks for a round; one that comes while a round runs is dropped with the request's reset.
    if (wParam == kTimerId && m_bPolling) {
        // Poll returns when RunRound or Done gives false, so a tick asks for the poller again
        // before it sets the event.
        StartPoller();
        m_pollRequest.Set();
    }
    return 0;
}

// --- polling ---

void CLLTrouble::StartPolling()
{
    // The device is looked up anew at each start. A negative index leaves before the timer, the
    // event and the poller are set going.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    if (m_nDevIndex < 0)
        return;
    m_bPolling = true;
    SetTimer(kTimerId, kTimerMs);
    // Set here so that the first round need not wait for the first tick.
    m_pollRequest.Set();
    StartPoller();
}

void CLLTrouble::StopPolling()
{
    KillTimer(kTimerId);
    // A tick already queued when the timer is killed finds this false and does not start the
    // poller again.
    m_bPolling = false;
    m_jobs.StopAll();
    m_pollRequest.Reset();
}

void CLLTrouble::StartPoller()
{
    m_jobs.Start(SlotPoll, [this](device::PageConversation& talk) { Poll(talk); });
}

void CLLTrouble::Poll(device::PageConversation& talk)
{
    const levelcmd::RequestLink link = levelcmd::ConversationLink(talk);
    while (m_pollRequest.Wait()) {
        if (!talk.Open(kLockWait))
            continue; // the request stands: try again at once
        // A failed round posts no record, so the page keeps showing the last complete one.
        if (!RunRound(link))
            return;
        // The closure holds its own copy of the record, so the next round on the worker cannot
        // change what the UI thread is showing.
        talk.Post([this, record = talk.Record()] {
            ShowData(record);
            setProperty("roundsDone", ++m_nRoundsDone);
        });
        if (!talk.Done(kEndPause))
            return;
        // The lock is free while the worker waits, which lets other jobs reach the device between
        // rounds.
        talk.Release();
        // The event stays set until this call, so ticks during a round merge into it: a 350 ms
        // round swallows about three ticks at 100 ms, and the next tick after the reset starts the
        // next round.
        m_pollRequest.Reset();
    }
}

void CLLTrouble::ShowData(const HartDevTable& record)
{
    m_shown = record;
    const TroubleView view = MakeTroubleView(record);
    SetDlgItemTextInt(IdMicroprocessorWrites, view.counters.microprocessor);
    SetDlgItemTextInt(IdElectronicsWrites, view.counters.electronics);
    SetDlgItemTextInt(IdTransducerWrites, view.counters.transducer);
    for (const ShownValue& value : view.values)
        SetDlgItemText(value.control, value.text);
    // The list holds the device's alarm selection alone; a code the table lacks shows no text.
    if (auto* jumper = GetDlgItemAs<QComboBox>(IdAlarmJumper)) {
        // Cleared first, since a row is added at each round and the list would grow.
        CleanCombo(*jumper);
        const std::optional<int> textId = AlarmJumperTextId(view.alarmRow);
        // Without a text id an empty row is added, so index 0 exists either way.
        jumper->addItem(textId ? GetResString(QStringLiteral("global"), *textId, QString()) : QString());
        jumper->setCurrentIndex(0);
    }
}
