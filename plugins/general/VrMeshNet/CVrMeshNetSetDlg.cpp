/*
 * Runs the wireless page's device traffic as jobs and keeps the UI thread's settings apart from
 * theirs. StartJob gives a job its own copy of the settings; Send211 stores read answers in that
 * copy, and the end of the job posts it back to the page. ShowData then turns it into texts, which
 * OnApply compares with the user's input to plan the next writes. The join key gets special care
 * on this path: it is blanked in replies, in requests and, after a write, in the settings.
 */
#include "CVrMeshNetSetDlg.h"

#include "MeshNetIds.h"
#include "MeshNetTexts.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>

using namespace meshnet;

namespace {

constexpr int kLockWait = 5;
constexpr BYTE kWirelessAddress = 0; // the page always talks to polling address 0
constexpr BYTE kWirelessCommand = 211;
constexpr BYTE kRestart = 10;
// Captions only. The value edits are left out, so the repeated Localize calls from the timer do
// not overwrite what the user is typing.
constexpr int kTexts[] = {IdSettingsGroup, IdNetworkIdLabel, IdChannelLabel, IdLongAddressLabel,
                          IdJoinKeyLabel, IdUpdateTimeLabel, IdForce, IdApply,
                          IdOperationsGroup, IdRestart, IdSecondsLabel};

// The device took the command: it answered with response code 0 or 14 (a warning).
bool DeviceAccepted(const HartReply& reply)
{
    return reply.Answered() && (reply.responseCode == 0 || reply.responseCode == 14);
}

// Copies the wireless part of the stored record for address 0 byte by byte, without asking the
// device.
WirelessBlock RecordBlock()
{
    const HartDevTable record = VrDevice::GetDeviceRecord(kWirelessAddress);
    WirelessBlock block{};
    for (std::size_t i = 0; i < kBlockSize; ++i)
        block[i] = record.u8(kBlockOffset + i);
    return block;
}

} // namespace

CVrMeshNetSetDlg::CVrMeshNetSetDlg(QWidget* parent) : CTablePage(IDD, parent) {}

CVrMeshNetSetDlg::~CVrMeshNetSetDlg()
{
    // Jobs hold a pointer to this page and post to it, so they are stopped before the window goes.
    StopAllJobs();
    DestroyWindow();
}

void CVrMeshNetSetDlg::OnDestroy()
{
    StopAllJobs();
    CTablePage::OnDestroy();
}

BOOL CVrMeshNetSetDlg::OnInitDialog()
{
    CTablePage::OnInitDialog();
    // A starting point for the first read: settings the device does not answer keep the record's
    // values. joinKeyHeld stays false, so a key from the record is not shown.
    m_settings.block = RecordBlock();
    Localize();
    OnPageActive(); // the page reads the device as soon as it is made
    SetTimer(kTextTimer, kTextTimerMs);
    return TRUE;
}

bool CVrMeshNetSetDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CVrMeshNetSetDlg> table[] = {
        {WM_TIMER, &CVrMeshNetSetDlg::OnTimer},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool CVrMeshNetSetDlg::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CVrMeshNetSetDlg> table[] = {
        {IdApply, BN_CLICKED, &CVrMeshNetSetDlg::OnApply},
        {IdRestart, BN_CLICKED, &CVrMeshNetSetDlg::OnRestart},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void CVrMeshNetSetDlg::Localize()
{
    for (int id : kTexts) {
        if (auto* group = GetDlgItemAs<QGroupBox>(id))
            group->setTitle(MeshNetText(id));
        else
            SetDlgItemText(id, MeshNetText(id));
    }
}

LRESULT CVrMeshNetSetDlg::OnTimer(WPARAM wParam, LPARAM)
{
    if (wParam == kTextTimer)
        Localize();
    return 0;
}

// --- page hooks ---

void CVrMeshNetSetDlg::OnPageActive()
{
    // Jobs are stopped before the page is unlocked and the progress cleared; the new read then
    // starts from an idle page.
    StopAllJobs();
    PageUnLock();
    SetProgress(0);
    OnPageRefresh();
}

void CVrMeshNetSetDlg::OnPageSelected()
{
    OnPageActive();
}

void CVrMeshNetSetDlg::OnPageRefresh()
{
    StartJob(SlotRead, &CVrMeshNetSetDlg::ReadData);
}

void CVrMeshNetSetDlg::OnPageStop()
{
    StopAllJobs();
    PageUnLock();
    SetProgress(0);
}

void CVrMeshNetSetDlg::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

// Nothing to do here, as the text timer sets the captions again at each tick.
void CVrMeshNetSetDlg::OnPageLocalize() {}

BOOL CVrMeshNetSetDlg::IsBusy()
{
    return m_jobs.AnyRunning();
}

void CVrMeshNetSetDlg::ShowData()
{
    // A working copy, because it is zeroed once the texts are made; m_settings keeps its own
    // block.
    WirelessBlock block = m_settings.block;
    m_shown = MakeTexts(block);
    block.fill(0);
    if (!m_settings.joinKeyHeld)
        m_shown.joinKey.clear(); // a key the page does not hold shows blank and is not written
    SetDlgItemText(IdNetworkId, m_shown.networkId);
    SetDlgItemText(IdChannel, m_shown.channel);
    SetDlgItemText(IdLongAddress, m_shown.longAddress);
    SetDlgItemText(IdJoinKey, m_shown.joinKey);
    SetDlgItemText(IdUpdateTime, QString::number(m_shown.UpdateSeconds()));
}

// Plans the writes from the difference between the texts last shown and the input. An input error
// or an empty plan ends in a message box, and no job is started.
void CVrMeshNetSetDlg::OnApply()
{
    WirelessInput input;
    input.networkId = GetDlgItemText(IdNetworkId);
    input.channel = GetDlgItemText(IdChannel);
    input.longAddress = GetDlgItemText(IdLongAddress);
    input.joinKey = GetDlgItemText(IdJoinKey);
    input.updateTime = GetDlgItemText(IdUpdateTime);
    auto* force = GetDlgItemAs<QCheckBox>(IdForce);
    input.force = force && force->isChecked();
    WirelessPlan plan = PlanApply(m_shown, input);
    if (plan.errorText != 0) {
        platform::MessageBox(GetSafeHwnd(), MeshNetText(plan.errorText), QString(), MB_OK);
        return;
    }
    SetDlgItemText(IdChannel, plan.channelShown);
    if (plan.writes.empty()) {
        platform::MessageBox(GetSafeHwnd(), MeshNetText(TxtNoChange), QString(), MB_OK);
        // Puts the texts last known back into the edits, in case the input was only written
        // differently.
        ShowData();
        return;
    }
    // Moving the writes leaves none behind in plan. The lambda is mutable because ApplyWrites
    // blanks join key bytes inside the vector it carries.
    StartJob(SlotApply, [writes = std::move(plan.writes)](device::PageConversation& talk, Settings& settings) mutable {
        ApplyWrites(talk, settings, writes);
    });
}

void CVrMeshNetSetDlg::OnRestart()
{
    StartJob(SlotRestart, &CVrMeshNetSetDlg::RestartDevice);
}

void CVrMeshNetSetDlg::StopAllJobs()
{
    m_jobs.StopAll();
}

void CVrMeshNetSetDlg::StartJob(Slot slot, std::function<void(device::PageConversation&, Settings&)> body)
{
    // The settings are copied when the job is started, on the UI thread, so the worker does not
    // touch m_settings. If the conversation cannot be opened or is stopped, the copy is dropped
    // and the page keeps what it had. A body that merely ends early, say after a refused read,
    // still hands over what it gathered.
    auto job = [this, settings = m_settings, body = std::move(body)](device::PageConversation& talk) mutable {
        if (!talk.Open(kLockWait))
            return;
        talk.Progress(0);
        body(talk, settings);
        if (talk.Stopped())
            return;
        talk.Progress(100);
        talk.Post([this, settings] {
            m_settings = settings;
            ShowData();
            SetProgress(0);
        });
    };
    m_jobs.StartAt(slot, kWirelessAddress, std::move(job));
}

// --- jobs ---

HartReply CVrMeshNetSetDlg::Send211(device::PageConversation& talk, Settings& settings, const QByteArray& request)
{
    HartReply reply = talk.Exchange(kWirelessCommand, request);
    // The order of the tests matters: data[0] is looked at only after the device has accepted the
    // command and StoreAnswer has taken the answer.
    if (DeviceAccepted(reply) && StoreAnswer(settings.block, reply.data.data(), reply.dataCount) &&
        reply.data[0] == kJoinKey.readSub)
        settings.joinKeyHeld = true;
    // The answer's copy of a join key goes at once: the job keeps the one it stored.
    if (IsJoinKeyExchange(request))
        std::fill(reply.data.begin(), reply.data.end(), BYTE{0});
    // For a join key exchange the data bytes are now zero, but the response code is untouched, so
    // callers can still judge the reply.
    return reply;
}

// Reads the settings one by one, with a request of one byte each. The first answer not accepted
// ends the loop, and the settings not reached keep the values the job started with.
void CVrMeshNetSetDlg::ReadData(device::PageConversation& talk, Settings& settings)
{
    int step = 0;
    for (const Setting& s : kSettings) {
        if (talk.Stopped())
            return;
        ++step;
        // Progress moves twice per setting: the second one shows 33 before its request and 40
        // after the answer.
        talk.Progress(100 * step / 6);
        const HartReply reply = Send211(talk, settings, QByteArray(1, static_cast<char>(s.readSub)));
        talk.Progress(20 * step);
        // Address -1: the status text alone, no lamps and no cell change. Its result is never
        // "accepted" for that address, so the answer itself says whether to read on.
        VrInfo::ProcessRspCode(-1, reply, nullptr);
        if (!DeviceAccepted(reply))
            break;
    }
    talk.Progress(100);
    talk.Pause(100);
}

void CVrMeshNetSetDlg::ApplyWrites(device::PageConversation& talk, Settings& settings,
                                   std::vector<WirelessWrite>& writes)
{
    // A stop or a refused write returns here as well, so the blanking below runs in those cases
    // too.
    WriteSettings(talk, settings, writes);
    // A join key, once written, is kept nowhere: not in the requests, not in the job's settings, and
    // so not in the page's settings and the texts shown when the job's end shows them.
    bool keyWritten = false;
    // The key counts as written as soon as a request for it is in the list, even if the loop ended
    // before sending it.
    for (WirelessWrite& w : writes) {
        if (IsJoinKeyExchange(w.request)) {
            w.request.fill('\0');
            keyWritten = true;
        }
    }
    if (keyWritten) {
        // The read-back in WriteSettings may have stored the key in the block again, so its bytes
        // are zeroed there and the flag is dropped; ShowData then shows the field blank.
        std::fill_n(settings.block.begin() + static_cast<long>(kJoinKey.at), kJoinKey.size, BYTE{0});
        settings.joinKeyHeld = false;
    }
}

// Sends each write and, once it is accepted, reads the same setting back. A refused write shows
// its own failure text and ends the run; the writes before it remain in the device.
void CVrMeshNetSetDlg::WriteSettings(device::PageConversation& talk, Settings& settings,
                                     const std::vector<WirelessWrite>& writes)
{
    const int n = static_cast<int>(writes.size());
    int k = 0;
    for (const WirelessWrite& w : writes) {
        if (talk.Stopped())
            return;
        ++k;
        // The shrinking divisor gives four steps per write: with two writes, the first shows 20,
        // 25, 33 and 50.
        talk.Progress(k * 100 / (n + 3));
        const HartReply reply = Send211(talk, settings, w.request);
        talk.Progress(k * 100 / (n + 2));
        if (!talk.Accepted(reply)) {
            platform::MessageBox(talk.Page(), MeshNetText(w.failureText), QString(), MB_OK);
            return;
        }
        talk.Progress(k * 100 / (n + 1));
        // Reads back what the device now holds, so that the page shows the device's value and not
        // the user's input. An answer not accepted leaves the job's copy as it was.
        Send211(talk, settings, QByteArray(1, static_cast<char>(w.readSub)));
        talk.Progress(k * 100 / n);
    }
}

// The restart is command 211 with a single byte. The result box comes up before the job ends, so
// the page's texts are shown again only after it is closed.
void CVrMeshNetSetDlg::RestartDevice(device::PageConversation& talk, Settings& settings)
{
    talk.Progress(50);
    const HartReply reply = Send211(talk, settings, QByteArray(1, static_cast<char>(kRestart)));
    talk.Progress(100);
    const bool restarted = talk.Accepted(reply);
    platform::MessageBox(talk.Page(), MeshNetText(restarted ? TxtRestarted : TxtRestartFailed), QString(), MB_OK);
}
