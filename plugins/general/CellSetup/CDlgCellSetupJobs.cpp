// The worker side of the pressure-sensor settings page: every job is one conversation with the
// device on its own slot's worker; results go to the page from its own replies, and to the user
// as message boxes.

#include "CDlgCellSetup.h"

#include "CellSetupIds.h"
#include "CellSetupTexts.h"

#include "device/PageConversation.h"
#include "global/TypedNumber.h"
#include "platform/Prompts.h"

using namespace cellsetup;

namespace {

// Handed to Open at the start of each job. When Open fails, the job ends with no exchange, no
// message and no new record on the page.
constexpr int kLockWait = 5;
constexpr int kSendsPerTry = 3;

// The device answered and accepted; the status text and lamps go to the information pane.
bool DeviceAccepted(device::PageConversation& talk, const HartReply& reply)
{
    // Accepted is called on its own line so that it runs even when no answer came. Folded into the
    // && after Answered, it would be skipped for a silent device.
    const bool accepted = talk.Accepted(reply);
    return reply.Answered() && accepted;
}

void Say(device::PageConversation& talk, const QString& text, UINT icon = 0)
{
    platform::MessageBox(talk.Page(), text, QString(), MB_OK | icon);
}

// The data of command 223 is one byte, the number of the block wanted: 0, 1 or 2.
QByteArray Block(BYTE block)
{
    return QByteArray(1, static_cast<char>(block));
}

} // namespace

// Wraps the body with what the jobs share: opening the conversation, closing it, and posting the
// record to the page. A body that returns early still has its record shown as long as Done
// succeeds, so the blocks read before a failure are not lost.
void CDlgCellSetup::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    const bool longPause = slot == SlotRead || slot == SlotSet || slot == SlotVerify;
    const bool started = m_jobs.Start(slot, [this, longPause, body = std::move(body)](device::PageConversation& talk) {
        if (!talk.Open(kLockWait))
            return;
        body(talk);
        // The lambda holds its own copy of the record, because it runs on the page after the
        // worker has moved on.
        if (talk.Done(longPause ? 200 : 100))
            talk.Post([this, record = talk.Record()] { ShowSensorData(record); });
    });
    // Controls are disabled only for a job that really started. A refused start would have no end
    // of its own to bring them back.
    if (started)
        EnableControls(false);
}

// Goes on as long as the device answers, whatever the response code, while VerifySensor demands
// acceptance of each block as well.
void CDlgCellSetup::ReadSensor(device::PageConversation& talk)
{
    static constexpr int kProgress[] = {33, 66, 100};
    for (BYTE block = 0; block < 3; ++block) {
        if (talk.Stopped())
            return;
        talk.Progress(kProgress[block]);
        const HartReply reply = talk.Exchange(223, Block(block), kSendsPerTry);
        talk.Report(reply);
        if (!reply.Answered())
            return;
    }
}

void CDlgCellSetup::WriteSensor(device::PageConversation& talk, const QByteArray& request)
{
    talk.Progress(30);
    const HartReply reply = talk.Exchange(222, request, kSendsPerTry);
    // The stop is tested before the reply, so a write broken off by a stop brings up no failure
    // box.
    if (talk.Stopped())
        return;
    // An answer is judged by its response code; no answer is a failure as it is.
    if (!(reply.Answered() && talk.Accepted(reply)))
        Say(talk, CellText(TxtSetFailed), MB_ICONERROR);
}

// Writes the settings first, so a Verify changes the device just as Set does. Only after an
// accepted write are the three blocks read back and judged.
void CDlgCellSetup::VerifySensor(device::PageConversation& talk, const QByteArray& request, const VerifyInput& input)
{
    talk.Progress(30);
    const HartReply write = talk.Exchange(222, request, kSendsPerTry);
    if (talk.Stopped())
        return;
    if (!(write.Answered() && talk.Accepted(write))) {
        Say(talk, CellText(TxtSetFailed), MB_ICONERROR);
        return;
    }
    static constexpr int kProgress[] = {33, 66, 100};
    // Declared outside the loop because the record of the last reply, the one for block 2, is what
    // gets judged.
    HartReply read;
    for (BYTE block = 0; block < 3; ++block) {
        if (talk.Stopped())
            return;
        talk.Progress(kProgress[block]);
        read = talk.Exchange(223, Block(block), kSendsPerTry);
        // A block the device did not give leaves old values in the record: nothing to judge.
        if (!DeviceAccepted(talk, read))
            return;
    }
    switch (Verify(read.record, input)) {
    case VerifyResult::Pass:
        Say(talk, CellText(TxtVerifySuccess));
        break;
    case VerifyResult::Fail:
        Say(talk, CellText(TxtVerifyFail));
        break;
    case VerifyResult::SpanUnusable:
        Say(talk, CellText(TxtVerifyNoSpan));
        break;
    }
}

void CDlgCellSetup::SetPvZero(device::PageConversation& talk)
{
    talk.Progress(50);
    const HartReply reply = talk.Exchange(43, {}, kSendsPerTry);
    if (talk.Stopped())
        return;
    if (!talk.Accepted(reply))
        Say(talk, PtConfigText(TxtPvZeroFailed), MB_ICONERROR);
}

// Not static like the other bodies, since it puts its result straight into a control of the page.
void CDlgCellSetup::ReadPresentValue(device::PageConversation& talk)
{
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    const HartReply reply = talk.Exchange(183, {}, device::kUntilWindowEnds);
    if (!DeviceAccepted(talk, reply))
        return;
    // Only an answer of exactly four bytes holding a number is shown; any other leaves the value.
    if (const std::optional<float> value = PresentValue(reply.data.data(), reply.dataCount))
        talk.Post([this, v = *value] { SetDlgItemText(IdValue, QString::asprintf("%.6f", static_cast<double>(v))); });
}

// Point 0 means none chosen, 1 the low limit, and any other the up limit. The record that came
// with the reply to command 15 supplies the limits for the bias check, so that exchange has to
// come first.
void CDlgCellSetup::CorrectRange(device::PageConversation& talk, int point, const QString& valueText, WORD deviceType)
{
    const HartReply gate = talk.Exchange(15, {}, device::kUntilWindowEnds);
    talk.Report(gate);
    if (!gate.Answered() || talk.Stopped())
        return;
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    // Must come before the request is built, which sends point - 1 and has no code for "none".
    if (point == 0) {
        Say(talk, PtConfigText(TxtChoosePoint));
        return;
    }
    const std::optional<float> value = ReadTypedNumber<float>(valueText);
    if (!value) {
        Say(talk, PtConfigText(TxtReadValueFirst));
        return;
    }
    // Only Ok leads on to the write; the other results tell the user why and end the job with the
    // device unchanged.
    switch (CheckBias(point, *value, gate.record, deviceType)) {
    case BiasResult::Ok:
        break;
    case BiasResult::LowTooBig:
        Say(talk, PtConfigText(TxtLowBias));
        return;
    case BiasResult::UpTooBig:
        Say(talk, PtConfigText(TxtUpBias));
        return;
    case BiasResult::SpanUnusable:
        Say(talk, CellText(TxtRangeNoSpan));
        return;
    }
    const std::optional<QByteArray> request = RangeCorrectRequest(point, *value);
    if (!request)
        return;
    const HartReply reply = talk.Exchange(182, *request, kSendsPerTry);
    if (talk.Stopped())
        return;
    if (!(reply.Answered() && talk.Accepted(reply)))
        Say(talk, PtConfigText(TxtRangeFailed), MB_ICONERROR);
}
