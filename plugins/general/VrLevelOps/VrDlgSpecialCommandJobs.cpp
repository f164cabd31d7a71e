// The worker side of the level meter's special commands page: every job is one conversation with
// the device on its own slot's worker; results go to the page from its own replies, and to the
// user as message boxes.

#include "VrDlgSpecialCommand.h"

#include "LevelOpsIds.h"
#include "LevelOpsTexts.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "platform/Prompts.h"

using namespace levelops;

namespace {

constexpr int kLockWait = 5;
constexpr int kAttempts = 3;
constexpr int kSendsPerAttempt = 3;
constexpr DWORD kAttemptPause = 200;

void Show(device::PageConversation& talk, int textId)
{
    if (textId != 0)
        platform::MessageBox(talk.Page(), LevelOpsText(textId));
}

// The pause of a job's opening: progress 30, 200 ms, progress 50. False when the job was stopped.
bool Opening(device::PageConversation& talk)
{
    talk.Progress(30);
    if (!talk.Pause(kAttemptPause))
        return false;
    talk.Progress(50);
    return true;
}

} // namespace

void VrDlgSpecialCommand::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    const bool started = m_jobs.Start(slot, [this, body = std::move(body)](device::PageConversation& talk) {
        if (!talk.Open(kLockWait))
            return;
        body(talk);
        if (talk.Done(100))
            talk.Post([this, record = talk.Record()] { ShowData(record); });
    });
    if (started)
        EnableButtons(false);
}

void VrDlgSpecialCommand::StartOperation(Slot slot, BYTE command, const QByteArray& data, int successText,
                                         int failureText, bool reportUnanswered)
{
    StartJob(slot, [=](device::PageConversation& talk) {
        if (Opening(talk))
            ConfirmedOperation(talk, command, data, successText, failureText, reportUnanswered);
    });
}

void VrDlgSpecialCommand::ReadData(device::PageConversation& talk)
{
    talk.Progress(30);
    if (!talk.Pause(500))
        return;
    talk.Progress(50);
    struct Read {
        BYTE command;
        QByteArray data;
    };
    const Read reads[] = {{201, QByteArray(1, 1)}, {201, QByteArray(1, 2)}, {202, {}}, {206, {}}};
    int step = 0;
    for (const Read& read : reads) {
        if (talk.Stopped())
            return;
        talk.Progress(25 * ++step);
        const HartReply reply = talk.Exchange(read.command, read.data, device::kUntilWindowEnds);
        talk.Report(reply);
        if (!reply.Answered())
            return;
    }
}

bool VrDlgSpecialCommand::ConfirmedOperation(device::PageConversation& talk, BYTE command, const QByteArray& data,
                                             int successText, int failureText, bool reportUnanswered)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (talk.Stopped())
            return false;
        const HartReply reply = talk.Exchange(command, data, kSendsPerAttempt);
        const bool last = attempt == kAttempts;
        // An attempt the device answered is judged by its response code; one it did not answer is
        // shown in the status pane, except the last, which ends in the failure text.
        if (reply.Answered()) {
            if (talk.Accepted(reply)) {
                Show(talk, successText);
                return true;
            }
        } else if (!last && reportUnanswered) {
            talk.Report(reply);
        }
        if (last) {
            Show(talk, failureText);
            return false;
        }
        if (!talk.Pause(kAttemptPause))
            return false;
    }
    return false;
}

void VrDlgSpecialCommand::RestoreFactory(device::PageConversation& talk)
{
    if (!Opening(talk))
        return;
    if (!ConfirmedOperation(talk, 188, QByteArray(1, 24), TxtFactoryRestored, TxtFactoryFailed))
        return;
    // The device restarts with its factory settings: the tree shows it offline and the default pages.
    VrDevice::TakeOffline(talk.Address());
}

void VrDlgSpecialCommand::SaveFactory(device::PageConversation& talk)
{
    if (!Opening(talk))
        return;
    // Saved three times, whatever each answer: the device keeps the last one.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (talk.Stopped())
            return;
        talk.Report(talk.Exchange(188, QByteArray(1, 40), kSendsPerAttempt));
        if (!talk.Pause(kAttemptPause))
            return;
    }
}

void VrDlgSpecialCommand::SetLinearCalibration(device::PageConversation& talk, const QByteArray& request)
{
    if (!Opening(talk))
        return;
    ConfirmedOperation(talk, 184, request, TxtCalibrationSet, TxtCalibrationFailed);
    if (talk.Stopped())
        return;
    talk.Progress(70);
    ConfirmedOperation(talk, 201, QByteArray(1, 1), 0, TxtCalibrationReadFailed);
}

void VrDlgSpecialCommand::SetHighLow(device::PageConversation& talk, const QByteArray& low, const QByteArray& high)
{
    talk.Progress(33);
    auto write = [&](const QByteArray& request, int successText, int failureText) {
        const HartReply reply = talk.Exchange(203, request, kSendsPerAttempt);
        const bool accepted = reply.Answered() && talk.Accepted(reply);
        Show(talk, accepted ? successText : failureText);
        return talk.Pause(kAttemptPause);
    };
    const bool both = !low.isEmpty() && !high.isEmpty();
    if (both && !write(low, TxtLowSet, TxtLowFailed))
        return;
    if (!talk.Pause(kAttemptPause))
        return;
    talk.Progress(66);
    if (!high.isEmpty())
        write(high, TxtHighSet, TxtHighFailed);
    else
        write(low, TxtLowSet, TxtLowFailed);
}
