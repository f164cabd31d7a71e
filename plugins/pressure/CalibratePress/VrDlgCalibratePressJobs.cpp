// The jobs of the calibration page: the sensor check, the air-source monitor and the read pass
// (the download has a file of its own). Each is one conversation with the loop, which it talks to
// only while it holds VrLock, and tells the page what it found through that conversation; it never
// touches a control.

#include "VrDlgCalibratePress.h"

#include "CalibratePressBuild.h"
#include "CalibratePressIds.h"
#include "CalibratePressTexts.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <bit>
#include <cmath>

using namespace calibratepress;

namespace {

constexpr BYTE kReadLimits = 14;
constexpr BYTE kReadAirPressure = 180;
constexpr BYTE kReadCalibrationPressure = 186;
constexpr BYTE kKilopascal = 12;
constexpr int kSendsPerReading = 3;

float BigEndianFloat(const BYTE* p)
{
    return std::bit_cast<float>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8)
                                | std::uint32_t(p[3]));
}

} // namespace

bool VrDlgCalibratePress::FinishHold(device::PageConversation& talk)
{
    if (!talk.Done(100))
        return false;
    talk.Release();
    return true;
}

void VrDlgCalibratePress::CheckSensor(device::PageConversation& talk)
{
    if (!talk.Open(kLockWait)) {
        talk.Post([this] { OnJobEnded(false); });
        return;
    }
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    // Asked again until the retry window is over, however many sends that takes.
    const HartReply reply = talk.Exchange(kReadLimits, {}, device::kUntilWindowEnds);
    if (talk.Stopped())
        return;
    if (reply.Answered() && talk.Accepted(reply)) {
        const float upper = reply.record.f32(DevTableOffset::TransducerUpper);
        if (reply.record.u8(DevTableOffset::TransducerUnit) == kKilopascal)
            talk.Post([this, upper] { OnSensorChecked(upper); });
        else
            platform::MessageBox(talk.Page(), CalText(TxtUnitNotKPa), QString(), MB_OK);
    }
    FinishHold(talk);
}

void VrDlgCalibratePress::MonitorAirSource(device::PageConversation& talk, float limit)
{
    AirSourceRing ring;
    for (;;) {
        if (!m_airEvent.Wait(INFINITE))
            return; // asked to stop
        if (!talk.Open(kLockWait))
            continue; // the request stands: try again at once
        talk.Progress(30);
        // One send, no retry: a reading that fails is simply taken at the next tick.
        const HartReply reply = talk.Exchange(kReadAirPressure, {}, 1);
        if (talk.Stopped())
            return;
        if (reply.Answered()) {
            if (const std::optional<float> reading = AirReading(reply.data.data(), reply.dataCount)) {
                const AirJudgement judged = ring.Add(*reading, limit);
                talk.Post([this, stable = judged.stable, readings = ring.Readings(), maximum = judged.maximum] {
                    OnAirSourceState(stable, readings, maximum);
                });
            }
        }
        if (!talk.Done(100))
            return;
        // The lock goes first: a read pass waiting for the request to end then finds it free.
        talk.Release();
        m_airEvent.Reset();
    }
}

void VrDlgCalibratePress::ReadPoints(device::PageConversation& talk, const Pass& pass)
{
    // An air-source reading under way ends first.
    while (m_airEvent.IsSet())
        if (!talk.Pause(kAirEventPoll))
            return;
    if (!talk.Open(kLockWait)) {
        talk.Post([this] { OnJobEnded(true); });
        return;
    }
    const int listed = static_cast<int>(pass.devices.size());
    for (int i = 0; i < listed; ++i) {
        talk.Post([this, i] { OnDeviceInPass(i); });
        talk.Progress((i + 1) * 100 / listed);
        const std::optional<float> mean = ReadPoint(talk, pass.devices[static_cast<std::size_t>(i)], pass);
        if (talk.Stopped())
            return;
        if (mean)
            talk.Post([this, i, m = *mean] { OnPointStored(i, m); });
        if (i + 1 < listed && !talk.Pause(100))
            return;
    }
    talk.Post([this] { OnPointsRead(); });
    if (!FinishHold(talk))
        return;
    talk.Post([this] { OnJobEnded(true); });
}

std::optional<float> VrDlgCalibratePress::ReadPoint(device::PageConversation& talk, const PassDevice& device,
                                                    const Pass& pass)
{
    if (kEarlierBuild && pass.tableInvalid) {
        // A fixed text of that build, not one of the language files.
        platform::MessageBox(talk.Page(), QStringLiteral("wrong std press setting"), QString(), MB_OK);
        return std::nullopt;
    }
    // A device that went off line since the list was built is skipped without a word.
    if (!VrDevice::IsCanScan(device.address))
        return std::nullopt;
    const QByteArray side(1, static_cast<char>(pass.side));
    float readings[kReadingsPerPoint] = {};
    for (float& reading : readings) {
        const HartReply reply = talk.ExchangeWith(device.address, kReadCalibrationPressure, side, kSendsPerReading);
        if (talk.Stopped())
            return std::nullopt;
        if (talk.Report(reply) != VrInfo::kAccepted || reply.dataCount != 4) {
            platform::MessageBox(talk.Page(), CalText(TxtReadError), QString(), MB_OK | MB_ICONERROR);
            return std::nullopt;
        }
        reading = BigEndianFloat(reply.data.data());
    }
    const float mean = MeanOfReadings(readings);
    if (DiscrepancyTooBig(pass.standard, mean, pass.reference)) {
        const int answer =
            platform::MessageBox(talk.Page(), CalText(TxtDiscrepancy), QString(), MB_YESNO | MB_ICONQUESTION);
        if (answer == IDNO || talk.Stopped())
            return std::nullopt;
    }
    return mean;
}
