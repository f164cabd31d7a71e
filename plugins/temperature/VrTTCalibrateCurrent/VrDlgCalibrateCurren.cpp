/*
 * Runs the loop-current trim page: a control handler checks the input, builds the request and
 * starts a job on its own slot, and the job talks to the device and posts the outcome back to the
 * page. The controls are disabled while a job runs and come back when the last one has ended.
 * m_fixedAt links the parts: an accepted fixed-current command sets or clears it, it decides what
 * the mode button does, and stopping, leaving or destroying the page starts an exit job while it
 * is set.
 */
#include "VrDlgCalibrateCurren.h"

#include "CalibrateCurrentIds.h"
#include "CalibrateCurrentTexts.h"
#include "CurrentTrimRules.h"
#include "SettingRequests.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace calibratecurrent;

namespace {

// The longest a going page waits for its exit from fixed-current mode: the lock wait and three
// sends within the retry window.
constexpr DWORD kExitWaitMs = 15000;

} // namespace

VrDlgCalibrateCurren::VrDlgCalibrateCurren(QWidget* parent) : CTablePage(IDD, parent) {}

VrDlgCalibrateCurren::~VrDlgCalibrateCurren()
{
    // Jobs hold a pointer to this page, so they must end before its members go. If OnDestroy came
    // first, this call returns at once.
    EndJobs();
    DestroyWindow();
}

void VrDlgCalibrateCurren::OnDestroy()
{
    EndJobs();
    CTablePage::OnDestroy();
}

void VrDlgCalibrateCurren::EndJobs()
{
    if (m_jobsEnded)
        return;
    m_jobsEnded = true;
    // The other jobs are stopped before the exit is started, since a StopAll after it would stop
    // the exit too. An exit already under way is left to finish.
    if (!m_jobs.IsUnderWay(SlotExit)) {
        m_jobs.StopAll();
        LeaveFixedMode();
    }
    // The exit job never waits for this thread (it shows nothing and asks nothing until its send
    // is over), so a page that goes lets it take the device out of fixed-current mode first.
    if (m_jobs.IsRunning(SlotExit))
        m_exitSent.Wait(kExitWaitMs);
    // Ends an exit that outlasted the wait, or one that has sent its request but has not yet
    // returned.
    m_jobs.StopAll();
}

BOOL VrDlgCalibrateCurren::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    return TRUE;
}

bool VrDlgCalibrateCurren::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgCalibrateCurren> table[] = {
        {IdValue, CBN_SELCHANGE, &VrDlgCalibrateCurren::OnSelchangeValue},
        {IdFixedMode, BN_CLICKED, &VrDlgCalibrateCurren::OnFixedMode},
        {IdApply, BN_CLICKED, &VrDlgCalibrateCurren::OnApply},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrDlgCalibrateCurren::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(CurrentText(TxtCaption));
    for (const auto& [group, text] : {std::pair{IdFixedGroup, TxtFixedGroup}, std::pair{IdTrimGroup, TxtTrimGroup}})
        if (auto* box = GetDlgItemAs<QGroupBox>(group))
            box->setTitle(CurrentText(text));
    static constexpr std::pair<int, int> kTexts[] = {
        {IdFixedLabel, TxtFixedLabel}, {IdFixedMode, TxtEnterFixedMode}, {IdValueLabel, TxtValueLabel},
        {IdMeasuredLabel, TxtMeasuredLabel}, {IdApply, TxtApply},
    };
    for (const auto& [control, text] : kTexts)
        SetDlgItemText(control, CurrentText(text));
    if (auto* value = GetDlgItemAs<QComboBox>(IdValue)) {
        CleanCombo(*value);
        // The items follow the ValueChoice values because the index of the box is read as the
        // choice: "20mA" must land at index 2 to select 20.0 mA and the gain trim.
        value->addItem(QString());
        value->addItem(CurrentText(TxtFourMilliamps));
        value->addItem(CurrentText(TxtTwentyMilliamps));
        value->setCurrentIndex(ChoiceNone);
    }
    // Comes after the box is reset, because the state of the Apply button depends on the choice in
    // it.
    EnableControls(!m_jobs.Any());
}

// --- page hooks ---

void VrDlgCalibrateCurren::OnPageActive()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    ShowFixedMode();
    if (auto* value = GetDlgItemAs<QComboBox>(IdValue))
        value->setCurrentIndex(ChoiceNone);
    EnableControls(!m_jobs.Any());
}

void VrDlgCalibrateCurren::OnPageRefresh()
{
    // Only the device index is taken over; m_fixedAt keeps the address that was fixed, even if
    // another device is now current.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
}

void VrDlgCalibrateCurren::OnPageLocalize()
{
    Localize();
    // Localize has just given the mode button its "enter" text, so the "exit" text is put back if
    // a device is held.
    ShowFixedMode();
}

void VrDlgCalibrateCurren::OnPageStop()
{
    // An exit under way goes on: it is the stop's own work.
    if (!m_jobs.IsUnderWay(SlotExit)) {
        // StopAll has to come first, or it would also stop the exit job that LeaveFixedMode
        // starts.
        m_jobs.StopAll();
        LeaveFixedMode();
    }
    EnableControls(!m_jobs.Any());
    PageUnLock();
    SetProgress(0);
}

void VrDlgCalibrateCurren::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    if (IsLock()) {
        const int answer = platform::MessageBox(GetSafeHwnd(), CurrentText(TxtLeaveQuestion), QString(),
                                                MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            PageLock(); // the tab control keeps the page
            return;
        }
        OnPageStop();
    }
    // Leaving the page takes the device out of fixed-current mode.
    if (!IsLock())
        OnPageStop();
}

// SlotExit is left out on purpose: an exit under way does not make the page busy, so leaving the
// page then raises no question.
BOOL VrDlgCalibrateCurren::IsBusy()
{
    for (Slot slot : {SlotValue, SlotFixed, SlotTrim})
        if (m_jobs.IsRunning(slot))
            return TRUE;
    return FALSE;
}

// --- controls ---

int VrDlgCalibrateCurren::ValueChoice() const
{
    const auto* value = GetDlgItemAs<QComboBox>(IdValue);
    // Without the box the choice is -1, which selects no trim command.
    return value ? value->currentIndex() : -1;
}

void VrDlgCalibrateCurren::EnableControls(bool enable)
{
    EnableButton(IdValue, enable ? TRUE : FALSE);
    EnableButton(IdFixedMode, enable ? TRUE : FALSE);
    // A trim needs its point: nothing is trimmed without " 4mA" or "20mA".
    EnableButton(IdApply, enable && TrimCommandOfChoice(ValueChoice()) ? TRUE : FALSE);
}

void VrDlgCalibrateCurren::ShowFixedMode()
{
    SetDlgItemText(IdFixedMode, CurrentText(FixedMode() ? TxtExitFixedMode : TxtEnterFixedMode));
}

void VrDlgCalibrateCurren::Error(int textId)
{
    platform::MessageBox(GetSafeHwnd(), CurrentText(textId), QString(), MB_OK);
}

void VrDlgCalibrateCurren::OnJobEnded()
{
    // Another slot may still be running, so the end of one job enables the controls only when no
    // job is left.
    EnableControls(!m_jobs.Any());
}

void VrDlgCalibrateCurren::OnFixedModeChanged(int address, bool fixed)
{
    // With address 3, an accepted fixed current stores 3 and an accepted exit stores -1, which
    // FixedMode reads as not fixed.
    m_fixedAt = fixed ? address : -1;
    ShowFixedMode();
}

// m_fixedAt is left as it was, so the button still offers the exit and the next stop of the page
// tries it again.
void VrDlgCalibrateCurren::OnExitFailed()
{
    ShowFixedMode();
    Error(TxtCommandFailed);
}

void VrDlgCalibrateCurren::OnSelchangeValue()
{
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotValue))
        return;
    // The empty item gives 0.0, so choosing it takes the device out of fixed-current mode; " 4mA"
    // gives 4.0 and fixes that current.
    const float current = FixedCurrentOfChoice(ValueChoice());
    const std::optional<QByteArray> request = tempcmd::FixedCurrentRequest(current);
    if (!request)
        return;
    // The request is copied into the job, which can outlive this handler.
    const bool started = m_jobs.Start(SlotValue, [this, request = *request, current](device::PageConversation& talk) {
        SetFixedCurrent(talk, request, current != 0.0f, device::PageConversation::kSends);
    });
    // Disabled only if the job did start, because it is the end of a job that enables the controls
    // again.
    if (started)
        EnableControls(false);
}

void VrDlgCalibrateCurren::OnFixedMode()
{
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotFixed))
        return;
    // The button toggles: 0.0 stays when a device is held and means exit, sent until the retry
    // window ends. Otherwise the typed current replaces it with a limited number of sends; a typed
    // 12.5 gives fixing = true.
    float current = 0.0f;
    int sends = device::kUntilWindowEnds;
    if (!FixedMode()) {
        const TypedCurrent typed = ReadFixedCurrent(GetDlgItemText(IdFixedValue));
        if (typed.verdict != TypedCurrent::Value) {
            Error(typed.verdict == TypedCurrent::Empty ? TxtNoFixedValue : TxtNotANumber);
            return;
        }
        current = typed.milliamps;
        sends = device::PageConversation::kSends;
    }
    const std::optional<QByteArray> request = tempcmd::FixedCurrentRequest(current);
    if (!request)
        return;
    const bool started =
        m_jobs.Start(SlotFixed, [this, request = *request, fixing = current != 0.0f, sends](device::PageConversation& talk) {
            SetFixedCurrent(talk, request, fixing, sends);
        });
    if (started)
        EnableControls(false);
}

void VrDlgCalibrateCurren::OnApply()
{
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotTrim))
        return;
    const std::optional<BYTE> command = TrimCommandOfChoice(ValueChoice());
    if (!command)
        return;
    const TypedCurrent typed = ReadMeasuredCurrent(GetDlgItemText(IdMeasured));
    if (typed.verdict != TypedCurrent::Value) {
        Error(typed.verdict == TypedCurrent::Empty ? TxtNoMeasuredValue : TxtNotANumber);
        return;
    }
    // The payload has to match the command: with "20mA" chosen and 20.05 typed, the gain request
    // carries 20.05.
    const std::optional<QByteArray> request = *command == tempcmd::kTrimLoopCurrentZero
                                                  ? tempcmd::LoopCurrentZeroTrimRequest(typed.milliamps)
                                                  : tempcmd::LoopCurrentGainTrimRequest(typed.milliamps);
    if (!request)
        return;
    const bool started = m_jobs.Start(SlotTrim, [command = *command, request = *request](device::PageConversation& talk) {
        Trim(talk, command, request);
    });
    if (started)
        EnableControls(false);
}

void VrDlgCalibrateCurren::LeaveFixedMode()
{
    if (!FixedMode())
        return;
    const std::optional<QByteArray> request = tempcmd::FixedCurrentRequest(0.0f);
    // Reset before the start: a quick job could otherwise set the event first, and the late reset
    // would make EndJobs wait its full time.
    m_exitSent.Reset();
    // The job is addressed to the device that was fixed, which need not be the current one any
    // more.
    const bool started = m_jobs.StartAt(SlotExit, m_fixedAt, [this, request = *request](device::PageConversation& talk) {
        ExitFixedMode(talk, request);
    });
    // No job will set the event in this case, so it is set here to keep EndJobs from waiting for
    // nothing.
    if (!started)
        m_exitSent.Set();
}

// --- jobs (worker threads) ---

void VrDlgCalibrateCurren::SetFixedCurrent(device::PageConversation& talk, const QByteArray& request, bool fixing,
                                           int maxSends)
{
    // Without the lock the job ends before anything is sent, and m_fixedAt stays as it was.
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    const HartReply reply = talk.Exchange(tempcmd::kFixedCurrentMode, request, maxSends);
    if (talk.Stopped())
        return;
    // The address is taken now and captured by value, since the posted call may run after this
    // conversation is over. The page's state changes only in that call.
    if (talk.Accepted(reply))
        talk.Post([this, address = talk.Address(), fixing] { OnFixedModeChanged(address, fixing); });
    else
        platform::MessageBox(talk.Page(), CurrentText(TxtCommandFailed), QString(), MB_OK);
    talk.Done(100);
}

void VrDlgCalibrateCurren::Trim(device::PageConversation& talk, BYTE command, const QByteArray& request)
{
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    const HartReply reply = talk.Exchange(command, request, device::kUntilWindowEnds);
    if (talk.Stopped())
        return;
    if (talk.Report(reply) != VrInfo::kAccepted) {
        // A device that answered but did not accept the trim gets another message than one that
        // stayed silent.
        const int text = reply.Answered() ? TxtTrimRefused : TxtTrimUnanswered;
        platform::MessageBox(talk.Page(), CurrentText(text), QString(), MB_OK);
    }
    talk.Done(100);
}

void VrDlgCalibrateCurren::ExitFixedMode(device::PageConversation& talk, const QByteArray& request)
{
    // The page may be on its way out: this job holds neither the page nor its thread until its
    // exchange is over.
    if (!talk.Open(kExitLockWait, device::PageHold::Free)) {
        // Set on this path too, and before anything is posted, so that a page waiting in EndJobs
        // is released even though nothing was sent.
        m_exitSent.Set();
        if (!talk.Stopped())
            talk.Post([this] { OnExitFailed(); });
        return;
    }
    const HartReply reply = talk.Exchange(tempcmd::kFixedCurrentMode, request);
    // The wait covers only the exchange, so the event is set before the reply is judged. After
    // that the page may stop this job, and a stopped job posts nothing to it.
    m_exitSent.Set();
    if (talk.Stopped())
        return;
    if (talk.Accepted(reply))
        talk.Post([this, address = talk.Address()] { OnFixedModeChanged(address, false); });
    else
        talk.Post([this] { OnExitFailed(); });
}
