// The worker side of the level factory tool: every job is one conversation with the device on its
// own slot's worker. A job that got the device ends by handing the page what the record of its
// last exchange shows; the calculations and the checks of typed values are done before it starts.

#include "CLLFactoryDlg.h"

#include "ConversationLink.h"

#include "device/PageConversation.h"
#include "platform/Prompts.h"

using namespace llfactory;

namespace {

constexpr int kLockWait = 5;
constexpr DWORD kEndPause = 100;

// One exchange between two progress marks, its outcome to the information pane.
HartReply Send(device::PageConversation& talk, const levelcmd::Request& request, int before, int after)
{
    talk.Progress(before);
    const HartReply reply = talk.Exchange(request.command, request.data);
    if (talk.Stopped())
        return reply;
    talk.Progress(after);
    talk.Report(reply);
    return reply;
}

// The read-back of a write: progress 20 and 25 around the first request, 33 and 50 around the others.
void ReadBack(device::PageConversation& talk, const std::vector<levelcmd::Request>& requests)
{
    bool first = true;
    for (const levelcmd::Request& request : requests) {
        if (talk.Stopped())
            return;
        Send(talk, request, first ? 20 : 33, first ? 25 : 50);
        first = false;
    }
}

} // namespace

void CLLFactoryDlg::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    TakeDevice();
    m_jobs.Start(slot, std::move(body));
}

void CLLFactoryDlg::Finish(device::PageConversation& talk, ReadJob shown)
{
    if (!talk.Done(kEndPause))
        return;
    talk.Post([this, texts = ReadDisplay(shown, talk.Record())] { Show(texts); });
}

void CLLFactoryDlg::RunRead(device::PageConversation& talk, ReadJob job)
{
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(0);
    const std::vector<levelcmd::Request> requests = ReadRequests(job);
    const int n = static_cast<int>(requests.size());
    // A request without answer ends the list; what the record holds is shown all the same.
    if (!levelcmd::SendRequests(levelcmd::ConversationLink(talk), requests, {n + 1, n}, levelcmd::OnNoAnswer::Stop))
        return;
    Finish(talk, job);
}

void CLLFactoryDlg::WriteAngleValues(device::PageConversation& talk, const std::vector<levelcmd::Request>& writes)
{
    if (!talk.Open(kLockWait))
        return;
    HartReply last;
    for (const levelcmd::Request& write : writes) {
        last = Send(talk, write, 20, 25);
        if (talk.Stopped())
            return;
    }
    // Only the last write's result decides the read-back; each was reported.
    if (last.Answered())
        ReadBack(talk, ReadRequests(ReadJob::AngleValues));
    if (talk.Stopped())
        return;
    Finish(talk, ReadJob::AngleValues);
}

void CLLFactoryDlg::WriteCoefficient(device::PageConversation& talk, const levelcmd::Request& write)
{
    if (!talk.Open(kLockWait))
        return;
    const HartReply reply = Send(talk, write, 20, 25);
    if (talk.Stopped())
        return;
    if (reply.Answered())
        ReadBack(talk, ReadRequests(ReadJob::Coefficient));
    if (talk.Stopped())
        return;
    Finish(talk, ReadJob::Coefficient);
}

void CLLFactoryDlg::WriteLongAddress(device::PageConversation& talk, const levelcmd::Request& write)
{
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(25);
    const HartReply reply = talk.Exchange(write.command, write.data);
    if (talk.Stopped())
        return;
    talk.Progress(33);
    // A refusal (write protection, say) is a failure as much as silence is.
    const bool accepted = talk.Accepted(reply);
    if (reply.Answered() && accepted) {
        // The device answers at its new long address from now on: command 0, which goes by polling
        // address, stores it in the record, so every later frame carries it.
        Send(talk, IdentifyAgain(), 50, 100);
    } else {
        // A fixed text, not one of the language file's.
        platform::MessageBox(talk.Page(), QStringLiteral("Failed to set Long Address."), QString(), MB_OK);
    }
    if (talk.Stopped())
        return;
    Finish(talk, ReadJob::LongAddress);
}
