// The jobs of the temperature calibration page: the unit check, the read pass and Read Device
// (the download has a file of its own). Each is one conversation with the loop, which it talks to
// only while it holds VrLock, and hands what it found to the page through that conversation; it
// never touches a control or a record.

#include "VrDlgCalibrateT.h"

#include "CalibrateTIds.h"
#include "CalibrateTTexts.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Prompts.h"

using namespace calibratet;

namespace {

constexpr BYTE kReadMeasuredValue = 183;
constexpr BYTE kReadTablePoint = 142;
constexpr BYTE kDegreesCelsius = 32;

void ReadError(device::PageConversation& talk)
{
    platform::MessageBox(talk.Page(), TtccText(TxtReadError), QString(), MB_OK | MB_ICONERROR);
}

} // namespace

void VrDlgCalibrateT::CheckUnit(device::PageConversation& talk)
{
    if (!talk.Open(kLockWait)) {
        talk.Post([this] { EnableControls(true); });
        return;
    }
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(50);
    // Asked again until the retry window is over, however many sends that takes.
    const HartReply reply = talk.Exchange(tempcmd::kReadTransducerInformation, {}, device::kUntilWindowEnds);
    if (talk.Stopped())
        return;
    if (reply.Answered() && talk.Accepted(reply)) {
        if (reply.record.u8(DevTableOffset::TransducerUnit) == kDegreesCelsius)
            talk.Post([this] { OnUnitChecked(); });
        else
            platform::MessageBox(talk.Page(), TtccText(TxtUnitNotCelsius), QString(), MB_OK);
    }
    talk.Done(100);
}

void VrDlgCalibrateT::OnBnClickedRead()
{
    if (m_nDevIndex < 0 || m_jobs.IsRunning(SlotRead))
        return;
    if (m_nReadClicks == 0)
        AskAutoSave();
    ++m_nReadClicks;
    EnableControls(false);
    std::vector<PassDevice> devices;
    for (int i = 0; i < ListedDevices(); ++i)
        devices.push_back({i, m_records[static_cast<std::size_t>(i)]->address});
    m_passPoint = m_nCurPoint;
    m_jobs.Start(SlotRead, [this, devices](device::PageConversation& talk) { ReadPoints(talk, devices); });
}

void VrDlgCalibrateT::ReadPoints(device::PageConversation& talk, const std::vector<PassDevice>& devices)
{
    if (!talk.Pause(100) || !talk.Open(kLockWait))
        return;
    const int listed = static_cast<int>(devices.size());
    for (int i = 0; i < listed; ++i) {
        talk.Post([this, i] { OnListLine(i); });
        talk.Progress((i + 1) * 100 / listed);
        const std::optional<float> mean = ReadPoint(talk, devices[static_cast<std::size_t>(i)].address);
        if (talk.Stopped())
            return;
        if (mean)
            talk.Post([this, i, m = *mean] { OnPointStored(i, m); });
        if (i + 1 < listed && !talk.Pause(100))
            return;
    }
    talk.Post([this] { OnPointsRead(); });
    talk.Done(100);
}

std::optional<float> VrDlgCalibrateT::ReadPoint(device::PageConversation& talk, int address)
{
    // A device that is not scanned or went off line is skipped without a word.
    if (!VrDevice::IsCanScan(address))
        return std::nullopt;
    float samples[calibratepress::kReadingsPerPoint] = {};
    for (float& sample : samples) {
        const HartReply reply = talk.ExchangeWith(address, kReadMeasuredValue, {}, kSendsPerRequest);
        if (talk.Stopped())
            return std::nullopt;
        const std::optional<float> value = Sample(reply.data.data(), reply.dataCount);
        if (talk.Report(reply) != VrInfo::kAccepted || !value) {
            ReadError(talk);
            return std::nullopt;
        }
        sample = *value;
    }
    return MeanOfSamples(samples);
}

void VrDlgCalibrateT::OnBnClickedReadDevice()
{
    if (m_nDevIndex < 0 || m_jobs.IsRunning(SlotReadDevice))
        return;
    const int address = VrDevice::GetCurrentDeviceIndex();
    int record = -1;
    for (int i = 0; i < ListedDevices() && record < 0; ++i)
        if (m_records[static_cast<std::size_t>(i)]->address == address)
            record = i;
    if (record < 0) {
        platform::MessageBox(GetSafeHwnd(), TtccText(TxtNotListed), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    EnableControls(false);
    const PassDevice device{record, address};
    m_jobs.Start(SlotReadDevice, [this, device](device::PageConversation& talk) { ReadDeviceTable(talk, device); });
}

void VrDlgCalibrateT::ReadDeviceTable(device::PageConversation& talk, PassDevice device)
{
    if (!talk.Pause(100) || !talk.Open(kLockWait))
        return;
    if (VrDevice::IsCanScan(device.address)) {
        talk.Progress(10);
        int count = calibratepress::kMaxPoints;
        for (int k = 0; k < count; ++k) {
            const HartReply reply =
                talk.ExchangeWith(device.address, kReadTablePoint, QByteArray(1, static_cast<char>(k)), kSendsPerRequest);
            if (talk.Stopped())
                return;
            // A point count outside 2 to 10 is no table the page can hold: nothing of it is taken.
            const std::optional<StoredPoint> stored = ReadStoredPoint(reply.data.data(), reply.dataCount);
            if (talk.Report(reply) != VrInfo::kAccepted || !stored) {
                ReadError(talk);
                talk.Done(100);
                return;
            }
            count = stored->pointCount;
            talk.Post([this, i = device.record, k, point = *stored] { OnStoredPointRead(i, k, point); });
            if (k > 0)
                talk.Progress(100 * (k + 1) / count);
        }
        talk.Progress(100);
        if (!talk.Pause(100))
            return;
        talk.Post([this, i = device.record, count] { OnDeviceTableRead(i, count); });
    }
    talk.Done(100);
}
