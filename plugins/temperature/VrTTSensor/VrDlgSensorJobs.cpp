// The worker side of the sensor page: every job is one conversation with the device on its own
// slot's worker; results go to the page from its own replies, and failures to the user as message
// boxes. Every reply, answered or not, goes to the information pane.

#include "VrDlgSensor.h"

#include "TTSensorIds.h"
#include "TTSensorTexts.h"

#include "PvJobSteps.h"
#include "SensorRequests.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "fieldlink/TemperatureOffsets.h"
#include "platform/Prompts.h"

using namespace ttsensor;
using namespace tempcmd;

namespace {

constexpr int kSensorLockWait = 5;
constexpr DWORD kRefreshDuePoll = 100;
// The pause after Calc switched a sensor's type, while the device measures anew: six of 500 ms.
constexpr int kSettleSteps = 6;
constexpr DWORD kSettleStepMs = 500;
constexpr float kNoFactor = 0.0f;

// What the read and the refresh ask, with the progress before each.
constexpr std::pair<BYTE, int> kValueReads[] = {{kReadDynamicVariables, 25},
                                                {kReadTransducerInformation, 50},
                                                {kReadBothSensors, 75},
                                                {kReadR0Factors, 100}};

constexpr std::size_t kBlockOf[] = {DevTableOffset::SensorConfig1, DevTableOffset::SensorConfig2};

void TellSensor(device::PageConversation& talk, int textId, UINT icon = MB_ICONERROR)
{
    if (!talk.Stopped())
        platform::MessageBox(talk.Page(), TTSensorText(textId), QString(), MB_OK | icon);
}

// One exchange of the send loop: as many sends as the retry window allows; the reply goes to the
// information pane. True when the device answered and accepted it.
bool SendLoop(device::PageConversation& talk, BYTE command, const QByteArray& data = {})
{
    return ExchangeAccepted(talk, command, data, device::kUntilWindowEnds);
}

} // namespace

void VrDlgSensor::StartRead()
{
    if (m_nDevIndex < 0 || m_jobs.IsUnderWay(SlotRead))
        return;
    StartJob(SlotRead, [this](device::PageConversation& talk) -> Finish {
        ReadJob(talk);
        return {};
    }, 200);
}

void VrDlgSensor::StartJob(Slot slot, Body body, DWORD endPause)
{
    const bool started = m_jobs.Start(slot, [this, endPause, body = std::move(body)](device::PageConversation& talk) {
        // A refresh that is due or running goes first.
        while (m_refreshDue.IsSet()) {
            if (!talk.Pause(kRefreshDuePoll))
                return;
        }
        if (!talk.Open(kSensorLockWait))
            return;
        Finish finish = body(talk);
        if (talk.Done(endPause))
            talk.Post([this, record = talk.Record(), finish = std::move(finish)] {
                ShowSensorValues(record);
                if (finish)
                    finish();
            });
    });
    if (!started)
        return;
    StopRefreshTimer();
    EnableButtons(false);
}

bool VrDlgSensor::RestoreType(device::PageConversation& talk)
{
    std::optional<TypeRestore> restore;
    {
        std::lock_guard lock(m_restoreMutex);
        restore = m_restore;
    }
    if (!restore)
        return true;
    const HartReply reply = talk.ExchangeWith(restore->address, kWriteSensorSetting, restore->request);
    if (talk.Accepted(reply) && reply.Answered()) {
        std::lock_guard lock(m_restoreMutex);
        m_restore.reset();
        return true;
    }
    TellSensor(talk, TxtRestoreFailed[restore->sensor]);
    return false;
}

void VrDlgSensor::ReadJob(device::PageConversation& talk)
{
    // A Calc that was stopped after switching a sensor's type left it to be written back here.
    RestoreType(talk);
    ReadInOrder(talk, kValueReads, true);
}

void VrDlgSensor::RefreshJob(device::PageConversation& talk)
{
    // The refresh is due: it waits for the device lock as long as it takes.
    while (!talk.Open(kSensorLockWait)) {
        if (talk.Stopped())
            return;
    }
    ReadInOrder(talk, kValueReads, false);
    if (talk.Stopped())
        return;
    talk.Post([this, record = talk.Record()] { ShowLiveValues(record); });
    talk.Progress(0);
    // The lock goes first: a job waiting for the refresh to end then finds it free.
    talk.Close();
    m_refreshDue.Reset();
}

void VrDlgSensor::ApplyJob(device::PageConversation& talk, const std::array<std::optional<QByteArray>, 2>& writes)
{
    for (int k = 1; k <= 5; ++k)
        talk.Progress(SensorApplyProgress(k));
    for (int s = 0; s < 2; ++s) {
        const auto& write = writes[static_cast<std::size_t>(s)];
        if (write && !talk.Stopped() && !SendLoop(talk, kWriteSensorSetting, *write))
            TellSensor(talk, TxtSetFailed[s]);
    }
    static constexpr BYTE reReads[] = {kReadPrimaryVariable,  kReadTransducerInformation, kReadOutputInformation,
                                       kReadBothSensors,      kReadLoopCurrentAndPercent, kReadDynamicVariables};
    bool told = false;
    int k = 6;
    for (BYTE command : reReads) {
        if (talk.Stopped())
            return;
        talk.Progress(SensorApplyProgress(k++));
        if (!SendLoop(talk, command) && !told) {
            TellSensor(talk, TxtUnitOrRangeFailed);
            told = true;
        }
    }
}

void VrDlgSensor::ZeroJob(device::PageConversation& talk, int s)
{
    talk.Progress(20);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    WriteOrTell(talk, kStartTwoWireZero, TwoWireZeroRequest(static_cast<Sensor>(s)), device::kUntilWindowEnds,
                TTSensorText(TxtCalibrateFailed));
}

void VrDlgSensor::FirstCalibrateJob(device::PageConversation& talk, int s)
{
    talk.Progress(20);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    WriteOrTell(talk, kStartFirstCalibration, FirstCalibrationRequest(static_cast<Sensor>(s)),
                device::kUntilWindowEnds, TTSensorText(TxtFirstFailed));
}

void VrDlgSensor::CorrectJob(device::PageConversation& talk, int s, float factor)
{
    talk.Progress(0);
    const std::optional<QByteArray> request = R0FactorRequest(static_cast<Sensor>(s), factor);
    if (!request)
        return;
    WriteOrTell(talk, kWriteR0Factor, *request, device::kUntilWindowEnds, TTSensorText(TxtR0Failed));
    talk.Progress(20);
    talk.Progress(40);
    const HartReply reply = talk.Exchange(kReadR0Factors, {}, device::kUntilWindowEnds);
    if (!reply.Answered()) {
        talk.Report(reply);
        return;
    }
    if (!talk.Accepted(reply)) {
        TellSensor(talk, TxtR0Failed);
        return;
    }
    talk.Progress(60);
    if (!talk.Pause(2000))
        return;
    talk.Progress(80);
    talk.Report(talk.Exchange(kReadBothSensors));
}

VrDlgSensor::Finish VrDlgSensor::CalcJob(device::PageConversation& talk, int s, BYTE wiring, BYTE coldJunction)
{
    const std::size_t block = kBlockOf[s];
    const Sensor sensor = static_cast<Sensor>(s);
    talk.Progress(0);
    const bool read = ExchangeAccepted(talk, kReadBothSensors, {}, device::PageConversation::kSends);
    talk.Progress(5);
    if (!read)
        return {};
    const float raw = talk.Record().f32(block + TempSensorOffset::WholeNumberFloat);
    if (!NearZero(raw)) {
        TellSensor(talk, TxtNotNearZero, 0);
        return {};
    }
    const BYTE former = talk.Record().u8(block + TempSensorOffset::Setting0);
    const std::optional<R0Plan> plan = R0PlanFor(former);
    if (!plan) {
        TellSensor(talk, TxtWrongType, 0);
        return {};
    }
    talk.Progress(10);
    {
        // From the switch on the former type is written back whatever happens, a stop included;
        // kept before it is sent, since a stop may cut the wait for its answer.
        std::lock_guard lock(m_restoreMutex);
        m_restore = TypeRestore{talk.Address(), s, SensorSettingRequest(sensor, former, wiring, coldJunction == 1)};
    }
    const HartReply switchReply = talk.Exchange(
        kWriteSensorSetting, SensorSettingRequest(sensor, plan->resistanceType, wiring, coldJunction == 1));
    const bool switched = talk.Accepted(switchReply) && switchReply.Answered();
    talk.Progress(15);
    if (!switched) {
        if (talk.Stopped())
            return {};
        if (switchReply.Answered()) {
            // Refused: the device kept its type.
            std::lock_guard lock(m_restoreMutex);
            m_restore.reset();
        } else {
            RestoreType(talk);
        }
        TellSensor(talk, TxtCalcFailed, 0);
        return {};
    }
    for (int k = 0; k < kSettleSteps; ++k) {
        if (!talk.Pause(kSettleStepMs))
            return {};
        talk.Progress(20 + 5 * k);
    }
    const bool measured = ExchangeAccepted(talk, kReadBothSensors, {}, device::PageConversation::kSends);
    talk.Progress(50);
    const bool resistance = measured && talk.Record().u8(block + TempSensorOffset::Setting0) == plan->resistanceType;
    const float factor = resistance ? R0FactorOf(talk.Record().f32(block + TempSensorOffset::WholeNumberFloat), *plan)
                                    : kNoFactor;
    const bool restored = RestoreType(talk);
    talk.Progress(55);
    talk.Progress(60);
    if (!resistance || !restored) {
        TellSensor(talk, TxtCalcFailed, 0);
        return {};
    }
    for (int k = 0; k < kSettleSteps; ++k) {
        if (!talk.Pause(kSettleStepMs))
            return {};
        talk.Progress(65 + 5 * k);
    }
    talk.Report(talk.Exchange(kReadBothSensors));
    talk.Progress(95);
    return [this, s, factor] {
        SetDlgItemText(IdR0[s], QString::asprintf("%f", static_cast<double>(factor)));
        platform::MessageBox(GetSafeHwnd(), TTSensorText(TxtCalcDone), QString(), MB_OK);
    };
}
