// The worker side of the level setup page: the read and the write are each one conversation with
// the device on a slot of their own. Their requests are decided on the UI thread; what the
// device answered goes to the page as the record each reply left.

#include "CLLSetA.h"

#include "SetupIds.h"

#include "ConversationLink.h"

#include "device/PageConversation.h"

using namespace llsetup;

namespace {

constexpr int kLockWait = 5;
constexpr DWORD kEndPause = 100;

} // namespace

void CLLSetA::StartRead()
{
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotRead))
        return;
    if (m_jobs.Start(SlotRead, [this](device::PageConversation& talk) { ReadDevice(talk); }))
        EnableButton(IdApply, FALSE);
}

void CLLSetA::StartWrite(std::vector<SetupWrite> writes)
{
    if (m_jobs.IsUnderWay(SlotWrite))
        return;
    if (m_jobs.Start(SlotWrite, [this, writes = std::move(writes)](device::PageConversation& talk) {
            WriteDevice(talk, writes);
        }))
        EnableButton(IdApply, FALSE);
}

void CLLSetA::ReadDevice(device::PageConversation& talk)
{
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(0);
    const std::vector<levelcmd::Request> requests = SetupReadRequests();
    levelcmd::RequestLink link = levelcmd::ConversationLink(talk);
    // Each answer shows at once what has arrived so far.
    link.report = [this, &talk](const HartReply& reply) {
        talk.Report(reply);
        if (reply.Answered())
            talk.Post([this, record = reply.record] { ShowData(record); });
    };
    // 5 i before the i-th request, 100 i / 19 after it.
    const levelcmd::ProgressSteps steps{20, static_cast<int>(requests.size())};
    if (!levelcmd::SendRequests(link, requests, steps, levelcmd::OnNoAnswer::Stop))
        return;
    if (talk.Done(kEndPause))
        talk.Post([this, record = talk.Record()] { ShowData(record); });
}

void CLLSetA::WriteDevice(device::PageConversation& talk, const std::vector<SetupWrite>& writes)
{
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(0);
    const int count = static_cast<int>(writes.size());
    for (int i = 1; i <= count; ++i) {
        const std::vector<levelcmd::Request>& sequence = writes[static_cast<std::size_t>(i - 1)].exchanges;
        const std::vector<int> progress = ChangeProgress(i, count, static_cast<int>(sequence.size()));
        talk.Progress(progress.front());
        bool written = true;
        for (std::size_t j = 0; j < sequence.size(); ++j) {
            const HartReply reply = talk.Exchange(sequence[j].command, sequence[j].data);
            if (talk.Stopped())
                return;
            talk.Progress(progress[j + 1]);
            // The write is judged; its read-backs only refresh the record.
            if (j == 0) {
                talk.Report(reply);
                written = reply.Answered();
                if (!written)
                    break;
            }
        }
        // A write the device did not answer ends the job: the later changes are not sent.
        if (!written)
            break;
        talk.Progress(progress.back());
    }
    if (talk.Done(kEndPause))
        talk.Post([this, record = talk.Record()] { ShowData(record); });
}
