// The worker side of the special commands page: every job is one conversation with the device on
// its own slot's worker; results go to the page from its own replies, and to the user as message
// boxes.

#include "VrDlgSpecialCommand.h"

#include "PTSpecTexts.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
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

void Show(device::PageConversation& talk, int textId, UINT type = MB_OK)
{
    if (textId != 0)
        platform::MessageBox(talk.Page(), PTSpecText(textId), QString(), type);
}

// A read of up to three attempts, each one send cycle; an unanswered attempt is reported and
// followed by a pause, the third ends silently. False when the job was stopped.
bool ReadAttempts(device::PageConversation& talk, BYTE command, const QByteArray& data)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (talk.Stopped())
            return false;
        const HartReply reply = talk.Exchange(command, data, kSendsPerCycle);
        if (reply.Answered())
            return true;
        if (attempt == kAttempts)
            return true;
        talk.Report(reply);
        if (!talk.Pause(kAttemptPause))
            return false;
    }
    return true;
}

// A read of one send cycle whose outcome goes to the information pane. False when stopped.
bool ReadReported(device::PageConversation& talk, BYTE command, const QByteArray& data)
{
    talk.Report(talk.Exchange(command, data, kSendsPerCycle));
    return !talk.Stopped();
}

} // namespace

void VrDlgSpecialCommand::StartRead()
{
    const BYTE subCode = m_typeCode == kTypeE0D1 ? kSettingsSubCodeE0D1 : kSettingsSubCode;
    if (UserUnitBuild())
        StartJob(SlotRead, [subCode](device::PageConversation& talk) { ReadUserUnitJob(talk, subCode); });
    else
        StartJob(SlotRead, [subCode](device::PageConversation& talk) { ReadDisplayJob(talk, subCode); });
}

void VrDlgSpecialCommand::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    const bool started = m_jobs.Start(slot, [this, slot, body = std::move(body)](device::PageConversation& talk) {
        // A user-value read that is due or running goes first.
        while (m_readEvent.IsSet()) {
            if (!talk.Pause(kReadEventPoll))
                return;
        }
        if (!talk.Open(kLockWait))
            return;
        body(talk);
        if (talk.Done(100))
            talk.Post([this, slot, record = talk.Record()] { ShowJobResult(slot, record); });
    });
    if (!started)
        return;
    StopUserTimer();
    EnableButtons(false);
}

void VrDlgSpecialCommand::ReadUserUnitJob(device::PageConversation& talk, BYTE settingsSubCode)
{
    talk.Progress(30);
    if (!talk.Pause(500))
        return;
    ReadUserUnitBlock(talk);
    if (talk.Stopped())
        return;
    ReadCommon(talk, settingsSubCode);
}

void VrDlgSpecialCommand::ReadUserUnitBlock(device::PageConversation& talk)
{
    // The user-unit reads repeat until the retry window is over, with no send count.
    auto read = [&talk](BYTE command, const QByteArray& data) {
        const HartReply reply = talk.Exchange(command, data, device::kUntilWindowEnds);
        if (reply.Answered())
            talk.Report(reply);
        return !talk.Stopped();
    };
    if (!read(132, {}) || !read(137, {}))
        return;
    talk.Progress(50);
    const int points = static_cast<int>(std::min<DWORD>(talk.Record().u32(PressureOffset::PointCount), kTablePoints));
    for (int table = 0; table < 2; ++table) {
        for (int i = 0; i < points; ++i) {
            QByteArray data;
            data.append(static_cast<char>(table));
            data.append(static_cast<char>(i));
            if (!read(135, data))
                return;
        }
        talk.Progress(table == 0 ? 60 : 70);
    }
    talk.Progress(80);
}

void VrDlgSpecialCommand::ReadCommon(device::PageConversation& talk, BYTE subCode)
{
    if (!ReadReported(talk, 188, QByteArray(1, 0)))
        return;
    talk.Progress(90);
    ReadReported(talk, 201, QByteArray(1, static_cast<char>(subCode)));
}

void VrDlgSpecialCommand::ReadDisplayJob(device::PageConversation& talk, BYTE settingsSubCode)
{
    talk.Progress(30);
    if (!talk.Pause(500))
        return;
    talk.Progress(50);
    if (!ReadReported(talk, 188, QByteArray(1, 0)))
        return;
    if (!ReadAttempts(talk, 139, QByteArray("\x01\x00", 2)))
        return;
    if (!ReadReported(talk, 201, QByteArray(1, static_cast<char>(settingsSubCode))))
        return;
    // The count is read from every type; the page shows it for E2E1 and E2E2 only.
    ReadAttempts(talk, 207, {});
}

bool VrDlgSpecialCommand::ConfirmedOperation(device::PageConversation& talk, BYTE command, const QByteArray& data,
                                             int successText, int failureText, DWORD pause)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (talk.Stopped())
            return false;
        const HartReply reply = talk.Exchange(command, data, kSendsPerCycle);
        const bool last = attempt == kAttempts;
        // Success only when the device accepted the command; an answer with an error code is a
        // failed attempt as much as no answer is.
        if (reply.Answered()) {
            if (talk.Accepted(reply)) {
                Show(talk, successText);
                return true;
            }
        } else if (!last) {
            talk.Report(reply);
        }
        if (last) {
            Show(talk, failureText);
            return false;
        }
        if (!talk.Pause(pause))
            return false;
    }
    return false;
}

void VrDlgSpecialCommand::UserUnitOperation(device::PageConversation& talk, BYTE command, const QByteArray& data,
                                            int failureText)
{
    const HartReply reply = talk.Exchange(command, data, kSendsPerCycle);
    // A refusal shows the failure as an error; an answer that never came ends silently (the
    // information pane shows it).
    if (reply.Answered() && !talk.Accepted(reply))
        Show(talk, failureText, MB_OK | MB_ICONERROR);
    else if (!reply.Answered())
        talk.Report(reply);
}

void VrDlgSpecialCommand::RestoreFactory(device::PageConversation& talk)
{
    talk.Progress(30);
    if (!talk.Pause(kAttemptPause))
        return;
    talk.Progress(50);
    if (!ConfirmedOperation(talk, 188, QByteArray(1, 24), TxtFactoryRestored, TxtFactoryFailed))
        return;
    // The device restarts with its factory settings: the tree shows it offline and the default pages.
    VrDevice::TakeOffline(talk.Address());
}

void VrDlgSpecialCommand::SaveDefaultThreeTimes(device::PageConversation& talk)
{
    talk.Progress(30);
    if (!talk.Pause(kAttemptPause))
        return;
    talk.Progress(50);
    // Saved three times, whatever each answer; the information pane shows each result.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (talk.Stopped())
            return;
        talk.Report(talk.Exchange(188, QByteArray(1, 40), kSendsPerCycle));
        if (!talk.Pause(kAttemptPause))
            return;
    }
}

void VrDlgSpecialCommand::ReadUserValue(device::PageConversation& talk)
{
    // The read is due: it waits for the device lock as long as it takes.
    while (!talk.Open(kLockWait)) {
        if (talk.Stopped())
            return;
    }
    talk.Progress(20);
    const HartReply reply = talk.Exchange(133, {}, device::kUntilWindowEnds);
    if (talk.Stopped())
        return;
    if (reply.Answered())
        talk.Report(reply);
    talk.Progress(100);
    talk.Post([this, record = reply.record] {
        SetDlgItemText(IdUserValue, MakeSpecialView(record, m_build).userValue);
    });
    talk.Progress(0);
    // The lock goes first: a job waiting for the read to end then finds it free.
    talk.Close();
    m_readEvent.Reset();
}
