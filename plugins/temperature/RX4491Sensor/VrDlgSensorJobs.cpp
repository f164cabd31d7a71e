// The worker side of the sensor page: every job is one conversation with the device under
// VrLock. A job collects the answers the device accepted and hands them to the page at its end;
// questions and results go to the user as message boxes from the worker.

#include "VrDlgSensor.h"

#include "SensorTexts.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "platform/Prompts.h"

using namespace sensorpage;

namespace {

// A job waits this long for the device lock: the page's own jobs, the scan and other pages take
// their turns on one line.
constexpr int kLockWait = 10000;
// Keeps the full bar in view before a message or the closing post, which sets the progress back to
// 0.
constexpr DWORD kJobEndPause = 100;
// Lies between an accepted start command and the single read of its result. Calibrate does not
// poll, so a calibration that needs longer is judged by whatever that one reply says.
constexpr DWORD kCalibrationWait = 2000;
// After a level write the device has taken the point before the page shows it.
constexpr DWORD kLevelEndPause = 500;

// Copies the bytes, so a kept answer outlives the local reply and can travel to the page in the
// closing post.
QByteArray Data(const HartReply& reply)
{
    return QByteArray(reinterpret_cast<const char*>(reply.data.data()), reply.dataCount);
}

// Tests nothing itself: callers must have found the reply accepted first, because TakeAnswers
// receives whatever is stored here, in the order of the exchanges.
void Keep(VrDlgSensor::Answers& answers, BYTE command, const HartReply& reply)
{
    answers.push_back({command, Data(reply)});
}

// A read of the read job: its outcome goes to the information pane when the device answered, and
// an accepted answer is kept.
void Read(device::PageConversation& talk, VrDlgSensor::Answers& answers, BYTE command, const QByteArray& data = {})
{
    const HartReply reply = talk.Exchange(command, data);
    // Returns no result on purpose for the callers: an unanswered or refused read leaves a gap in
    // the answers, and the job goes on to its next read.
    if (reply.Answered() && talk.Accepted(reply))
        answers.push_back({command, Data(reply)});
}

// False means the caller has to return at once: either the job was stopped, and the bar is left
// alone, or the pause did not run to its end.
bool Step(device::PageConversation& talk, int progress, DWORD pause)
{
    if (talk.Stopped())
        return false;
    talk.Progress(progress);
    return talk.Pause(pause);
}

void Tell(device::PageConversation& talk, const QString& text, UINT type = MB_OK | MB_ICONWARNING)
{
    platform::MessageBox(talk.Page(), text, QString(), type);
}

QString ConfigFailed()
{
    return SenText(TxtConfigFailed, QStringLiteral("Config Failed"));
}

} // namespace

// The waiting level writes go first. If they stayed in the queue, a later StartNextLevelWrite
// could still send one after the stop.
void VrDlgSensor::StopAllJobs()
{
    m_levelWrites.clear();
    m_jobs.StopAll();
}

// Runs one job for the whole page: while another is under way the request is dropped, not queued.
// The body runs on the worker with the device open; if Open fails, neither the body nor the
// closing post runs.
void VrDlgSensor::StartJob(Slot slot, Body body)
{
    if (JobUnderWay())
        return;
    const bool started = m_jobs.Start(slot, [this, body = std::move(body)](device::PageConversation& talk) {
        if (!talk.Open(kLockWait))
            return;
        Answers answers;
        body(talk, answers);
        // A stopped job hands over nothing, even answers already accepted. A body that merely
        // returned early is different: what it kept up to then is still posted.
        if (talk.Stopped())
            return;
        // The page's values and controls are touched only in this posted closure, not by the
        // worker. It owns the answers by move, since the worker's local is gone when it runs, and
        // it takes them in before the values are shown.
        talk.Post([this, answers = std::move(answers)] {
            TakeAnswers(answers);
            ShowSensorValues();
            SetProgress(0);
        });
    });
    if (started)
        UpdateControls();
}

// Unlike StartJob, this loses no request while a write is running. With three writes in quick
// succession on an idle page, the first starts at once and the other two wait in order.
void VrDlgSensor::QueueLevelWrite(int sensor, const QByteArray& request)
{
    m_levelWrites.push_back({sensor, request});
    if (!m_jobs.IsUnderWay(SlotLevel))
        StartNextLevelWrite();
}

void VrDlgSensor::StartNextLevelWrite()
{
    if (m_levelWrites.empty())
        return;
    // A copy, not a reference: pop_front destroys the element, and the worker needs the sensor and
    // request afterwards.
    const LevelWrite next = m_levelWrites.front();
    m_levelWrites.pop_front();
    // Bypasses StartJob, so it neither waits for the page's other jobs nor opens the device here;
    // WriteLevel does that itself. The closing post refreshes just the level points.
    const bool started = m_jobs.Start(SlotLevel, [this, next](device::PageConversation& talk) {
        Answers answers;
        WriteLevel(talk, answers, next.sensor, next.request);
        if (talk.Stopped())
            return;
        talk.Post([this, answers = std::move(answers)] {
            TakeAnswers(answers);
            ShowLevelPoints();
            SetProgress(0);
        });
    });
    if (!started)
        m_levelWrites.clear(); // no device: what waited has nowhere to go
}

void VrDlgSensor::WriteLevel(device::PageConversation& talk, Answers& answers, int sensor, const QByteArray& request)
{
    // The page stays the user's: a level write holds VrLock for its exchange only, not the page.
    const BYTE command = tempcmd::LevelPointWriteCommand(tempcmd::SensorOfIndex(sensor));
    talk.Progress(5);
    // Stays false when the lock is not obtained, so that case ends in the same message as a
    // refused write.
    bool accepted = false;
    if (talk.Open(kLockWait, device::PageHold::Free)) {
        const HartReply reply = talk.Exchange(command, request);
        // Released right after the exchange, so that neither the message box nor the end pause
        // below keeps other conversations waiting.
        talk.Release();
        if (talk.Stopped())
            return;
        accepted = talk.Accepted(reply);
        if (accepted)
            Keep(answers, command, reply);
    }
    // Reached also when Open failed. A stop during that wait must not bring up the failure
    // message.
    if (talk.Stopped())
        return;
    if (!accepted)
        Tell(talk, SenText(TxtLevelWriteFailed));
    Step(talk, 100, kLevelEndPause);
}

// The variant is copied here, before the worker starts, so the job never reads the page's member
// from its own thread.
void VrDlgSensor::StartRead(bool withHotBackup)
{
    StartJob(SlotRead, [variant = m_variant, withHotBackup](device::PageConversation& talk, Answers& answers) {
        ReadJob(talk, answers, variant, withHotBackup);
    });
}

// Reads in a fixed order and lets single reads fail; only a stop or a broken pause ends it early.
// withHotBackup matters for the dual-sensor variant alone: the other path finishes with the hot
// backup read in any case.
void VrDlgSensor::ReadJob(device::PageConversation& talk, Answers& answers, Variant variant, bool withHotBackup)
{
    using namespace tempcmd;
    using tempcmd::Sensor;
    if (variant == Variant::DualSensor) {
        if (!Step(talk, 10, 20))
            return;
        // The bounds are not the information pane's business: only kept when accepted.
        const HartReply bounds = talk.Exchange(kReadColdJunctionBounds);
        if (bounds.Answered() && AnswerAccepted(bounds.responseCode))
            Keep(answers, kReadColdJunctionBounds, bounds);
        if (!Step(talk, 20, 20))
            return;
        Read(talk, answers, kReadSensor, ReadSensorRequest(Sensor::One));
        if (!Step(talk, 40, 20))
            return;
        Read(talk, answers, kReadSensor, ReadSensorRequest(Sensor::Two));
        if (!Step(talk, 60, 20))
            return;
        Read(talk, answers, kReadSensor1LevelPoints);
        Read(talk, answers, kReadSensor2LevelPoints);
        Read(talk, answers, kReadRealValues, ReadRealValuesRequest(Sensor::One));
        if (!Step(talk, 80, 20))
            return;
        Read(talk, answers, kReadRealValues, ReadRealValuesRequest(Sensor::Two));
        // No Step precedes this read, so the stop is asked for directly.
        if (withHotBackup && !talk.Stopped())
            Read(talk, answers, kReadHotBackup);
        talk.Progress(100);
        return;
    }
    static constexpr int kProgress[] = {20, 40, 60, 80};
    const QByteArray reads[] = {ReadSensorRequest(Sensor::One), ReadSensorRequest(Sensor::Two),
                                ReadRealValuesRequest(Sensor::One), ReadRealValuesRequest(Sensor::Two)};
    // Progress and request go by the same index: i = 0 and 1 read the two sensors at 20 and 40, i
    // = 2 and 3 their real values at 60 and 80. Reordering one array means reordering the other
    // and the command choice below.
    for (int i = 0; i < 4; ++i) {
        if (!Step(talk, kProgress[i], 100))
            return;
        Read(talk, answers, i < 2 ? kReadSensor : kReadRealValues, reads[i]);
    }
    if (!Step(talk, 100, 100))
        return;
    Read(talk, answers, kReadHotBackup);
}

void VrDlgSensor::WriteSensorSetting(device::PageConversation& talk, Answers& answers,
                                     const std::vector<DeviceRequest>& requests)
{
    // Each command only after the one before it was accepted: an unanswered or refused one ends
    // the write with "Config Failed".
    for (const DeviceRequest& request : requests) {
        if (talk.Stopped())
            return;
        const HartReply reply = talk.Exchange(request.command, request.data);
        // Asked between the exchange and the verdict, so that a stop is not reported to the user
        // as a failed write.
        if (talk.Stopped())
            return;
        // Answers of earlier commands stay kept. If the second of three requests is refused, the
        // third is not sent, yet the page still takes in the first one's answer through StartJob's
        // post.
        if (!talk.Accepted(reply)) {
            Tell(talk, ConfigFailed());
            return;
        }
        Keep(answers, request.command, reply);
        talk.Progress(100);
        if (!talk.Pause(kJobEndPause))
            return;
    }
}

// Sends no read afterwards: the accepted answer of the write itself is what the page takes in.
// After a refusal nothing is kept.
void VrDlgSensor::WriteR0(device::PageConversation& talk, Answers& answers, const QByteArray& request)
{
    const HartReply reply = talk.Exchange(tempcmd::kWriteR0Factor, request);
    if (talk.Stopped())
        return;
    if (!talk.Accepted(reply)) {
        Tell(talk, ConfigFailed());
        return;
    }
    Keep(answers, tempcmd::kWriteR0Factor, reply);
    talk.Done(kJobEndPause);
}

// The write's own answer is not kept; the page gets its values from the read that follows. The
// sensor index serves only that read, as the request is already built.
void VrDlgSensor::WriteRealValues(device::PageConversation& talk, Answers& answers, int sensor,
                                  const QByteArray& request)
{
    const HartReply reply = talk.Exchange(tempcmd::kWriteRealValues, request);
    if (talk.Stopped())
        return;
    const bool accepted = talk.Accepted(reply);
    if (!accepted)
        Tell(talk, ConfigFailed());
    if (!Step(talk, 100, kJobEndPause) || !accepted)
        return;
    // The device's values as it now holds them.
    Read(talk, answers, tempcmd::kReadRealValues, tempcmd::ReadRealValuesRequest(tempcmd::SensorOfIndex(sensor)));
}

// Shared by the hot backup commands, which differ in command, request and texts. The bar completes
// before the outcome is told, and an empty done text makes success silent, while a failure is
// still reported.
void VrDlgSensor::HotBackupCommand(device::PageConversation& talk, Answers& answers, BYTE command,
                                   const QByteArray& request, const HotBackupTexts& texts)
{
    const HartReply reply = talk.Exchange(command, request);
    if (talk.Stopped())
        return;
    const bool accepted = talk.Accepted(reply);
    if (accepted)
        Keep(answers, command, reply);
    if (!Step(talk, 100, kJobEndPause))
        return;
    if (!accepted)
        Tell(talk, texts.failed, texts.failedStyle);
    else if (!texts.done.isEmpty())
        Tell(talk, texts.done);
}

void VrDlgSensor::FactoryOperation(device::PageConversation& talk, tempcmd::FactoryOperation operation)
{
    using tempcmd::FactoryOperation;
    struct Texts {
        QString done, failed;
    };
    // Any operation other than the two named here gets the last pair of texts.
    const Texts texts = operation == FactoryOperation::SaveAsFactorySetting
        ? Texts{SpecText(TxtFactorySaved), SpecText(TxtFactorySaveFailed)}
        : operation == FactoryOperation::RestoreDefaultFactorySetting
        ? Texts{SenText(TxtDefaultFactoryRestored), SenText(TxtDefaultFactoryFailed)}
        : Texts{SenText(TxtFactoryRestored), SenText(TxtFactoryFailed)};
    const HartReply reply = talk.Exchange(tempcmd::kFactoryOperation, tempcmd::FactoryOperationRequest(operation));
    if (talk.Stopped())
        return;
    const bool accepted = talk.Accepted(reply);
    // An accepted operation completes the bar before its message; a refused one goes straight to
    // the message.
    if (accepted && !Step(talk, 100, kJobEndPause))
        return;
    platform::MessageBox(talk.Page(), accepted ? texts.done : texts.failed, QString(), MB_OK);
    if (!Step(talk, 100, kJobEndPause))
        return;
    // A restored device restarts with its factory settings: the tree shows it offline and the
    // default pages. Only after the device took the restore.
    if (accepted && operation != FactoryOperation::SaveAsFactorySetting)
        VrDevice::TakeOffline(talk.Address());
}

// Asks the user where the kind needs a prepared input, starts the calibration, waits, then reads
// the result once. The two-wire zero has no question, so asked starts out true.
void VrDlgSensor::Calibrate(device::PageConversation& talk, Variant variant, int sensor, Calibration kind, int step)
{
    using tempcmd::CalibrationKind;
    struct Texts {
        int done;
        int failed;
    };
    const tempcmd::Sensor s = tempcmd::SensorOfIndex(sensor);
    bool asked = true;
    QByteArray start;
    // These defaults serve two kinds: the command is that of the thermocouple and RTD steps, the
    // code and texts are those of the two-wire zero. Each case replaces the rest.
    BYTE startCommand = tempcmd::kStartCalibrationStep;
    CalibrationKind code = CalibrationKind::TwoWireZero;
    Texts texts{TxtTwoWireDone, TxtTwoWireFailed};
    switch (kind) {
    case Calibration::TwoWireZero:
        startCommand = tempcmd::kStartTwoWireZero;
        start = tempcmd::TwoWireZeroRequest(s);
        break;
    case Calibration::Thermocouple:
        code = CalibrationKind::Thermocouple;
        texts = {TxtThermocoupleDone, TxtThermocoupleFailed};
        start = tempcmd::CalibrationStepRequest(s, tempcmd::CalibrationStep::ThermocoupleFullScale);
        asked = platform::MessageBox(talk.Page(), SenText(TxtThermocouplePrompt), QString(),
                                     MB_YESNO | MB_ICONWARNING) == IDYES;
        break;
    case Calibration::Rtd: {
        static constexpr const char* kPrompts[] = {
            "RTD Step 1 : 4 wire, input = value of calibration point (0 Ohm)",
            "RTD Step 2 : 4 wire, input = value of calibration point (default = 400 Ohm)",
            "RTD Step 3 : 4 wire, input = value of calibration point (default = 1600 Ohm)",
            "RTD Step 4 : 4 wire, input = value of calibration point (default = 3200 Ohm)",
        };
        code = CalibrationKind::Rtd;
        texts = {TxtRtdDone, TxtRtdFailed};
        start = tempcmd::CalibrationStepRequest(s, tempcmd::CalibrationStep::RtdPoint);
        // Must come before the cast: step -1 would turn into a huge index, and 4 would lie past
        // the four prompts. Nothing is sent for such a step.
        if (step < 0 || step > 3) {
            asked = false;
            break;
        }
        const auto i = static_cast<std::size_t>(step);
        // The step counts from 0, so step 2 shows "RTD Step 3" with 1600 Ohm. The dual-sensor
        // variant has one prompt list for both sensors, the other one list per sensor, so there
        // the sensor index must be valid.
        const int prompt = variant == Variant::DualSensor ? kRtdPrompts[i] : kZv718RtdPrompts[static_cast<std::size_t>(sensor)][i];
        asked = platform::MessageBox(talk.Page(), SenText(prompt, QString::fromLatin1(kPrompts[i])), QString(),
                                     MB_YESNO | MB_ICONWARNING) == IDYES;
        break;
    }
    }
    bool done = false;
    // The order of the chain matters: no command goes out without consent or after a stop, and the
    // result is read only after an accepted start and a full wait.
    if (asked && !talk.Stopped() && talk.Accepted(talk.Exchange(startCommand, start)) && talk.Pause(kCalibrationWait)) {
        const BYTE asked138 = tempcmd::CalibrationCode(code, s);
        const HartReply result = talk.Exchange(tempcmd::kReadCalibrationResult, tempcmd::CalibrationResultRequest(code, s));
        // CalibrationDone judges the response code itself, against the code that was asked for, so
        // the reply does not go through talk.Accepted.
        done = result.Answered() && CalibrationDone(asked138, result.responseCode, result.data.data(), result.dataCount);
    }
    if (!Step(talk, 100, kJobEndPause))
        return;
    Tell(talk, SenText(done ? texts.done : texts.failed));
}
