// The worker side of the burst mode page: the read and the write job, each on its own slot's
// thread with VrLock held; results reach the page through the record and MsgBurstDataReady.

#include "VrPushCycle.h"

#include "PushCycleIds.h"
#include "PushCycleTexts.h"

#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "platform/Prompts.h"

using namespace pushcycle;

namespace {

constexpr int kLockWait = 5;
constexpr int kTries = 3;
constexpr BYTE kDelayedResponseInitiated = 33;
constexpr BYTE kDelayedResponseRunning = 34;
constexpr std::size_t kAccessState = DevTableOffset::ExtA;     // 2428
constexpr std::size_t kAccessLevel = DevTableOffset::ExtA + 1; // 2429

HartReply Send(BYTE command, int index, const QByteArray& data)
{
    return HartTransact(command, static_cast<BYTE>(index),
                        data.isEmpty() ? nullptr : reinterpret_cast<const BYTE*>(data.constData()),
                        static_cast<BYTE>(data.size()));
}

// One exchange under the retry rule within the retry window: at most maxSends sends (0: until the
// window is over).
HartReply Exchange(BYTE command, int index, const QByteArray& data, int maxSends)
{
    XTimer timer;
    timer.Begin();
    return device::TransactWithRetry([&] { return Send(command, index, data); }, {maxSends, &timer});
}

QByteArray Data(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

bool AccessLocked(int index)
{
    HartDevTable record = HartDevTable::Initial();
    HartGetDevTable(static_cast<BYTE>(index), record.data(), static_cast<int>(kHartDevTableSize));
    return record.u8(kAccessState) == 1 && record.u8(kAccessLevel) != 3;
}

// A write step: sent with up to three tries; an answer is reported, and a refusal of a step with
// an error text shows it.
void WriteStep(HWND page, int index, BYTE command, const QByteArray& data, int failureText)
{
    if (data.isEmpty() || platform::StopRequested())
        return;
    const HartReply reply = Exchange(command, index, data, kTries);
    if (!reply.Answered())
        return;
    if (VrInfo::ProcessRspCode(index, reply, nullptr) != VrInfo::kAccepted && failureText != 0)
        platform::MessageBox(page, PushCycleText(failureText), QString(), MB_OK | MB_ICONERROR);
}

} // namespace

void VrPushCycle::RunJob(HWND page, int index, Slot slot, LPARAM ticket, const std::function<void(HWND, int)>& body)
{
    if (!platform::Sleep(100))
        return;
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
    VrLock::UnLock();
    PageUnLock();
    platform::PostMessage(page, MsgBurstDataReady, static_cast<WPARAM>(slot), ticket);
}

void VrPushCycle::ReadBurst(int index, BYTE message)
{
    SetProgress(25);
    HartReply reply = Exchange(105, index, Data({message}), 0);
    if (VrInfo::ProcessRspCode(index, reply, nullptr) != VrInfo::kAccepted)
        return;
    SetProgress(50);
    reply = Exchange(15, index, {}, 0);
    if (VrInfo::ProcessRspCode(index, reply, nullptr) != VrInfo::kAccepted)
        return;
    SetProgress(80);
    Exchange(190, index, Data({0, 1}), kTries);
    SetProgress(90);
    Exchange(190, index, Data({0, 2}), kTries);
}

void VrPushCycle::WriteBurst(HWND page, int index, const BurstPlan& plan)
{
    // The access state is asked again here: a disabled Apply button is no access control.
    Exchange(190, index, Data({0, 1}), kTries);
    Exchange(190, index, Data({0, 2}), kTries);
    if (AccessLocked(index)) {
        platform::MessageBox(page, PushCycleText(TxtAccessLocked), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    if (!plan.period.isEmpty()) {
        const HartReply reply = Exchange(103, index, plan.period, kTries);
        if (reply.Answered())
            VrInfo::ProcessRspCode(index, reply, nullptr);
    }
    SetProgress(20);
    WriteStep(page, index, 107, plan.variables, TxtSlotsFailed);
    SetProgress(20);
    WriteStep(page, index, 108, plan.command, TxtCommandFailed);
    SetProgress(40);
    WriteStep(page, index, 104, plan.trigger, TxtTriggerFailed);
    SetProgress(60);
    WriteControl(page, index, plan.control);
    SetProgress(60);
    if (!platform::Sleep(100))
        return;
}

// Burst mode control: a delayed answer (33, 34) is followed through once the user wants to wait.
void VrPushCycle::WriteControl(HWND page, int index, const QByteArray& request)
{
    if (request.isEmpty())
        return;
    int sends = 0;
    bool asked = false;
    while (!platform::StopRequested()) {
        const HartReply reply = Send(109, index, request);
        if (device::IsRetryResult(reply.result)) {
            if (++sends >= kTries)
                return;
            continue;
        }
        if (!reply.Answered())
            return;
        DWORD code = 0;
        VrInfo::ProcessRspCode(index, reply, &code);
        if (code != kDelayedResponseInitiated && code != kDelayedResponseRunning)
            return;
        if (!asked) {
            asked = true;
            const int text = code == kDelayedResponseInitiated ? TxtAskInitiated : TxtAskRunning;
            if (platform::MessageBox(page, PushCycleText(text), QString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
        }
    }
}
