// The temperature calibration page's download: every listed device's points with command 143,
// then the save as factory setting (188 {40}) for every device that took every point. A device
// that is off line, does not answer or refuses a point gets no save and is named at the end.

#include "VrDlgCalibrateT.h"

#include "CalibrateTIds.h"
#include "CalibrateTTexts.h"
#include "CalibrationDownload.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "platform/Prompts.h"

#include <QStringList>

using namespace calibratet;

namespace {

constexpr BYTE kWriteTablePoint = 143;

} // namespace

void VrDlgCalibrateT::OnBnClickedDownload()
{
    if (m_nDevIndex < 0)
        return;
    const int answer = platform::MessageBox(GetSafeHwnd(), TtccText(TxtDownloadQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO || m_jobs.IsRunning(SlotDownload))
        return;
    if (m_fromFile && !ConfirmFileDownload())
        return;
    // The requests are built here, from what the page holds now; the worker only sends them.
    const int rows = PointsOfSelection(PointSelection());
    std::vector<DownloadDevice> devices;
    for (const auto& record : m_records) {
        DownloadDevice device{record->address, {}};
        for (int k = 0; k < rows; ++k)
            device.requests.push_back(PointRequest(rows, k, m_standard[k], record->measured[k]));
        devices.push_back(std::move(device));
    }
    EnableControls(false);
    m_jobs.Start(SlotDownload, [this, devices = std::move(devices)](device::PageConversation& talk) {
        Download(talk, devices);
    });
}

bool VrDlgCalibrateT::ConfirmFileDownload()
{
    QStringList lines;
    for (const auto& record : m_records)
        lines << TtccText(TxtFileDownloadLine).arg(record->address).arg(DeviceIdText(record->deviceId));
    const int answer = platform::MessageBox(GetSafeHwnd(), TtccText(TxtFileDownloadQuestion).arg(lines.join('\n')),
                                            QString(), MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES;
}

void VrDlgCalibrateT::Download(device::PageConversation& talk, const std::vector<DownloadDevice>& devices)
{
    if (!talk.Pause(100) || !talk.Open(kLockWait))
        return;
    const int listed = static_cast<int>(devices.size());
    const std::optional<std::vector<bool>> failed = calibratepress::DownloadTables(
        talk, listed,
        {[this, &talk](int i) { talk.Post([this, i] { OnListLine(i); }); },
         [&talk, &devices](int i) { return DownloadPoints(talk, devices[static_cast<std::size_t>(i)]); },
         [&devices](int i) { return devices[static_cast<std::size_t>(i)].address; }});
    if (!failed)
        return;
    if (!talk.Done(100))
        return;
    talk.Close();

    QStringList names;
    for (int i = 0; i < listed; ++i)
        if ((*failed)[static_cast<std::size_t>(i)])
            names << QString::number(devices[static_cast<std::size_t>(i)].address);
    QString text = TtccText(TxtDownloadFinished);
    if (!names.isEmpty())
        text += QLatin1Char('\n') + TtccText(TxtFailedDevices).arg(names.join(QStringLiteral(", ")));
    platform::MessageBox(talk.Page(), text, QString(), MB_OK | (names.isEmpty() ? 0 : MB_ICONERROR));
}

bool VrDlgCalibrateT::DownloadPoints(device::PageConversation& talk, const DownloadDevice& device)
{
    if (!VrDevice::IsCanScan(device.address))
        return false;
    bool whole = true;
    for (std::size_t k = 0; k < device.requests.size(); ++k) {
        const HartReply reply = talk.ExchangeWith(device.address, kWriteTablePoint, device.requests[k], kSendsPerRequest);
        if (talk.Stopped())
            return false;
        if (talk.Accepted(reply))
            continue;
        whole = false;
        if (!reply.Answered()) {
            // The rest of an unanswered device's points is not sent.
            const QString text = QStringLiteral("%1 Node:%2 Pack:%3")
                                     .arg(TtccText(TxtDownloadFailed))
                                     .arg(device.address)
                                     .arg(static_cast<int>(k));
            platform::MessageBox(talk.Page(), text, QString(), MB_OK | MB_ICONERROR);
            return false;
        }
        // A refused point does not stop the others.
    }
    return whole;
}
