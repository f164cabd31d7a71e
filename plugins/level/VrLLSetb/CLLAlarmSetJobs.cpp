// The worker side of the level alarm settings page: the read and the write are each one
// conversation with the device on a slot of their own. The write's requests are decided on the UI
// thread; what the device answered goes to the page as the record each reply left.

#include "CLLAlarmSet.h"

#include "AlarmSetIds.h"

#include "LevelCommandIds.h"

#include "device/PageConversation.h"

using namespace llalarm;

namespace {

constexpr int kAlarmSetLockWait = 5;
constexpr DWORD kAlarmSetEndPause = 100;
// The read's requests: command 50, then the seven that follow from its answer.
constexpr int kReadCount = 8;

} // namespace

void CLLAlarmSet::StartRead()
{
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotRead))
        return;
    if (m_jobs.Start(SlotRead, [this](device::PageConversation& talk) { ReadDevice(talk); }))
        EnableButton(IdApply, FALSE);
}

void CLLAlarmSet::StartWrite(std::vector<AlarmSetStep> steps)
{
    if (m_jobs.IsUnderWay(SlotWrite))
        return;
    if (m_jobs.Start(SlotWrite, [this, steps = std::move(steps)](device::PageConversation& talk) {
            WriteDevice(talk, steps);
        }))
        EnableButton(IdApply, FALSE);
}

void CLLAlarmSet::ReadDevice(device::PageConversation& talk)
{
    if (!talk.Open(kAlarmSetLockWait))
        return;
    talk.Progress(0);
    // The limits asked for are the PV's, which the answer to command 50 names.
    std::vector<levelcmd::Request> requests{{levelcmd::kReadVariableAssignments, {}}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        talk.Progress(10 * n);
        const HartReply reply = talk.Exchange(requests[i].command, requests[i].data);
        if (talk.Stopped())
            return;
        talk.Progress(100 * n / (kReadCount + 1));
        talk.Report(reply);
        if (!reply.Answered())
            break;
        talk.Post([this, record = reply.record] { ShowData(record); });
        if (i == 0) {
            const std::vector<levelcmd::Request> rest = AlarmSetReadRequests(MakeAlarmSetView(reply.record).pvVariable);
            requests.insert(requests.end(), rest.begin(), rest.end());
        }
    }
    if (talk.Done(kAlarmSetEndPause))
        talk.Post([this, record = talk.Record()] { ShowData(record); });
}

void CLLAlarmSet::WriteDevice(device::PageConversation& talk, const std::vector<AlarmSetStep>& steps)
{
    if (!talk.Open(kAlarmSetLockWait))
        return;
    talk.Progress(0);
    int writes = 0;
    for (const AlarmSetStep& step : steps)
        writes += step.write ? 1 : 0;
    int i = 0;
    for (const AlarmSetStep& step : steps) {
        if (step.write) {
            ++i;
            talk.Progress(ProgressOfStep(i, writes).beforeWrite);
            const HartReply reply = talk.Exchange(step.write->command, step.write->data);
            if (talk.Stopped())
                return;
            talk.Report(reply);
            // A write the device did not answer ends the job: the later changes are not sent.
            if (!reply.Answered())
                break;
            talk.Progress(ProgressOfStep(i, writes).afterWrite);
        }
        if (step.readBack) {
            // The read-back only refreshes the record.
            talk.Progress(ProgressOfStep(i, writes).beforeReadBack);
            talk.Exchange(step.readBack->command, step.readBack->data);
            if (talk.Stopped())
                return;
            talk.Progress(ProgressOfStep(i, writes).afterReadBack);
        }
    }
    if (talk.Done(kAlarmSetEndPause))
        talk.Post([this, record = talk.Record()] { ShowData(record); });
}
