// The calibration page's download: every listed device's calibration tables, entry by entry with
// command 184, then the save as default (188 {40}) for every device that took its tables whole.
// A device that is off line, whose table cannot be built or has no side to send, or that does not
// answer or refuses a packet gets nothing more and is named at the end.

#include "VrDlgCalibratePress.h"

#include "CalibratePressIds.h"
#include "CalibratePressTexts.h"
#include "CalibrationDownload.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "platform/Prompts.h"

#include <QStringList>

using namespace calibratepress;

namespace {

constexpr BYTE kWriteTableEntry = 184;
constexpr int kSendsPerRequest = 3;

QByteArray Bytes(const BYTE* data, std::size_t length)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

} // namespace

void VrDlgCalibratePress::OnBnClickedDownload()
{
    if (m_nDevIndex < 0)
        return;
    const int answer = platform::MessageBox(GetSafeHwnd(), CalText(TxtDownloadQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO || m_jobs.IsRunning(SlotDownload))
        return;
    // The tables are built here, from what the page shows now; the worker only sends them.
    ResolveZeroIndex(m_table, m_nPointCount);
    std::vector<DownloadDevice> devices;
    for (auto& record : m_records) {
        DownloadDevice device{record->address, BuildCalibrationTable(*record, m_standard, m_table), {}};
        if (device.build == TableBuild::Built) {
            if (std::optional<std::vector<CalibrationPacket>> packets = CalibrationPackets(*record, m_table.kind))
                device.packets = std::move(*packets);
            else
                device.build = TableBuild::NoSpan;
        }
        devices.push_back(std::move(device));
    }
    EnableControls(false);
    KillTimer(kAirTimer);
    m_jobs.Start(SlotDownload, [this, devices = std::move(devices)](device::PageConversation& talk) {
        Download(talk, devices);
    });
}

void VrDlgCalibratePress::Download(device::PageConversation& talk, const std::vector<DownloadDevice>& devices)
{
    while (m_airEvent.IsSet())
        if (!talk.Pause(kAirEventPoll))
            return;
    if (!talk.Open(kLockWait)) {
        talk.Post([this] { OnJobEnded(true); });
        return;
    }
    const int listed = static_cast<int>(devices.size());
    const std::optional<std::vector<bool>> failed = DownloadTables(
        talk, listed,
        {[this, &talk](int i) { talk.Post([this, i] { OnDownloadLine(i); }); },
         [&talk, &devices](int i) { return DownloadTable(talk, devices[static_cast<std::size_t>(i)]); },
         [&devices](int i) { return devices[static_cast<std::size_t>(i)].address; }});
    if (!failed)
        return;
    if (!FinishHold(talk))
        return;
    talk.Post([this] { OnJobEnded(true); });

    QStringList names;
    for (int i = 0; i < listed; ++i)
        if ((*failed)[static_cast<std::size_t>(i)])
            names << QString::number(devices[static_cast<std::size_t>(i)].address);
    QString text = CalText(TxtDownloadFinished);
    if (!names.isEmpty())
        text += QLatin1Char('\n')
              + QString::asprintf(CalText(TxtFailedDevices).toUtf8().constData(),
                                  names.join(QStringLiteral(", ")).toUtf8().constData());
    platform::MessageBox(talk.Page(), text, QString(), MB_OK | (names.isEmpty() ? 0 : MB_ICONERROR));
}

bool VrDlgCalibratePress::DownloadTable(device::PageConversation& talk, const DownloadDevice& device)
{
    if (!VrDevice::IsCanScan(device.address))
        return false;
    // A device that would get no packet (a table without a side to send, or none that can be
    // built) has nothing written: its download failed, and its settings are not saved.
    if (device.build != TableBuild::Built || device.packets.empty())
        return false;
    for (const CalibrationPacket& packet : device.packets) {
        const HartReply reply =
            talk.ExchangeWith(device.address, kWriteTableEntry, Bytes(packet.data(), kPacketSize), kSendsPerRequest);
        if (talk.Stopped())
            return false;
        if (talk.Accepted(reply))
            continue;
        if (!reply.Answered()) {
            const int side = packet[0];
            const QString failed = CalText(TxtDownloadFailed);
            const QString text = side == 0 ? QString::asprintf("%s Node:%d Pack:%d", failed.toUtf8().constData(),
                                                               device.address, static_cast<int>(packet[1]))
                                           : failed;
            platform::MessageBox(talk.Page(), text, QString(), MB_OK | MB_ICONERROR);
        }
        return false; // no answer, or the device refused the entry: the rest is not sent
    }
    return true;
}
