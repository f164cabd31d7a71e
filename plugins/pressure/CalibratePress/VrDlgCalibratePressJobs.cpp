// The workers of the calibration page: the sensor check, the air-source monitor and the read pass
// (the download has a file of its own).
// Each talks to the loop only while it holds VrLock, and tells the page what it found through
// posted messages; it never touches a control.

#include "VrDlgCalibratePress.h"

#include "CalibratePressBuild.h"
#include "CalibratePressIds.h"
#include "CalibratePressTexts.h"

#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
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

LPARAM FloatBits(float v)
{
    return static_cast<LPARAM>(std::bit_cast<std::uint32_t>(v));
}

// The mean difference as the message carries it, truncated; 0 for no number, and held at the
// ends of the range of LPARAM, beyond which the conversion is undefined.
LPARAM WholeMean(double mean)
{
    constexpr double kLimit = 9.0e18;
    if (!std::isfinite(mean))
        return 0;
    return static_cast<LPARAM>(std::clamp(mean, -kLimit, kLimit));
}

float BigEndianFloat(const BYTE* p)
{
    return std::bit_cast<float>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8)
                                | std::uint32_t(p[3]));
}

} // namespace

bool VrDlgCalibratePress::FinishHold()
{
    SetProgress(100);
    if (!platform::Sleep(100))
        return false;
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    return true;
}

void VrDlgCalibratePress::ThreadCheckSensor(HWND page, int address)
{
    if (!VrLock::TryLock(kLockWait)) {
        platform::PostMessage(page, MsgJobEnded, 0, 0);
        return;
    }
    PageLock();
    SetProgress(30);
    if (!platform::Sleep(200))
        return;
    SetProgress(50);
    XTimer timer;
    timer.Begin();
    // Asked again until the retry window is over, however many sends that takes.
    const HartReply reply = device::TransactWithRetry(
        [address] { return HartTransact(kReadLimits, static_cast<BYTE>(address), nullptr, 0); }, {0, &timer});
    if (platform::StopRequested())
        return;
    if (reply.Answered() && VrInfo::ProcessRspCode(address, reply, nullptr) == VrInfo::kAccepted) {
        HartDevTable record = HartDevTable::Initial();
        HartGetDevTable(static_cast<BYTE>(address), record.data(), static_cast<int>(kHartDevTableSize));
        const float upper = record.f32(DevTableOffset::TransducerUpper);
        if (record.u8(DevTableOffset::TransducerUnit) == kKilopascal)
            platform::PostMessage(page, MsgSensorChecked, 0, FloatBits(upper));
        else
            platform::MessageBox(page, CalText(TxtUnitNotKPa), QString(), MB_OK);
    }
    FinishHold();
}

void VrDlgCalibratePress::ThreadAirMonitor(HWND page)
{
    AirSourceRing ring;
    const float limit = m_fAirStable.load();
    for (;;) {
        if (!m_airEvent.Wait(INFINITE))
            return; // asked to stop
        if (!VrLock::TryLock(kLockWait))
            continue; // the request stands: try again at once
        PageLock();
        SetProgress(30);
        const int address = m_nDevIndex;
        // One send, no retry: a reading that fails is simply taken at the next tick.
        const HartReply reply = HartTransact(kReadAirPressure, static_cast<BYTE>(address), nullptr, 0);
        if (platform::StopRequested())
            return;
        if (reply.Answered()) {
            if (const std::optional<float> reading = AirReading(reply.data.data(), reply.dataCount)) {
                const AirJudgement judged = ring.Add(*reading, limit);
                m_airReadings = ring.Readings();
                m_airMaximum = judged.maximum;
                platform::PostMessage(page, MsgAirSourceState, judged.stable ? kAirStable : kAirWaiting,
                                      WholeMean(judged.mean));
            }
        }
        SetProgress(100);
        if (!platform::Sleep(100))
            return;
        SetProgress(0);
        // The lock goes first: a read pass waiting for the request to end then finds it free.
        VrLock::UnLock();
        PageUnLock();
        m_airEvent.Reset();
    }
}

void VrDlgCalibratePress::ThreadReadPoints(HWND page, Pass pass)
{
    // An air-source reading under way ends first.
    while (m_airEvent.IsSet())
        if (!platform::Sleep(kAirEventPoll))
            return;
    if (!VrLock::TryLock(kLockWait)) {
        platform::PostMessage(page, MsgJobEnded, 1, 0);
        return;
    }
    PageLock();
    const int listed = static_cast<int>(pass.devices.size());
    for (int i = 0; i < listed; ++i) {
        platform::PostMessage(page, MsgDeviceInPass, static_cast<WPARAM>(i), 0);
        SetProgress((i + 1) * 100 / listed);
        const std::optional<float> mean = ReadPoint(page, pass.devices[static_cast<std::size_t>(i)], pass);
        if (platform::StopRequested())
            return;
        if (mean)
            platform::PostMessage(page, MsgPointStored, static_cast<WPARAM>(i), FloatBits(*mean));
        if (i + 1 < listed && !platform::Sleep(100))
            return;
    }
    platform::PostMessage(page, MsgPointsRead, 0, 0);
    if (!FinishHold())
        return;
    platform::PostMessage(page, MsgJobEnded, 1, 0);
}

std::optional<float> VrDlgCalibratePress::ReadPoint(HWND page, const PassDevice& device, const Pass& pass)
{
    if (kEarlierBuild && pass.tableInvalid) {
        // A fixed text of that build, not one of the language files.
        platform::MessageBox(page, QStringLiteral("wrong std press setting"), QString(), MB_OK);
        return std::nullopt;
    }
    // A device that went off line since the list was built is skipped without a word.
    if (!device.cell || device.cell->m_bOnLine != 1 || device.cell->m_bScan != 1)
        return std::nullopt;
    const BYTE side = pass.side;
    float readings[kReadingsPerPoint] = {};
    for (float& reading : readings) {
        XTimer timer;
        timer.Begin();
        const HartReply reply = device::TransactWithRetry(
            [&] { return HartTransact(kReadCalibrationPressure, static_cast<BYTE>(device.address), &side, 1); },
            {kSendsPerReading, &timer});
        if (platform::StopRequested())
            return std::nullopt;
        if (VrInfo::ProcessRspCode(device.address, reply, nullptr) != VrInfo::kAccepted || reply.dataCount != 4) {
            platform::MessageBox(page, CalText(TxtReadError), QString(), MB_OK | MB_ICONERROR);
            return std::nullopt;
        }
        reading = BigEndianFloat(reply.data.data());
    }
    const float mean = MeanOfReadings(readings);
    if (DiscrepancyTooBig(pass.standard, mean, pass.reference)) {
        const int answer =
            platform::MessageBox(page, CalText(TxtDiscrepancy), QString(), MB_YESNO | MB_ICONQUESTION);
        if (answer == IDNO || platform::StopRequested())
            return std::nullopt;
    }
    return mean;
}
