// The worker side of the linearisation table page: each job is one conversation with the device
// and holds VrLock from its first request to its last; the rows and access bytes it reads reach
// the page from its own replies, as long as the job is current.

#include "VrPTLinerReviseDlg.h"

#include "LinerIds.h"
#include "LinerTexts.h"

#include "device/PageConversation.h"
#include "fieldlink/HartWireData.h"
#include "platform/Prompts.h"

#include <QTableWidget>

#include <tuple>

using namespace liner;

namespace {

// The whole job waits this long for the device lock: a job that takes it once may wait for
// another page's exchange to end.
constexpr int kJobLockWait = 3000;
constexpr BYTE kReadRange = 15;
constexpr BYTE kReadAccess = 190;
constexpr int kRangeUpperAt = 3; // in the answer to 15, big-endian floats
constexpr int kRangeLowerAt = 7;

} // namespace

void VrPTLinerReviseDlg::StartJob(Slot slot, std::function<void(device::PageConversation&)> body)
{
    const bool started = m_jobs.Start(slot, [body = std::move(body)](device::PageConversation& talk) {
        if (!talk.Open(kJobLockWait))
            return;
        talk.Progress(10);
        body(talk);
        if (!talk.Stopped())
            talk.Progress(0);
    });
    if (started)
        EnableButtons(false);
}

std::pair<float, float> VrPTLinerReviseDlg::ReadRange(device::PageConversation& talk)
{
    const HartReply reply = talk.Exchange(kReadRange);
    if (talk.Accepted(reply) && reply.dataCount >= kRangeLowerAt + 4)
        return {WireF32(&reply.data[kRangeLowerAt]), WireF32(&reply.data[kRangeUpperAt])};
    return {reply.record.f32(DevTableOffset::PvLowerRange), reply.record.f32(DevTableOffset::PvUpperRange)};
}

bool VrPTLinerReviseDlg::ReadAccess(device::PageConversation& talk, BYTE& first, BYTE& second)
{
    talk.Progress(30);
    for (BYTE item : {1, 2}) {
        const QByteArray request{"\0", 1};
        const HartReply reply = talk.Exchange(kReadAccess, request + QByteArray(1, static_cast<char>(item)));
        if (talk.Stopped())
            return false;
        if (reply.Answered() && reply.responseCode == 0 && reply.dataCount >= 3) {
            const BYTE value = reply.data[2];
            (item == 1 ? first : second) = value;
            talk.Post([this, item, value] { (item == 1 ? m_access1 : m_access2) = value; });
        }
        talk.Progress(60);
    }
    return true;
}

void VrPTLinerReviseDlg::WriteTable(device::PageConversation& talk, const WriteOrder& order, liner::Protocol protocol)
{
    // The device's access state is asked here: disabled buttons are no access control.
    if (order.checkAccess) {
        auto [first, second] = order.access;
        if (!ReadAccess(talk, first, second))
            return;
        if (AccessLocked(first, second)) {
            platform::MessageBox(talk.Page(), LinerText(TxtAccessLocked), QString(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    std::vector<std::pair<float, float>> points;
    if (order.mode == kModeCurrents) {
        const auto [lower, upper] = ReadRange(talk);
        if (!UsableSpan(lower, upper)) {
            platform::MessageBox(talk.Page(), LinerText(TxtNoSpan), QString(), MB_OK | MB_ICONERROR);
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
            platform::MessageBox(talk.Page(), LinerText(TxtInputError), QString(), MB_OK | MB_ICONERROR);
            return;
        }
        requests.push_back(*request);
    }
    if (talk.Stopped())
        return;
    talk.Progress(30);
    const int total = static_cast<int>(points.size());
    int written = 0;
    if (talk.Accepted(talk.Exchange(protocol.CountCommand(), protocol.WriteCount(order.sensor, total)))) {
        for (const QByteArray& request : requests) {
            if (talk.Stopped())
                return;
            if (!talk.Accepted(talk.Exchange(protocol.PointCommand(), request)))
                break; // the rest would leave gaps in the table; the user is told below
            ++written;
            talk.Progress(30 + 70 * written / total);
        }
    }
    if (talk.Stopped())
        return;
    if (written < total) {
        platform::MessageBox(talk.Page(), LinerText(TxtIncompleteWrite).arg(written).arg(total), QString(),
                             MB_OK | MB_ICONERROR);
        return;
    }
    if (order.readBack)
        talk.Post([this] { OnBtnReadRevise(); });
}

void VrPTLinerReviseDlg::ReadTable(device::PageConversation& talk, const ReadOrder& order, liner::Protocol protocol)
{
    float lower = 0.0f;
    float upper = 0.0f;
    if (order.asCurrents) {
        std::tie(lower, upper) = ReadRange(talk);
        if (!UsableSpan(lower, upper)) {
            platform::MessageBox(talk.Page(), LinerText(TxtNoSpan), QString(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    talk.Progress(30);
    const HartReply countReply = talk.Exchange(protocol.CountCommand(), protocol.ReadCount(order.sensor));
    if (!talk.Accepted(countReply))
        return;
    const std::optional<int> count = protocol.CountOf(countReply.data.data(), countReply.dataCount);
    if (!count)
        return;
    talk.Post([this, n = *count] { SetDlgItemText(IdCount, QString::number(n)); });
    talk.Progress(50);
    for (int number = 1; number <= *count; ++number) {
        if (talk.Stopped())
            return;
        const HartReply reply = talk.Exchange(protocol.PointCommand(), protocol.ReadPoint(order.sensor, number));
        if (!talk.Accepted(reply))
            return;
        const std::optional<Point> p = protocol.PointOf(reply.data.data(), reply.dataCount);
        if (!p)
            return;
        const double target = order.asCurrents ? ValueToCurrent(p->target, lower, upper) : p->target;
        const double measured = order.asCurrents ? ValueToCurrent(p->measured, lower, upper) : p->measured;
        talk.Post([this, n = p->number, target, measured] {
            QTableWidget& list = List();
            const int row = list.rowCount();
            list.insertRow(row);
            list.setItem(row, 0, new QTableWidgetItem(QString::number(n)));
            list.setItem(row, 1, new QTableWidgetItem(Shown(target)));
            list.setItem(row, 2, new QTableWidgetItem(Shown(measured)));
        });
        talk.Progress(50 + 50 * number / *count);
    }
}
