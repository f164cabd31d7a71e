// The calibration page's download: every listed device's calibration tables, entry by entry with
// command 184, then the save as default (188 {40}) for every device that took its tables whole.
// A device that is off line, whose table cannot be built or has no side to send, or that does not
// answer or refuses a packet gets nothing more and is named at the end.

#include "VrDlgCalibratePress.h"

#include "CalibratePressIds.h"
#include "CalibratePressTexts.h"

#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "platform/Prompts.h"

#include <QStringList>

using namespace calibratepress;

namespace {


constexpr BYTE kWriteTableEntry = 184;
constexpr BYTE kSaveCommand = 188;
constexpr BYTE kSaveAsDefault = 40;
constexpr int kSendsPerRequest = 3;
constexpr int kSaveAttempts = 3;

HartReply SendWithRetry(BYTE command, int address, const BYTE* data, BYTE length)
{
    XTimer timer;
    timer.Begin();
    return device::TransactWithRetry(
        [&] { return HartTransact(command, static_cast<BYTE>(address), data, length); },
        {kSendsPerRequest, &timer});
}

} // namespace

void VrDlgCalibratePress::OnBnClickedDownload()
{
    if (m_nDevIndex < 0)
        return;
    const int answer = platform::MessageBox(GetSafeHwnd(), CalText(TxtDownloadQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO || m_thdDownload.IsRunning())
        return;
    // The tables are built here, from what the page shows now; the worker only sends them.
    ResolveZeroIndex(m_table, m_nPointCount);
    std::vector<DownloadDevice> devices;
    for (auto& record : m_records) {
        DownloadDevice device{record->address, record->cell, BuildCalibrationTable(*record, m_standard, m_table), {}};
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
    const HWND page = GetSafeHwnd();
    m_thdDownload.Start([this, page, devices = std::move(devices)]() mutable { ThreadDownload(page, std::move(devices)); });
}

void VrDlgCalibratePress::ThreadDownload(HWND page, std::vector<DownloadDevice> devices)
{
    while (m_airEvent.IsSet())
        if (!platform::Sleep(kAirEventPoll))
            return;
    if (!VrLock::TryLock(kLockWait)) {
        platform::PostMessage(page, MsgJobEnded, 1, 0);
        return;
    }
    PageLock();
    const int listed = static_cast<int>(devices.size());
    SetProgress(100 / (listed + 1));
    std::vector<bool> failed(devices.size(), false);
    for (int i = 0; i < listed; ++i) {
        platform::PostMessage(page, MsgDownloadLine, static_cast<WPARAM>(i), 0);
        failed[static_cast<std::size_t>(i)] = !DownloadTable(page, devices[static_cast<std::size_t>(i)]);
        if (platform::StopRequested())
            return;
        SetProgress(70 * (i + 1) / listed);
    }
    if (!platform::Sleep(listed < 2 ? 200 : 5))
        return;
    for (int i = 0; i < listed; ++i) {
        platform::PostMessage(page, MsgDownloadLine, static_cast<WPARAM>(i), 0);
        const auto at = static_cast<std::size_t>(i);
        // A half-written or refused table is never made the device's default.
        if (!failed[at])
            failed[at] = !SaveAsDefault(devices[at].address);
        if (platform::StopRequested())
            return;
        SetProgress(100 * (i + 1) / listed);
    }
    if (!FinishHold())
        return;
    platform::PostMessage(page, MsgJobEnded, 1, 0);

    QStringList names;
    for (int i = 0; i < listed; ++i)
        if (failed[static_cast<std::size_t>(i)])
            names << QString::number(devices[static_cast<std::size_t>(i)].address);
    QString text = CalText(TxtDownloadFinished);
    if (!names.isEmpty())
        text += QLatin1Char('\n')
              + QString::asprintf(CalText(TxtFailedDevices).toUtf8().constData(),
                                  names.join(QStringLiteral(", ")).toUtf8().constData());
    platform::MessageBox(page, text, QString(), MB_OK | (names.isEmpty() ? 0 : MB_ICONERROR));
}

bool VrDlgCalibratePress::DownloadTable(HWND page, const DownloadDevice& device)
{
    if (!device.cell || device.cell->m_bOnLine != 1 || device.cell->m_bScan != 1)
        return false;
    // A device that would get no packet (a table without a side to send, or none that can be
    // built) has nothing written: its download failed, and its settings are not saved.
    if (device.build != TableBuild::Built || device.packets.empty())
        return false;
    for (const CalibrationPacket& packet : device.packets) {
        const HartReply reply = SendWithRetry(kWriteTableEntry, device.address, packet.data(), kPacketSize);
        if (platform::StopRequested())
            return false;
        const BYTE result = VrInfo::ProcessRspCode(device.address, reply, nullptr);
        if (result == VrInfo::kAccepted)
            continue;
        if (!reply.Answered()) {
            const int side = packet[0];
            const QString failed = CalText(TxtDownloadFailed);
            const QString text = side == 0 ? QString::asprintf("%s Node:%d Pack:%d", failed.toUtf8().constData(),
                                                               device.address, static_cast<int>(packet[1]))
                                           : failed;
            platform::MessageBox(page, text, QString(), MB_OK | MB_ICONERROR);
        }
        return false; // no answer, or the device refused the entry: the rest is not sent
    }
    return true;
}

bool VrDlgCalibratePress::SaveAsDefault(int address)
{
    const BYTE request[] = {kSaveAsDefault};
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const HartReply reply = SendWithRetry(kSaveCommand, address, request, sizeof request);
        if (platform::StopRequested())
            return false;
        if (VrInfo::ProcessRspCode(address, reply, nullptr) == VrInfo::kAccepted)
            return true;
    }
    return false;
}
