#include "device/VrInfo.h"

#include "base/Language.h"
#include "device/HartLinkApi.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartComm.h"
#include "platform/ResourceStrings.h"
#include "platform/Window.h"

std::atomic<HWND> VrInfo::g_hInfoView{0};
std::atomic<int> VrInfo::m_bMoreStatusHappened{0};
const QString VrInfo::xDevice = QStringLiteral("Device");

namespace {

constexpr int kTextCommFailed = 3000;
constexpr int kTextBusy = 3001;
constexpr int kTextNotImplemented = 3002;
constexpr int kTextNoResponse = 3003;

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

BYTE VrInfo::ProcessRspCode(int address, const HartReply& reply, DWORD* responseCode)
{
    ShowText(QString());
    // Only an answered send has status bytes of its own.
    if (reply.result != kAccepted) {
        ShowTextId(kTextNoResponse);
        return kRefused;
    }
    const BYTE status[2] = {reply.responseCode, reply.deviceStatus};
    if (responseCode)
        *responseCode = status[0];
    const QString text = HartResponseText(reply);
    ShowText(text);

    WORD typeCode = 0;
    const bool stored = VrDevice::WithSystemCell(address, [&](VrCellDevice& cell) {
        cell.m_byRspCode = status[0];
        cell.m_byDevStatus = status[1];
        typeCode = cell.m_wTypeCode;
    });
    // The pane is told outside the manager lock: it runs on the UI thread, which may be waiting
    // for that lock while it destroys a manager.
    if (!stored)
        return kRefused;
    return parseAlarmCode(status, 0, typeCode, text);
}

BYTE VrInfo::ParseAlarmCode(const BYTE status[2], int initTree, WORD typeCode)
{
    return parseAlarmCode(status, initTree, typeCode, HartResponseText(HartLastExchange()));
}

BYTE VrInfo::parseAlarmCode(const BYTE status[2], int initTree, WORD typeCode, const QString& responseText)
{
    Send(MsgInfoLight, 0, 1);
    m_bMoreStatusHappened = 0;
    if (initTree == 1)
        Send(MsgInitStatusTree, 1, typeCode);

    const BYTE first = status[0];
    if (first & kCommErrorBit) {
        Send(MsgInfoLight, kCommErrorLamp, 0);
        for (const auto& entry : kCommLamps) {
            if (first & entry.bit)
                Send(MsgInfoLight, static_cast<WPARAM>(entry.lamp), 0);
        }
        ShowTextId(kTextCommFailed);
        return kRefused;
    }
    if (first == kNotImplemented) {
        ShowTextId(kTextNotImplemented);
        return kRefused;
    }
    if (first == kBusy) {
        ShowTextId(kTextBusy);
        return kRefused;
    }

    const BYTE device = status[1];
    for (int lamp = 0; lamp < 8; ++lamp) {
        const BYTE bit = static_cast<BYTE>(0x80 >> lamp);
        if (bit == kMoreStatus) {
            if (device & bit) {
                Send(MsgInfoLight, static_cast<WPARAM>(lamp), 0);
                m_bMoreStatusHappened = 1;
            } else {
                Send(MsgClearStatusTree, 1, 0);
            }
        } else if (device & bit) {
            Send(MsgInfoLight, static_cast<WPARAM>(lamp), 0);
        }
    }
    ShowText(responseText);
    return first == 0 || first == kWarningCode ? kAccepted : kRefused;
}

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
