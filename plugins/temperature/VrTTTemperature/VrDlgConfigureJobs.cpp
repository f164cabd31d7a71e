// The worker side of the PV settings page: every job is one conversation with the device on its
// own slot's worker; results go to the page from its own replies, and to the user as message
// boxes. Every reply, answered or not, goes to the information pane, and a write the device did
// not accept (no answer included) is told to the user.

#include "VrDlgConfigure.h"

#include "TTConfigIds.h"
#include "TTConfigTexts.h"

#include "PvJobSteps.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "fieldlink/HartWireData.h"
#include "platform/Prompts.h"

using namespace ttconfig;
using namespace tempcmd;

namespace {

constexpr int kLockWait = 5;
constexpr int kSendsPerTry = 3;
constexpr DWORD kReadDuePoll = 100;

void Tell(device::PageConversation& talk, int textId)
{
    platform::MessageBox(talk.Page(), TTConfigText(textId), QString(), MB_OK | MB_ICONERROR);
}

void Write(device::PageConversation& talk, BYTE command, const QByteArray& data, int sends, int failureText)
{
    WriteOrTell(talk, command, data, sends, TTConfigText(failureText));
}

} // namespace

void VrDlgConfigure::StartRead()
{
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotRead))
        return;
    const bool restricted = IsRestrictedPvType(m_typeCode);
    StartJob(SlotRead, [restricted](device::PageConversation& talk) { ReadJob(talk, restricted); });
}

void VrDlgConfigure::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    const DWORD endPause = slot == SlotRead ? 200 : 100;
    const bool started = m_jobs.Start(slot, [this, endPause, body = std::move(body)](device::PageConversation& talk) {
        // An output read that is due or running goes first.
        while (m_readDue.IsSet()) {
            if (!talk.Pause(kReadDuePoll))
                return;
        }
        if (!talk.Open(kLockWait))
            return;
        body(talk);
        if (talk.Done(endPause))
            talk.Post([this, record = talk.Record()] { Display(record); });
    });
    if (!started)
        return;
    StopOutputTimer();
    EnableButtons(false);
}

void VrDlgConfigure::ReadJob(device::PageConversation& talk, bool restricted)
{
    struct Step {
        BYTE command;
        int progress;
    };
    static constexpr Step steps[] = {{kReadLoopCurrentAndPercent, 25},
                                     {kReadDynamicVariables, 50},
                                     {kReadOutputInformation, 75},
                                     {kReadPvType, 100}};
    for (const Step& step : steps) {
        if (talk.Stopped() || (restricted && step.command == kReadPvType))
            return;
        talk.Progress(step.progress);
        const HartReply reply = talk.Exchange(step.command, {}, device::kUntilWindowEnds);
        talk.Report(reply);
        if (!reply.Answered())
            return;
    }
}

void VrDlgConfigure::ApplyJob(device::PageConversation& talk, const ApplyRequests& r)
{
    const int n = r.reRead ? 11 : 5;
    talk.Progress(100 / n);
    if (r.damping)
        Write(talk, kWriteDamping, *r.damping, kSendsPerTry, TxtDampingFailed);
    talk.Progress(200 / n);
    if (r.range)
        Write(talk, kWriteRangeValues, *r.range, kSendsPerTry, TxtRangeFailed);
    talk.Progress(300 / n);
    talk.Progress(400 / n);
    talk.Progress(500 / n);
    if (r.unit)
        Write(talk, kWritePvUnits, *r.unit, device::kUntilWindowEnds, TxtUnitFailed);
    if (r.pvType)
        Write(talk, kWritePvType, *r.pvType, device::kUntilWindowEnds, TxtPvTypeFailed);
    if (!r.reRead)
        return;
    static constexpr BYTE reReads[] = {kReadPrimaryVariable,  kReadTransducerInformation, kReadOutputInformation,
                                       kReadPvType,           kReadLoopCurrentAndPercent, kReadDynamicVariables};
    bool told = false;
    int k = 0;
    for (BYTE command : reReads) {
        if (talk.Stopped())
            return;
        if (r.restricted && command == kReadPvType)
            continue;
        talk.Progress((k++ + 6) * 100 / n);
        if (!ExchangeAccepted(talk, command, {}, device::kUntilWindowEnds) && !told && !talk.Stopped()) {
            Tell(talk, TxtReReadFailed);
            told = true;
        }
    }
}

void VrDlgConfigure::RangeSetJob(device::PageConversation& talk, BYTE command)
{
    if (!SetRangeEnd(talk, command) && !talk.Stopped())
        Tell(talk, command == kSetUpperRangeValue ? TxtSetUpperFailed : TxtSetLowerFailed);
}

void VrDlgConfigure::ZeroJob(device::PageConversation& talk)
{
    talk.Progress(50);
    Write(talk, kSetPvZero, {}, kSendsPerTry, TxtPvZeroFailed);
}

void VrDlgConfigure::ValueGetJob(device::PageConversation& talk)
{
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    const HartReply reply = talk.Exchange(kReadMeasuredValue, {}, device::kUntilWindowEnds);
    if (!talk.Accepted(reply) || !reply.Answered())
        return;
    // Only an answer of exactly four bytes is a value; any other leaves the one shown.
    if (reply.dataCount != 4)
        return;
    const float value = WireF32(reply.data.data());
    talk.Post([this, value] { SetDlgItemText(IdValue, QString::asprintf("%.6f", static_cast<double>(value))); });
}

void VrDlgConfigure::RangeCorrectJob(device::PageConversation& talk, const QByteArray& request)
{
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    Write(talk, kCorrectRangeEnd, request, kSendsPerTry, TxtCorrectFailed);
}

void VrDlgConfigure::OutputReadJob(device::PageConversation& talk)
{
    // The read is due: it waits for the device lock as long as it takes.
    while (!talk.Open(kLockWait)) {
        if (talk.Stopped())
            return;
    }
    static constexpr std::pair<BYTE, int> steps[] = {{kReadLoopCurrentAndPercent, 50}, {kReadDynamicVariables, 100}};
    for (const auto& [command, progress] : steps) {
        if (talk.Stopped())
            return;
        talk.Progress(progress);
        const HartReply reply = talk.Exchange(command, {}, device::kUntilWindowEnds);
        if (reply.Answered())
            talk.Report(reply);
    }
    if (talk.Stopped())
        return;
    talk.Post([this, record = talk.Record()] { ShowOutputs(record); });
    talk.Progress(0);
    // The lock goes first: a job waiting for the read to end then finds it free.
    talk.Close();
    m_readDue.Reset();
}
