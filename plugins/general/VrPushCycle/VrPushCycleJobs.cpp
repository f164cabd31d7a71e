// The worker side of the burst mode page: the read and the write job, each one conversation with
// the device on its slot's worker; what they read reaches the page as their record copy.

#include "VrPushCycle.h"

#include "DeviceAccess.h"
#include "PushCycleIds.h"
#include "PushCycleTexts.h"

#include "device/PageConversation.h"
#include "platform/Prompts.h"

using namespace pushcycle;

namespace {

constexpr int kLockWait = 5;
constexpr int kTries = 3;
constexpr BYTE kDelayedResponseInitiated = 33;
constexpr BYTE kDelayedResponseRunning = 34;

QByteArray Data(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}


// A write step: sent with up to three tries; an answer is reported, and a refusal of a step with
// an error text shows it.
void WriteStep(device::PageConversation& talk, BYTE command, const QByteArray& data, int failureText)
{
    if (data.isEmpty() || talk.Stopped())
        return;
    const HartReply reply = talk.Exchange(command, data, kTries);
    if (!reply.Answered())
        return;
    if (!talk.Accepted(reply) && failureText != 0)
        platform::MessageBox(talk.Page(), PushCycleText(failureText), QString(), MB_OK | MB_ICONERROR);
}

} // namespace

void VrPushCycle::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    const bool started = m_jobs.Start(slot, [this, body = std::move(body)](device::PageConversation& talk) {
        if (!talk.Pause(100) || !talk.Open(kLockWait))
            return;
        body(talk);
        if (talk.Stopped())
            return;
        talk.Progress(100);
        talk.Post([this, record = talk.Record()] { ShowData(record); });
    });
    if (started)
        EnableControls(false);
}

void VrPushCycle::ReadBurst(device::PageConversation& talk, BYTE message)
{
    talk.Progress(25);
    if (!talk.Accepted(talk.Exchange(105, Data({message}), device::kUntilWindowEnds)))
        return;
    talk.Progress(50);
    if (!talk.Accepted(talk.Exchange(15, {}, device::kUntilWindowEnds)))
        return;
    talk.Progress(80);
    talk.Exchange(190, Data({0, 1}), kTries);
    talk.Progress(90);
    talk.Exchange(190, Data({0, 2}), kTries);
}

void VrPushCycle::WriteBurst(device::PageConversation& talk, const BurstPlan& plan)
{
    // The access state is asked again here: a disabled Apply button is no access control.
    talk.Exchange(190, Data({0, 1}), kTries);
    talk.Exchange(190, Data({0, 2}), kTries);
    if (BurstWritesLocked(talk.Record())) {
        platform::MessageBox(talk.Page(), PushCycleText(TxtAccessLocked), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    if (!plan.period.isEmpty()) {
        const HartReply reply = talk.Exchange(103, plan.period, kTries);
        if (reply.Answered())
            talk.Report(reply);
    }
    talk.Progress(20);
    WriteStep(talk, 107, plan.variables, TxtSlotsFailed);
    talk.Progress(20);
    WriteStep(talk, 108, plan.command, TxtCommandFailed);
    talk.Progress(40);
    WriteStep(talk, 104, plan.trigger, TxtTriggerFailed);
    talk.Progress(60);
    WriteControl(talk, plan.control);
    talk.Progress(60);
    talk.Pause(100);
}

// Burst mode control: a delayed answer (33, 34) is followed through once the user wants to wait.
void VrPushCycle::WriteControl(device::PageConversation& talk, const QByteArray& request)
{
    if (request.isEmpty())
        return;
    int sends = 0;
    bool asked = false;
    while (!talk.Stopped()) {
        const HartReply reply = talk.Exchange(109, request, 1);
        if (device::IsRetryResult(reply.result)) {
            if (++sends >= kTries)
                return;
            continue;
        }
        if (!reply.Answered())
            return;
        DWORD code = 0;
        talk.Report(reply, &code);
        if (code != kDelayedResponseInitiated && code != kDelayedResponseRunning)
            return;
        if (!asked) {
            asked = true;
            const int text = code == kDelayedResponseInitiated ? TxtAskInitiated : TxtAskRunning;
            if (platform::MessageBox(talk.Page(), PushCycleText(text), QString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
        }
    }
}
