// The worker side of the dual-sensor PV settings page: every job is one conversation with the
// device on its own slot's worker; results go to the page from its own replies, and to the user
// as message boxes. Every reply, answered or not, goes to the information pane, and a write the
// device did not accept (no answer included) is told to the user.

#include "CVrZV718Temperature.h"

#include "ZV718ConfigIds.h"
#include "ZV718ConfigTexts.h"

#include "PvJobSteps.h"
#include "SensorRequests.h"
#include "SettingRequests.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "platform/Prompts.h"

using namespace zv718config;
using namespace tempcmd;

namespace {

// Handed to Open at the start of a job.
constexpr int kLockWait = 5;
constexpr int kSendsPerTry = 3;
constexpr DWORD kTypesSettle = 1000;

// The icon defaults to the error sign, so a plain notice has to pass 0, as ProtectJob does.
void Say(device::PageConversation& talk, const QString& text, UINT icon = MB_ICONERROR)
{
    platform::MessageBox(talk.Page(), text, QString(), MB_OK | icon);
}

// False covers a refusal, silence and a stopped job; a stopped job gets no message box.
bool Write(device::PageConversation& talk, BYTE command, const QByteArray& data, int sends, const QString& failure)
{
    return WriteOrTell(talk, command, data, sends, failure);
}

} // namespace

// Does nothing while the device index is negative or an earlier read is still under way, so
// repeated calls do not pile up reads.
void CVrZV718Temperature::StartRead()
{
    if (m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotRead))
        StartJob(SlotRead, [](device::PageConversation& talk) { ReadJob(talk); });
}

// Puts the shared frame around body: Open, body, Done, and Display only if Done returns true. When
// Open fails, body never runs.
void CVrZV718Temperature::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    // The read slot ends with a pause of 200, the other slots with 100.
    const DWORD endPause = slot == SlotRead ? 200 : 100;
    // body is moved into the closure because the closure may run after StartJob has returned.
    const bool started = m_jobs.Start(slot, [this, endPause, body = std::move(body)](device::PageConversation& talk) {
        if (!talk.Open(kLockWait))
            return;
        body(talk);
        // The record is captured as the closure is created, so Display works on what the job held
        // at its end.
        if (talk.Done(endPause))
            talk.Post([this, record = talk.Record()] { Display(record); });
    });
    // A refused start leaves the buttons alone; disabling them anyway would lock the page with no
    // job behind it.
    if (started)
        EnableButtons(false);
}

void CVrZV718Temperature::ReadJob(device::PageConversation& talk)
{
    static constexpr std::pair<BYTE, int> steps[] = {{kReadAlarmCurrents, 25},
                                                     {kReadOutputInformation, 50},
                                                     {kReadVariableAssignments, 75},
                                                     {kReadAlarmDirection, 100}};
    for (const auto& [command, progress] : steps) {
        if (talk.Stopped())
            return;
        talk.Progress(progress);
        const HartReply reply = talk.Exchange(command, {}, device::kUntilWindowEnds);
        talk.Report(reply);
        // Any answer is enough to go on, accepted or not; only silence ends the job, which spares
        // the user the wait for the remaining commands.
        if (!reply.Answered())
            return;
    }
    talk.Progress(90);
    // Sensor two and the implementation types are asked for only after sensor one was accepted.
    if (!ExchangeAccepted(talk, kReadSensor, ReadSensorRequest(Sensor::One), 1) || talk.Stopped())
        return;
    talk.Progress(95);
    // The result is dropped on purpose of the flow: the implementation types are read even if
    // sensor two was not accepted.
    ExchangeAccepted(talk, kReadSensor, ReadSensorRequest(Sensor::Two), 1);
    if (!talk.Stopped())
        talk.Report(talk.Exchange(kReadImplementationTypes, {}, 1));
}

// Sends only the requests that are set in r, then reads the values back. A failed write is told
// and the next one still goes out. No stop check is needed between the writes, since WriteOrTell
// sends nothing once the job is stopped.
void CVrZV718Temperature::ApplyJob(device::PageConversation& talk, const ApplyRequests& r)
{
    talk.Progress(10);
    if (r.damping)
        Write(talk, kWriteDamping, *r.damping, kSendsPerTry, ZV718Text(TxtDampingFailed));
    talk.Progress(20);
    if (r.range)
        Write(talk, kWriteRangeValues, *r.range, kSendsPerTry, ZV718Text(TxtRangeFailed));
    talk.Progress(30);
    if (r.unit)
        Write(talk, kWritePvUnits, *r.unit, device::kUntilWindowEnds, ZV718Text(TxtUnitFailed));
    talk.Progress(40);
    if (r.mapping)
        Write(talk, kWriteVariableAssignments, *r.mapping, device::kUntilWindowEnds, ZV718Text(TxtMappingFailed));
    talk.Progress(50);
    // Only an accepted direction write is followed by this extra read of the output information.
    if (r.direction && Write(talk, kWriteAlarmDirection, *r.direction, kSendsPerTry, InfoText(TxtAlarmFailed)))
        talk.Report(talk.Exchange(kReadOutputInformation, {}, kSendsPerTry));
    talk.Progress(60);
    if (r.alarmCurrents)
        Write(talk, kWriteAlarmCurrents, *r.alarmCurrents, kSendsPerTry, InfoText(TxtAlarmCurrentFailed));
    // Both re-reads share one message: if the first and the second fail, the user sees the text
    // once.
    bool told = false;
    for (BYTE command : {kReadOutputInformation, kReadVariableAssignments}) {
        if (talk.Stopped())
            return;
        if (!ExchangeAccepted(talk, command, {}, device::kUntilWindowEnds) && !told && !talk.Stopped()) {
            Say(talk, ZV718Text(TxtReReadFailed));
            told = true;
        }
    }
    talk.Progress(80);
    // Sensor one's failure is told, while sensor two's below is passed over in silence.
    if (!ExchangeAccepted(talk, kReadSensor, ReadSensorRequest(Sensor::One), 1) && !talk.Stopped())
        Say(talk, ZV718Text(TxtSensorReadFailed));
    talk.Progress(90);
    if (talk.Stopped())
        return;
    ExchangeAccepted(talk, kReadSensor, ReadSensorRequest(Sensor::Two), 1);
    if (!r.implementationTypes || talk.Stopped())
        return;
    Write(talk, kWriteImplementationTypes, *r.implementationTypes, 1, RX4491Text(TxtTypesFailed));
    // The pause follows the write whether or not it was accepted; a false result ends the job
    // before the last read.
    if (!talk.Pause(kTypesSettle))
        return;
    talk.Report(talk.Exchange(kReadAlarmDirection, {}, 1));
}

void CVrZV718Temperature::RangeSetJob(device::PageConversation& talk, BYTE command)
{
    // SetRangeEnd also returns false for a stopped job, so the stop check keeps that case from
    // being shown as a failure.
    if (!SetRangeEnd(talk, command) && !talk.Stopped())
        Say(talk, ZV718Text(command == kSetUpperRangeValue ? TxtSetUpperFailed : TxtSetLowerFailed));
}

void CVrZV718Temperature::ZeroJob(device::PageConversation& talk)
{
    talk.Progress(50);
    Write(talk, kSetPvZero, {}, kSendsPerTry, ZV718Text(TxtPvZeroFailed));
}

void CVrZV718Temperature::ProtectJob(device::PageConversation& talk, bool protect)
{
    talk.Progress(50);
    // The write is sent once. Write tells a failure itself, so the user gets one box for either
    // outcome.
    if (Write(talk, kWriteProtect, WriteProtectRequest(protect), 1, CellSetupText(TxtSetFailed)))
        Say(talk, RX4491Text(protect ? TxtProtected : TxtUnprotected), 0);
}
