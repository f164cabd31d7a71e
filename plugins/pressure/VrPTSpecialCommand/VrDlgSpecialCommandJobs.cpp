// The worker side of the special commands page: every job runs here, on its own slot's thread,
// with VrLock held; results go to the page as posted messages and message boxes.

#include "VrDlgSpecialCommand.h"

#include "PTSpecTexts.h"

#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/LevelPressureOffsets.h"
#include "platform/Prompts.h"

using namespace ptspec;

namespace {

constexpr int kLockWait = 5;
constexpr int kAttempts = 3;
constexpr int kSendsPerCycle = 3;
constexpr DWORD kAttemptPause = 200;
constexpr DWORD kReadEventPoll = 100;
constexpr BYTE kSettingsSubCode = 17;
constexpr BYTE kSettingsSubCodeE0D1 = 1;

// One send cycle under the retry rule: at most maxSends sends (0: until the retry window is over).
HartReply Exchange(BYTE command, int index, const QByteArray& data, int maxSends)
{
    XTimer timer;
    timer.Begin();
    return device::TransactWithRetry(
        [&] {
            return HartTransact(command, static_cast<BYTE>(index),
                                data.isEmpty() ? nullptr : reinterpret_cast<const BYTE*>(data.constData()),
                                static_cast<BYTE>(data.size()));
        },
        {maxSends, &timer});
}

// Whether the device took the command it answered: its response code says so. The status text
// and lamps go to the information pane on the way.
bool DeviceAccepted(int index, const HartReply& reply)
{
    return VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted;
}

void Show(HWND page, int textId, UINT type = MB_OK)
{
    if (textId != 0)
        platform::MessageBox(page, PTSpecText(textId), QString(), type);
}

HartDevTable Record(int index)
{
    HartDevTable record = HartDevTable::Initial();
    HartGetDevTable(static_cast<BYTE>(index), record.data(), static_cast<int>(kHartDevTableSize));
    return record;
}

// A read of up to three attempts, each one send cycle; an unanswered attempt is reported and
// followed by a pause, the third ends silently. False when the job was stopped.
bool ReadAttempts(int index, BYTE command, const QByteArray& data)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (platform::StopRequested())
            return false;
        const HartReply reply = Exchange(command, index, data, kSendsPerCycle);
        if (reply.Answered())
            return true;
        if (attempt == kAttempts)
            return true;
        VrInfo::ProcessRspCode(index, reply, nullptr);
        if (!platform::Sleep(kAttemptPause))
            return false;
    }
    return true;
}

} // namespace

void VrDlgSpecialCommand::StartRead()
{
    const BYTE subCode = m_typeCode == kTypeE0D1 ? kSettingsSubCodeE0D1 : kSettingsSubCode;
    if (UserUnitBuild())
        StartJob(SlotRead, [this, subCode](HWND, int index) { ReadUserUnitJob(index, subCode); });
    else
        StartJob(SlotRead, [this, subCode](HWND, int index) { ReadDisplayJob(index, subCode); });
}

void VrDlgSpecialCommand::StartJob(Slot slot, std::function<void(HWND page, int index)> body)
{
    const int index = m_nDevIndex;
    if (index < 0 || m_slots[slot].IsRunning())
        return;
    StopUserTimer();
    EnableButtons(false);
    const LPARAM ticket = m_jobs.Begin(slot);
    const HWND page = GetSafeHwnd();
    m_slots[slot].Start([this, page, index, slot, ticket, body = std::move(body)] {
        RunJob(page, index, slot, ticket, body);
    });
}

void VrDlgSpecialCommand::RunJob(HWND page, int index, Slot slot, LPARAM ticket,
                                 const std::function<void(HWND, int)>& body)
{
    // A user-value read that is due or running goes first.
    while (m_readEvent.IsSet()) {
        if (!platform::Sleep(kReadEventPoll))
            return;
    }
    if (!VrLock::TryLock(kLockWait)) {
        platform::PostMessage(page, MsgJobEnded, static_cast<WPARAM>(slot), ticket);
        return;
    }
    PageLock();
    body(page, index);
    // A stopped job leaves the rest to its stopper, which frees the lock on its behalf.
    if (platform::StopRequested())
        return;
    SetProgress(100);
    if (!platform::Sleep(100))
        return;
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    platform::PostMessage(page, MsgJobDone, static_cast<WPARAM>(slot), ticket);
}

void VrDlgSpecialCommand::ReadUserUnitJob(int index, BYTE settingsSubCode)
{
    SetProgress(30);
    if (!platform::Sleep(500))
        return;
    ReadUserUnitBlock(index);
    if (platform::StopRequested())
        return;
    ReadCommon(index, settingsSubCode);
}

void VrDlgSpecialCommand::ReadUserUnitBlock(int index)
{
    // The user-unit reads repeat until the retry window is over, with no send count.
    auto read = [index](BYTE command, const QByteArray& data) {
        const HartReply reply = Exchange(command, index, data, 0);
        if (reply.Answered())
            VrInfo::ProcessRspCode(index, reply, nullptr);
        return !platform::StopRequested();
    };
    if (!read(132, {}) || !read(137, {}))
        return;
    SetProgress(50);
    const int points = static_cast<int>(std::min<DWORD>(Record(index).u32(PressureOffset::PointCount), kTablePoints));
    for (int table = 0; table < 2; ++table) {
        for (int i = 0; i < points; ++i) {
            QByteArray data;
            data.append(static_cast<char>(table));
            data.append(static_cast<char>(i));
            if (!read(135, data))
                return;
        }
        SetProgress(table == 0 ? 60 : 70);
    }
    SetProgress(80);
}

void VrDlgSpecialCommand::ReadCommon(int index, BYTE subCode)
{
    auto read = [index](BYTE command, const QByteArray& data) {
        const HartReply reply = Exchange(command, index, data, kSendsPerCycle);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        return !platform::StopRequested();
    };
    if (!read(188, QByteArray(1, 0)))
        return;
    SetProgress(90);
    read(201, QByteArray(1, static_cast<char>(subCode)));
}

void VrDlgSpecialCommand::ReadDisplayJob(int index, BYTE settingsSubCode)
{
    SetProgress(30);
    if (!platform::Sleep(500))
        return;
    SetProgress(50);
    auto read = [index](BYTE command, const QByteArray& data) {
        const HartReply reply = Exchange(command, index, data, kSendsPerCycle);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        return !platform::StopRequested();
    };
    if (!read(188, QByteArray(1, 0)))
        return;
    if (!ReadAttempts(index, 139, QByteArray("\x01\x00", 2)))
        return;
    if (!read(201, QByteArray(1, static_cast<char>(settingsSubCode))))
        return;
    // The count is read from every type; the page shows it for E2E1 and E2E2 only.
    ReadAttempts(index, 207, {});
}

bool VrDlgSpecialCommand::ConfirmedOperation(HWND page, int index, BYTE command, const QByteArray& data,
                                             int successText, int failureText, DWORD pause)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (platform::StopRequested())
            return false;
        const HartReply reply = Exchange(command, index, data, kSendsPerCycle);
        const bool last = attempt == kAttempts;
        // Success only when the device accepted the command; an answer with an error code is a
        // failed attempt as much as no answer is.
        if (reply.Answered()) {
            if (DeviceAccepted(index, reply)) {
                Show(page, successText);
                return true;
            }
        } else if (!last) {
            VrInfo::ProcessRspCode(index, reply, nullptr);
        }
        if (last) {
            Show(page, failureText);
            return false;
        }
        if (!platform::Sleep(pause))
            return false;
    }
    return false;
}

void VrDlgSpecialCommand::UserUnitOperation(HWND page, int index, BYTE command, const QByteArray& data,
                                            int failureText)
{
    const HartReply reply = Exchange(command, index, data, kSendsPerCycle);
    // A refusal shows the failure as an error; an answer that never came ends silently (the
    // information pane shows it).
    if (reply.Answered() && !DeviceAccepted(index, reply))
        Show(page, failureText, MB_OK | MB_ICONERROR);
    else if (!reply.Answered())
        VrInfo::ProcessRspCode(index, reply, nullptr);
}

void VrDlgSpecialCommand::RestoreFactory(HWND page, int index)
{
    SetProgress(30);
    if (!platform::Sleep(kAttemptPause))
        return;
    SetProgress(50);
    if (!ConfirmedOperation(page, index, 188, QByteArray(1, 24), TxtFactoryRestored, TxtFactoryFailed))
        return;
    // The device restarts with its factory settings: the tree shows it offline and the default pages.
    VrDevice::WithSystemCell(index, [index](VrCellDevice& cell) {
        cell.m_bOnLine = 0;
        cell.UpdateNode(index, 1);
    });
}

void VrDlgSpecialCommand::SaveDefaultThreeTimes(int index)
{
    SetProgress(30);
    if (!platform::Sleep(kAttemptPause))
        return;
    SetProgress(50);
    // Saved three times, whatever each answer; the information pane shows each result.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (platform::StopRequested())
            return;
        const HartReply reply = Exchange(188, index, QByteArray(1, 40), kSendsPerCycle);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        if (!platform::Sleep(kAttemptPause))
            return;
    }
}

void VrDlgSpecialCommand::ReadUserValue(HWND page, int index)
{
    // The read is due: it waits for the device lock as long as it takes.
    while (!VrLock::TryLock(kLockWait)) {
        if (platform::StopRequested())
            return;
    }
    PageLock();
    SetProgress(20);
    const HartReply reply = Exchange(133, index, {}, 0);
    if (platform::StopRequested())
        return;
    if (reply.Answered())
        VrInfo::ProcessRspCode(index, reply, nullptr);
    SetProgress(100);
    platform::PostMessage(page, MsgUserValueRead, 0, 0);
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    m_readEvent.Reset();
}
