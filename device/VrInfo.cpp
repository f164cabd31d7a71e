/*
 * Turns the two status bytes of a HART reply into texts, lamps and a verdict. ProcessRspCode takes
 * a fresh reply, stores its status in the system manager's cell and draws on the pane's thread;
 * ParseAlarmCode and ShowDeviceStatus draw from given or stored bytes on the calling thread. The
 * three share showAlarm for drawing, alarmResult for the verdict and moreStatus for
 * m_bMoreStatusHappened. Without a pane nothing is sent, but the verdict is still worked out.
 */
#include "device/VrInfo.h"

#include "base/Language.h"
#include "device/HartLinkApi.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartComm.h"
#include "platform/ResourceStrings.h"
#include "platform/UiThread.h"
#include "platform/Window.h"

#include <QThread>

#include <array>
#include <functional>

std::atomic<HWND> VrInfo::g_hInfoView{0};
std::atomic<int> VrInfo::m_bMoreStatusHappened{0};
const QString VrInfo::xDevice = QStringLiteral("Device");

namespace {

constexpr int kTextCommFailed = 3000;
constexpr int kTextBusy = 3001;
constexpr int kTextNotImplemented = 3002;
constexpr int kTextNoResponse = 3003;

// The table name must match xDevice, under which ShowTextId looks these ids up.
const platform::StringTableRegistrar kStrings("Device", {
    {kTextCommFailed, u"Error: Communication failed."},
    {kTextBusy, u"Error: Device is busy."},
    {kTextNotImplemented, u"Error: Command is not implemented."},
    {kTextNoResponse, u"Error: No response."},
});

constexpr BYTE kCommErrorBit = 0x80;
constexpr BYTE kNotImplemented = 0x40;
constexpr BYTE kBusy = 0x20;
constexpr BYTE kMoreStatus = 0x10;
constexpr BYTE kWarningCode = 14;

// Communication status bits and their lamps; 0x04 and 0x01 have none.
constexpr struct {
    BYTE bit;
    int lamp;
} kCommLamps[] = {{0x40, 9}, {0x20, 10}, {0x10, 11}, {0x08, 12}, {0x02, 14}};

} // namespace

void VrInfo::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND pane = g_hInfoView.load();
    if (pane)
        platform::SendMessage(pane, message, wParam, lParam);
}

// The pane receives a pointer to the caller's string, so the message has to be handled before Send
// returns; a posted one could find the string gone.
void VrInfo::ShowText(const QString& text)
{
    Send(MsgInfoPane, reinterpret_cast<WPARAM>(&text), 0);
}

void VrInfo::ShowTextId(int id)
{
    ShowText(GetResString(xDevice, id, QString()));
}

int VrInfo::SetInfoHwnd(HWND pane)
{
    g_hInfoView = pane;
    return 0;
}

namespace {

// Runs the pane's messages of one answer on the pane's thread: at once there, else in one posted
// call that the caller does not wait for.
void OnPaneThread(std::function<void()> show)
{
    if (!VrInfo::g_hInfoView.load())
        return;
    QThread* ui = platform::UiThread();
    if (QThread::currentThread() == ui)
        show();
    else
        platform::PostToThread(ui, std::move(show));
}

} // namespace

// responseCode may be null and is written only for an accepted send. Any other send leaves the
// cell's stored status and the lamps as they were. An answer for an address without a cell shows
// its text, lights no lamps and returns kRefused.
BYTE VrInfo::ProcessRspCode(int address, const HartReply& reply, DWORD* responseCode)
{
    // Only an answered send has status bytes of its own.
    if (reply.result != kAccepted) {
        OnPaneThread([] {
            ShowText(QString());
            ShowTextId(kTextNoResponse);
        });
        return kRefused;
    }
    const std::array<BYTE, 2> status = {reply.responseCode, reply.deviceStatus};
    if (responseCode)
        *responseCode = status[0];
    const QString text = HartResponseText(reply);

    WORD typeCode = 0;
    const bool stored = VrDevice::WithSystemCell(address, [&](VrCellDevice& cell) {
        cell.m_byRspCode = status[0];
        cell.m_byDevStatus = status[1];
        cell.m_dwRspTextId = reply.textId;
        typeCode = cell.m_wTypeCode;
    });
    if (stored)
        m_bMoreStatusHappened = moreStatus(status.data()) ? 1 : 0;
    // Captured by value because the posted call can run after this function has returned and reply
    // is gone.
    OnPaneThread([status, stored, typeCode, text] {
        ShowText(QString());
        ShowText(text);
        if (stored)
            showAlarm(status.data(), 0, typeCode, text);
    });
    return stored ? alarmResult(status.data()) : kRefused;
}

// Must run on the thread that made the exchange: the text comes from HartLastExchange, not from
// status.
BYTE VrInfo::ParseAlarmCode(const BYTE status[2], int initTree, WORD typeCode)
{
    m_bMoreStatusHappened = moreStatus(status) ? 1 : 0;
    showAlarm(status, initTree, typeCode, HartResponseText(HartLastExchange()));
    return alarmResult(status);
}

BYTE VrInfo::ShowDeviceStatus(int address, int initTree, WORD typeCode)
{
    BYTE status[2] = {0, 0};
    HartReply last; // the answer's text as the link gives it, from the text id the cell kept
    VrDevice::WithSystemCell(address, [&](VrCellDevice& cell) {
        status[0] = cell.m_byRspCode;
        status[1] = cell.m_byDevStatus;
        last.textId = cell.m_dwRspTextId;
    });
    // Drawing waits until WithSystemCell has returned, because Send waits for the pane and a
    // callback under the manager lock must not. Without a cell the bytes stay 0, 0, which gives
    // kAccepted.
    m_bMoreStatusHappened = moreStatus(status) ? 1 : 0;
    showAlarm(status, initTree, typeCode, HartResponseText(last));
    return alarmResult(status);
}

BYTE VrInfo::alarmResult(const BYTE status[2])
{
    // A warning still counts as accepted: 0 and 14 give kAccepted, 7 gives kRefused.
    return status[0] == 0 || status[0] == kWarningCode ? kAccepted : kRefused;
}

bool VrInfo::moreStatus(const BYTE status[2])
{
    const BYTE first = status[0];
    // In these cases showAlarm returns before reading the second byte, so its bits do not count
    // here either: 0x00, 0x10 gives true, 0x20, 0x10 gives false.
    if ((first & kCommErrorBit) || first == kNotImplemented || first == kBusy)
        return false;
    return (status[1] & kMoreStatus) != 0;
}

void VrInfo::showAlarm(const BYTE status[2], int initTree, WORD typeCode, const QString& responseText)
{
    Send(MsgInfoLight, 0, 1);
    if (initTree == 1)
        Send(MsgInitStatusTree, 1, typeCode);

    const BYTE first = status[0];
    // Tested before the exact codes because with this bit set the lower bits are flags: 0xC0
    // lights kCommErrorLamp and lamp 9 and is not taken for an unimplemented command.
    if (first & kCommErrorBit) {
        Send(MsgInfoLight, kCommErrorLamp, 0);
        for (const auto& entry : kCommLamps) {
            if (first & entry.bit)
                Send(MsgInfoLight, static_cast<WPARAM>(entry.lamp), 0);
        }
        ShowTextId(kTextCommFailed);
        return;
    }
    if (first == kNotImplemented) {
        ShowTextId(kTextNotImplemented);
        return;
    }
    if (first == kBusy) {
        ShowTextId(kTextBusy);
        return;
    }

    const BYTE device = status[1];
    for (int lamp = 0; lamp < 8; ++lamp) {
        // Lamp 0 is the top bit and lamp 7 the lowest, so 0x81 lights lamps 0 and 7. Lamp 3 is
        // kMoreStatus; when that bit is clear, the status tree is cleared.
        const BYTE bit = static_cast<BYTE>(0x80 >> lamp);
        if (bit == kMoreStatus) {
            if (device & bit)
                Send(MsgInfoLight, static_cast<WPARAM>(lamp), 0);
            else
                Send(MsgClearStatusTree, 1, 0);
        } else if (device & bit) {
            Send(MsgInfoLight, static_cast<WPARAM>(lamp), 0);
        }
    }
    ShowText(responseText);
}

// Passing false sends nothing, so it does not bring the information back.
void VrInfo::HideMoreStatusInfo(bool hide)
{
    if (hide)
        Send(MsgHideMoreStatusInfo, 1, 0);
}

void VrInfo::CleanInfoPane()
{
    Send(MsgInfoLight, 0, 1);
}

void VrInfo::TimerLockInfo(bool stop)
{
    Send(MsgInfoTimer, stop ? 1 : 0, 0);
}
