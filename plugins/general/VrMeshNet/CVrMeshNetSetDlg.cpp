#include "CVrMeshNetSetDlg.h"

#include "MeshNetIds.h"
#include "MeshNetTexts.h"

#include "base/VrLock.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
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
constexpr int kTexts[] = {IdSettingsGroup, IdNetworkIdLabel, IdChannelLabel, IdLongAddressLabel,
                          IdJoinKeyLabel, IdUpdateTimeLabel, IdForce, IdApply,
                          IdOperationsGroup, IdRestart, IdSecondsLabel};

// The device took the command: it answered with response code 0 or 14 (a warning).
bool DeviceAccepted(const HartReply& reply)
{
    return reply.Answered() && (reply.responseCode == 0 || reply.responseCode == 14);
}

WirelessBlock RecordBlock()
{
    HartDevTable record = HartDevTable::Initial();
    HartGetDevTable(kWirelessAddress, record.data(), static_cast<int>(kHartDevTableSize));
    WirelessBlock block{};
    for (std::size_t i = 0; i < kBlockSize; ++i)
        block[i] = record.u8(kBlockOffset + i);
    return block;
}

} // namespace

CVrMeshNetSetDlg::CVrMeshNetSetDlg(QWidget* parent) : CTablePage(IDD, parent) {}

CVrMeshNetSetDlg::~CVrMeshNetSetDlg()
{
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
    {
        std::lock_guard lock(m_blockMutex);
        m_block = RecordBlock();
    }
    Localize();
    OnPageActive(); // the page reads the device as soon as it is made
    SetTimer(kTextTimer, kTextTimerMs);
    return TRUE;
}

bool CVrMeshNetSetDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CVrMeshNetSetDlg> table[] = {
        {MsgPageWorkDone, &CVrMeshNetSetDlg::OnMsgPageWorkDone},
        {MsgJobEnded, &CVrMeshNetSetDlg::OnMsgJobEnded},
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
    StartJob(SlotRead, [this](HWND) { ReadData(); });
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

void CVrMeshNetSetDlg::OnPageLocalize() {}

BOOL CVrMeshNetSetDlg::IsBusy()
{
    return std::any_of(m_slots.begin(), m_slots.end(), [](const platform::Thread& t) { return t.IsRunning(); });
}

LRESULT CVrMeshNetSetDlg::OnMsgPageWorkDone(WPARAM wParam, LPARAM lParam)
{
    m_jobs.End(static_cast<int>(wParam), lParam);
    ShowData();
    SetProgress(0);
    return 0;
}

LRESULT CVrMeshNetSetDlg::OnMsgJobEnded(WPARAM wParam, LPARAM lParam)
{
    m_jobs.End(static_cast<int>(wParam), lParam);
    return 0;
}

void CVrMeshNetSetDlg::ShowData()
{
    WirelessBlock block;
    bool keyHeld = false;
    {
        std::lock_guard lock(m_blockMutex);
        block = m_block;
        keyHeld = m_joinKeyHeld;
    }
    m_shown = MakeTexts(block);
    block.fill(0);
    if (!keyHeld)
        m_shown.joinKey.clear(); // a key the page does not hold shows blank and is not written
    SetDlgItemText(IdNetworkId, m_shown.networkId);
    SetDlgItemText(IdChannel, m_shown.channel);
    SetDlgItemText(IdLongAddress, m_shown.longAddress);
    SetDlgItemText(IdJoinKey, m_shown.joinKey);
    SetDlgItemText(IdUpdateTime, QString::number(m_shown.UpdateSeconds()));
}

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
        ShowData();
        return;
    }
    StartJob(SlotApply, [this, writes = std::move(plan.writes)](HWND page) mutable { ApplyWrites(page, writes); });
}

void CVrMeshNetSetDlg::OnRestart()
{
    StartJob(SlotRestart, [this](HWND page) { RestartDevice(page); });
}

void CVrMeshNetSetDlg::StopAllJobs()
{
    for (platform::Thread& slot : m_slots)
        CleanThread(slot);
    m_jobs.Clear();
}

void CVrMeshNetSetDlg::StartJob(Slot slot, std::function<void(HWND page)> body)
{
    if (!m_jobs.MayStart(slot, m_slots[slot]))
        return;
    const LPARAM ticket = m_jobs.Begin(slot);
    const HWND page = GetSafeHwnd();
    m_slots[slot].Start([this, page, slot, ticket, body = std::move(body)] {
        if (!VrLock::TryLock(kLockWait)) {
            platform::PostMessage(page, MsgJobEnded, static_cast<WPARAM>(slot), ticket);
            return;
        }
        PageLock();
        SetProgress(0);
        body(page);
        // A stopped job leaves the rest to its stopper, which frees the lock on its behalf.
        if (platform::StopRequested())
            return;
        SetProgress(100);
        VrLock::UnLock();
        PageUnLock();
        platform::PostMessage(page, MsgPageWorkDone, static_cast<WPARAM>(slot), ticket);
    });
}

// --- jobs ---

HartReply CVrMeshNetSetDlg::Send211(const QByteArray& request)
{
    HartReply reply = VrDevice::WaitHartTransact(kWirelessCommand, kWirelessAddress,
                                                 reinterpret_cast<const BYTE*>(request.constData()),
                                                 static_cast<BYTE>(request.size()));
    if (DeviceAccepted(reply)) {
        std::lock_guard lock(m_blockMutex);
        if (StoreAnswer(m_block, reply.data.data(), reply.dataCount) && reply.data[0] == kJoinKey.readSub)
            m_joinKeyHeld = true;
    }
    // The answer's copy of a join key goes at once: the page keeps the one it stored.
    if (IsJoinKeyExchange(request))
        std::fill(reply.data.begin(), reply.data.end(), BYTE{0});
    return reply;
}

void CVrMeshNetSetDlg::ReadData()
{
    int step = 0;
    for (const Setting& s : kSettings) {
        if (platform::StopRequested())
            return;
        ++step;
        SetProgress(100 * step / 6);
        const HartReply reply = Send211(QByteArray(1, static_cast<char>(s.readSub)));
        SetProgress(20 * step);
        // Address -1: the status text alone, no lamps and no cell change. Its result is never
        // "accepted" for that address, so the answer itself says whether to read on.
        VrInfo::ProcessRspCode(-1, reply, nullptr);
        if (!DeviceAccepted(reply))
            break;
    }
    SetProgress(100);
    platform::Sleep(100);
}

void CVrMeshNetSetDlg::ApplyWrites(HWND page, std::vector<WirelessWrite>& writes)
{
    WriteSettings(page, writes);
    // A join key, once written, is kept nowhere: not in the requests, not in the page's block, and
    // so not in the texts shown and kept when the job's end shows the block.
    bool keyWritten = false;
    for (WirelessWrite& w : writes) {
        if (IsJoinKeyExchange(w.request)) {
            w.request.fill('\0');
            keyWritten = true;
        }
    }
    if (keyWritten) {
        std::lock_guard lock(m_blockMutex);
        std::fill_n(m_block.begin() + static_cast<long>(kJoinKey.at), kJoinKey.size, BYTE{0});
        m_joinKeyHeld = false;
    }
}

void CVrMeshNetSetDlg::WriteSettings(HWND page, const std::vector<WirelessWrite>& writes)
{
    const int n = static_cast<int>(writes.size());
    int k = 0;
    for (const WirelessWrite& w : writes) {
        if (platform::StopRequested())
            return;
        ++k;
        SetProgress(k * 100 / (n + 3));
        const HartReply reply = Send211(w.request);
        SetProgress(k * 100 / (n + 2));
        if (VrInfo::ProcessRspCode(kWirelessAddress, reply, nullptr) != VrInfo::kAccepted) {
            platform::MessageBox(page, MeshNetText(w.failureText), QString(), MB_OK);
            return;
        }
        SetProgress(k * 100 / (n + 1));
        Send211(QByteArray(1, static_cast<char>(w.readSub)));
        SetProgress(k * 100 / n);
    }
}

void CVrMeshNetSetDlg::RestartDevice(HWND page)
{
    SetProgress(50);
    const HartReply reply = Send211(QByteArray(1, static_cast<char>(kRestart)));
    SetProgress(100);
    const bool restarted = VrInfo::ProcessRspCode(kWirelessAddress, reply, nullptr) == VrInfo::kAccepted;
    platform::MessageBox(page, MeshNetText(restarted ? TxtRestarted : TxtRestartFailed), QString(), MB_OK);
}
