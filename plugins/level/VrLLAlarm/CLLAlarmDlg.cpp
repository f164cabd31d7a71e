/*
 * Polls the alarm status of the selected device while the page is active and paints it as coloured
 * lamps. The timer and StartPolling set m_pollRequest; the job in SlotPoll waits for it, runs one
 * round and posts the status back, so that the job itself touches neither m_states nor the lamps.
 * StartWorker keeps the job single, and StopPolling ends timer, job and request together.
 */
#include "CLLAlarmDlg.h"

#include "AlarmViewIds.h"
#include "AlarmViewTexts.h"

#include "ConversationLink.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "platform/MessageTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

using namespace llalarmview;

namespace {

constexpr int kPollLockWait = 5;
constexpr DWORD kRoundEndPause = 100;

QColor LampColour(LampState state)
{
    switch (state) {
    case LampState::Waiting:
        return QColor(0, 190, 60);
    case LampState::On:
        return QColor(220, 30, 30);
    default:
        return QColor(70, 70, 70);
    }
}

const char* LampName(LampState state)
{
    switch (state) {
    case LampState::Waiting:
        return "green";
    case LampState::On:
        return "red";
    default:
        return "dark";
    }
}

QPixmap AlarmLampImage(LampState state)
{
    // The circle runs from 2.5 to 21.5 in both directions, which leaves an equal margin in the
    // 24-pixel image; the template fixes the lamp labels at that same size.
    QPixmap lamp(24, 24);
    lamp.fill(Qt::transparent);
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(LampColour(state));
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    return lamp;
}

} // namespace

CLLAlarmDlg::CLLAlarmDlg(QWidget* parent) : CTablePage(IDD, parent) {}

// The job's lambda holds this page by pointer, so polling is stopped before the window and the
// members go.
CLLAlarmDlg::~CLLAlarmDlg()
{
    StopPolling();
    DestroyWindow();
}

void CLLAlarmDlg::OnDestroy()
{
    StopPolling();
    CTablePage::OnDestroy();
}

BOOL CLLAlarmDlg::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    m_states.fill(LampState::Waiting);
    ShowLamps(m_states);
    return TRUE;
}

bool CLLAlarmDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CLLAlarmDlg> table[] = {
        {WM_TIMER, &CLLAlarmDlg::OnTimer},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

void CLLAlarmDlg::Localize()
{
    setWindowTitle(AlarmViewText(TxtCaption));
    if (auto* group = GetDlgItemAs<QGroupBox>(IdCriticalGroup))
        group->setTitle(AlarmViewText(TxtCritical));
    // Labels are numbered by text, not by lamp: label 4006 gets text 11806, and the template has
    // already put that label on the fourth row, beside the lamp it describes.
    for (int i = 0; i < kLampCount; ++i)
        SetDlgItemText(IdFirstLampLabel + i, AlarmViewText(TxtFirstLamp + i));
}

// --- page hooks ---

void CLLAlarmDlg::OnPageRefresh()
{
    const int index = VrDevice::GetCurrentDeviceIndex();
    if (index != m_nDevIndex)
        m_jobs.StopAll(); // another device: its rounds are not this one's
    m_nDevIndex = index;
    StartPolling();
}

void CLLAlarmDlg::OnPageStop()
{
    StopPolling();
    PageUnLock();
    SetProgress(0);
}

void CLLAlarmDlg::OnPageActive()
{
    m_jobs.StopAll();
    PageUnLock();
    SetProgress(0);
    OnPageRefresh();
}

void CLLAlarmDlg::OnPageSelected()
{
    OnPageActive();
}

void CLLAlarmDlg::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    // Leaving the page always stops the polling.
    OnPageStop();
}

void CLLAlarmDlg::OnPageLocalize()
{
    Localize();
    ShowLamps(m_states);
}

BOOL CLLAlarmDlg::IsBusy()
{
    return m_jobs.AnyRunning() ? TRUE : FALSE;
}

// --- polling ---

void CLLAlarmDlg::StartPolling()
{
    if (m_nDevIndex < 0)
        return;
    SetTimer(kPollTimer, kPollTimerMs);
    // The event stays set until it is reset, so a worker started on the next line finds the
    // request waiting and need not wait for the first tick.
    m_pollRequest.Set();
    StartWorker();
    // A round that was already running may have reset the event since the first Set; setting it
    // again keeps the request alive.
    m_pollRequest.Set();
}

// Called on each tick as well, so a job that has ended is started again by a later tick, while the
// IsRunning test keeps a second one from starting beside it.
void CLLAlarmDlg::StartWorker()
{
    if (m_nDevIndex < 0 || m_jobs.IsRunning(SlotPoll))
        return;
    m_jobs.Start(SlotPoll, [this](device::PageConversation& talk) { Poll(talk); });
}

// The timer goes first so that it makes no new requests, and the reset comes last so that an old
// request does not trigger a round at the next start.
void CLLAlarmDlg::StopPolling()
{
    KillTimer(kPollTimer);
    m_jobs.StopAll();
    m_pollRequest.Reset();
}

LRESULT CLLAlarmDlg::OnTimer(WPARAM wParam, LPARAM)
{
    if (wParam != kPollTimer)
        return 0;
    StartWorker();
    m_pollRequest.Set();
    return 0;
}

void CLLAlarmDlg::Poll(device::PageConversation& talk)
{
    const levelcmd::RequestLink link = levelcmd::ConversationLink(talk);
    for (;;) {
        if (!m_pollRequest.Wait(INFINITE))
            return; // asked to stop
        if (!talk.Open(kPollLockWait))
            continue; // the request stands: try again at once
        const std::optional<AlarmStatus> status = RunAlarmRound(link);
        if (!status)
            return;
        // The status is copied into the closure, because the local variable may be gone by the
        // time the posted call runs.
        talk.Post([this, s = *status] { ShowStatus(s); });
        if (!talk.Done(kRoundEndPause))
            return;
        talk.Release();
        // Ticks that came during the round are dropped with it.
        m_pollRequest.Reset();
    }
}

// --- showing ---

void CLLAlarmDlg::ShowStatus(AlarmStatus status)
{
    m_states = LampStates(status);
    ShowLamps(m_states);
    // Counted after the lamps are set, so whoever waits for roundsShown to change finds them
    // already repainted.
    ++m_nRoundsShown;
    setProperty("roundsShown", m_nRoundsShown);
}

void CLLAlarmDlg::ShowLamps(const std::array<LampState, kLampCount>& states)
{
    for (std::size_t i = 0; i < kLamps.size(); ++i) {
        if (auto* lamp = GetDlgItemAs<QLabel>(kLamps[i].lampId)) {
            lamp->setPixmap(AlarmLampImage(states[i]));
            // The colour's name makes the state readable from the widget without looking at
            // pixels.
            lamp->setProperty("lamp", QString::fromLatin1(LampName(states[i])));
        }
    }
}
