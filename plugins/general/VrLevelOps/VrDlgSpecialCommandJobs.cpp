// The worker side of the level meter's special commands page: every job runs here, on its own
// slot's thread, with VrLock held; results go to the page as posted messages and message boxes.

#include "VrDlgSpecialCommand.h"

#include "LevelOpsIds.h"
#include "LevelOpsTexts.h"

#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "platform/Prompts.h"

using namespace levelops;

namespace {

constexpr int kLockWait = 5;
constexpr int kAttempts = 3;
constexpr int kSendsPerAttempt = 3;
constexpr DWORD kAttemptPause = 200;

// One exchange under the retry rule: at most maxSends sends (0: until the retry window is over).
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

// Whether the device took the command it answered: its response code says it accepted it. The
// status text and lamps go to the information pane on the way.
bool DeviceAccepted(int index, const HartReply& reply)
{
    return VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted;
}

void Show(HWND page, int textId)
{
    if (textId != 0)
        platform::MessageBox(page, LevelOpsText(textId));
}

// The pause of a job's opening: progress 30, 200 ms, progress 50. False when the job was stopped.
bool Opening(CTablePage& page)
{
    page.SetProgress(30);
    if (!platform::Sleep(kAttemptPause))
        return false;
    page.SetProgress(50);
    return true;
}

} // namespace

void VrDlgSpecialCommand::RunJob(HWND page, int index, Slot slot, LPARAM ticket,
                                 const std::function<void(HWND, int)>& body)
{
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
    platform::PostMessage(page, MsgSpecialCommandDone, static_cast<WPARAM>(slot), ticket);
}

void VrDlgSpecialCommand::ReadData(int index)
{
    SetProgress(30);
    if (!platform::Sleep(500))
        return;
    SetProgress(50);
    struct Read {
        BYTE command;
        QByteArray data;
    };
    const Read reads[] = {{201, QByteArray(1, 1)}, {201, QByteArray(1, 2)}, {202, {}}, {206, {}}};
    int step = 0;
    for (const Read& read : reads) {
        if (platform::StopRequested())
            return;
        SetProgress(25 * ++step);
        const HartReply reply = Exchange(read.command, index, read.data, 0);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        if (!reply.Answered())
            return;
    }
}

bool VrDlgSpecialCommand::ConfirmedOperation(HWND page, int index, BYTE command, const QByteArray& data,
                                             int successText, int failureText, bool reportUnanswered)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (platform::StopRequested())
            return false;
        const HartReply reply = Exchange(command, index, data, kSendsPerAttempt);
        const bool last = attempt == kAttempts;
        // An attempt the device answered is judged by its response code; one it did not answer is
        // shown in the status pane, except the last, which ends in the failure text.
        if (reply.Answered()) {
            if (DeviceAccepted(index, reply)) {
                Show(page, successText);
                return true;
            }
        } else if (!last && reportUnanswered) {
            VrInfo::ProcessRspCode(index, reply, nullptr);
        }
        if (last) {
            Show(page, failureText);
            return false;
        }
        if (!platform::Sleep(kAttemptPause))
            return false;
    }
    return false;
}

void VrDlgSpecialCommand::RestoreFactory(HWND page, int index)
{
    if (!Opening(*this))
        return;
    if (!ConfirmedOperation(page, index, 188, QByteArray(1, 24), TxtFactoryRestored, TxtFactoryFailed))
        return;
    // The device restarts with its factory settings: the tree shows it offline and the default pages.
    VrDevice::WithSystemCell(index, [index](VrCellDevice& cell) {
        cell.m_bOnLine = 0;
        cell.UpdateNode(index, 1);
    });
}

void VrDlgSpecialCommand::SaveFactory(int index)
{
    if (!Opening(*this))
        return;
    // Saved three times, whatever each answer: the device keeps the last one.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (platform::StopRequested())
            return;
        const HartReply reply = Exchange(188, index, QByteArray(1, 40), kSendsPerAttempt);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        if (!platform::Sleep(kAttemptPause))
            return;
    }
}

void VrDlgSpecialCommand::SetLinearCalibration(HWND page, int index, const QByteArray& request)
{
    if (!Opening(*this))
        return;
    ConfirmedOperation(page, index, 184, request, TxtCalibrationSet, TxtCalibrationFailed);
    if (platform::StopRequested())
        return;
    SetProgress(70);
    ConfirmedOperation(page, index, 201, QByteArray(1, 1), 0, TxtCalibrationReadFailed);
}

void VrDlgSpecialCommand::SetHighLow(HWND page, int index, const QByteArray& low, const QByteArray& high)
{
    SetProgress(33);
    auto write = [&](const QByteArray& request, int successText, int failureText) {
        const HartReply reply = Exchange(203, index, request, kSendsPerAttempt);
        const bool accepted = reply.Answered() && DeviceAccepted(index, reply);
        Show(page, accepted ? successText : failureText);
        return platform::Sleep(kAttemptPause);
    };
    const bool both = !low.isEmpty() && !high.isEmpty();
    if (both && !write(low, TxtLowSet, TxtLowFailed))
        return;
    if (!platform::Sleep(kAttemptPause))
        return;
    SetProgress(66);
    if (!high.isEmpty())
        write(high, TxtHighSet, TxtHighFailed);
    else
        write(low, TxtLowSet, TxtLowFailed);
}
