// The worker side of the linearisation table page: each job holds VrLock from its first request
// to its last; the rows it reads reach the list through the UI thread, and its end reaches the
// page as a posted message with its slot and ticket.

#include "VrPTLinerReviseDlg.h"

#include "LinerIds.h"
#include "LinerTexts.h"

#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "platform/Prompts.h"
#include "platform/UiThread.h"

#include <QTableWidget>

#include <cstring>
#include <tuple>

using namespace liner;

namespace {

// The whole job waits this long for the device lock: a job that takes it once may wait for
// another page's exchange to end.
constexpr int kJobLockWait = 3000;
constexpr int kSends = 3;
constexpr BYTE kReadRange = 15;
constexpr BYTE kReadAccess = 190;
constexpr int kRangeUpperAt = 3; // in the answer to 15, big-endian floats
constexpr int kRangeLowerAt = 7;

// One exchange under the retry rule: up to three sends within the retry window.
HartReply Exchange(BYTE command, int index, const QByteArray& data)
{
    XTimer timer;
    timer.Begin();
    return device::TransactWithRetry(
        [&] {
            return HartTransact(command, static_cast<BYTE>(index), reinterpret_cast<const BYTE*>(data.constData()),
                                static_cast<BYTE>(data.size()));
        },
        {kSends, &timer});
}

// Whether the device took the command; its status goes to the information pane on the way.
bool DeviceAccepted(int index, const HartReply& reply)
{
    return VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted;
}

float BigEndianFloat(const BYTE* p)
{
    const std::uint32_t bits = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    float f;
    static_assert(sizeof f == sizeof bits);
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

void VrPTLinerReviseDlg::RunJob(HWND page, int index, Slot slot, LPARAM ticket,
                                const std::function<void(HWND, int)>& body)
{
    const UINT ended = slot == SlotAccess ? MsgPageWorkDone : MsgEnableReviseButtons;
    if (!VrLock::TryLock(kJobLockWait)) {
        platform::PostMessage(page, ended, static_cast<WPARAM>(slot), ticket);
        return;
    }
    PageLock();
    SetProgress(10);
    body(page, index);
    // A stopped job leaves the rest to its stopper, which frees the lock on its behalf.
    if (platform::StopRequested())
        return;
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    platform::PostMessage(page, ended, static_cast<WPARAM>(slot), ticket);
}

std::pair<float, float> VrPTLinerReviseDlg::ReadRange(int index) const
{
    const HartReply reply = Exchange(kReadRange, index, {});
    if (DeviceAccepted(index, reply) && reply.dataCount >= kRangeLowerAt + 4)
        return {BigEndianFloat(&reply.data[kRangeLowerAt]), BigEndianFloat(&reply.data[kRangeUpperAt])};
    HartDevTable record = HartDevTable::Initial();
    HartGetDevTable(static_cast<BYTE>(index), record.data(), static_cast<int>(kHartDevTableSize));
    return {record.f32(DevTableOffset::PvLowerRange), record.f32(DevTableOffset::PvUpperRange)};
}

void VrPTLinerReviseDlg::ReadAccess(int index)
{
    SetProgress(30);
    for (BYTE item : {1, 2}) {
        const QByteArray request{"\0", 1};
        const HartReply reply = Exchange(kReadAccess, index, request + QByteArray(1, static_cast<char>(item)));
        if (platform::StopRequested())
            return;
        if (reply.Answered() && reply.responseCode == 0 && reply.dataCount >= 3)
            (item == 1 ? m_access1 : m_access2) = reply.data[2];
        SetProgress(60);
    }
}

void VrPTLinerReviseDlg::WriteTable(HWND page, int index, const WriteOrder& order, liner::Protocol protocol)
{
    // The device's access state is asked here: disabled buttons are no access control.
    if (order.checkAccess) {
        ReadAccess(index);
        if (platform::StopRequested())
            return;
        if (AccessLocked(m_access1, m_access2)) {
            platform::MessageBox(page, LinerText(TxtAccessLocked), QString(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    std::vector<std::pair<float, float>> points;
    if (order.mode == kModeCurrents) {
        const auto [lower, upper] = ReadRange(index);
        if (!UsableSpan(lower, upper)) {
            platform::MessageBox(page, LinerText(TxtNoSpan), QString(), MB_OK | MB_ICONERROR);
            return;
        }
        for (const auto& [t, m] : order.rows)
            points.emplace_back(CurrentToValue(t, lower, upper), CurrentToValue(m, lower, upper));
    } else {
        for (const auto& [t, m] : order.rows)
            points.emplace_back(static_cast<float>(t), static_cast<float>(m));
    }
    // Every point's request is built before the count goes out: a point that is no number (a
    // value beyond the float range after the conversion) stops the write before anything is sent.
    std::vector<QByteArray> requests;
    for (const auto& [target, measured] : points) {
        const std::optional<QByteArray> request =
            protocol.WritePoint(order.sensor, static_cast<int>(requests.size()) + 1, target, measured);
        if (!request) {
            platform::MessageBox(page, LinerText(TxtInputError), QString(), MB_OK | MB_ICONERROR);
            return;
        }
        requests.push_back(*request);
    }
    if (platform::StopRequested())
        return;
    SetProgress(30);
    const int total = static_cast<int>(points.size());
    int written = 0;
    if (DeviceAccepted(index, Exchange(protocol.CountCommand(), index, protocol.WriteCount(order.sensor, total)))) {
        for (const QByteArray& request : requests) {
            if (platform::StopRequested())
                return;
            if (!DeviceAccepted(index, Exchange(protocol.PointCommand(), index, request)))
                break; // the rest would leave gaps in the table; the user is told below
            ++written;
            SetProgress(30 + 70 * written / total);
        }
    }
    if (platform::StopRequested())
        return;
    if (written < total) {
        platform::MessageBox(page, LinerText(TxtIncompleteWrite).arg(written).arg(total), QString(),
                             MB_OK | MB_ICONERROR);
        return;
    }
    if (order.readBack)
        platform::PostMessage(page, MsgReadReviseAgain, 0, 0);
}

void VrPTLinerReviseDlg::ReadTable(HWND page, int index, const ReadOrder& order, liner::Protocol protocol)
{
    float lower = 0.0f;
    float upper = 0.0f;
    if (order.asCurrents) {
        std::tie(lower, upper) = ReadRange(index);
        if (!UsableSpan(lower, upper)) {
            platform::MessageBox(page, LinerText(TxtNoSpan), QString(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    SetProgress(30);
    const HartReply countReply = Exchange(protocol.CountCommand(), index, protocol.ReadCount(order.sensor));
    if (!DeviceAccepted(index, countReply))
        return;
    const std::optional<int> count = protocol.CountOf(countReply.data.data(), countReply.dataCount);
    if (!count)
        return;
    const auto onPage = [this](std::function<void()> fn) { return platform::CallOnThread(platform::UiThread(), std::move(fn)); };
    if (!onPage([this, n = *count] { SetDlgItemText(IdCount, QString::number(n)); }))
        return;
    SetProgress(50);
    for (int number = 1; number <= *count; ++number) {
        if (platform::StopRequested())
            return;
        const HartReply reply = Exchange(protocol.PointCommand(), index, protocol.ReadPoint(order.sensor, number));
        if (!DeviceAccepted(index, reply))
            return;
        const std::optional<Point> p = protocol.PointOf(reply.data.data(), reply.dataCount);
        if (!p)
            return;
        const double target = order.asCurrents ? ValueToCurrent(p->target, lower, upper) : p->target;
        const double measured = order.asCurrents ? ValueToCurrent(p->measured, lower, upper) : p->measured;
        const bool shown = onPage([this, n = p->number, target, measured] {
            QTableWidget& list = List();
            const int row = list.rowCount();
            list.insertRow(row);
            list.setItem(row, 0, new QTableWidgetItem(QString::number(n)));
            list.setItem(row, 1, new QTableWidgetItem(Shown(target)));
            list.setItem(row, 2, new QTableWidgetItem(Shown(measured)));
        });
        if (!shown)
            return;
        SetProgress(50 + 50 * number / *count);
    }
}
