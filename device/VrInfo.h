#pragma once

// Turns the outcome of a HART exchange into what the information pane shows: the response text in
// the status bar, sixteen status lamps and the More Status tree. The pane's messages are handled
// on the pane's (UI) thread: ProcessRspCode called on another thread (the scan, a page worker
// holding VrLock) hands them over in one posted call per answer and never waits for that thread;
// on the UI thread itself they run at once.

#include "fieldlink/HartReply.h"
#include "platform/Visibility.h"
#include "platform/WinConst.h"
#include "platform/WinTypes.h"

#include <QString>

#include <atomic>

class VrInfo {
public:
    static constexpr UINT MsgInfoBase = WM_USER;              // 1024, never sent
    static constexpr UINT MsgInfoPane = WM_USER + 1;          // wParam: const QString*, valid during the call
    static constexpr UINT MsgInfoLight = WM_USER + 2;         // wParam lamp 0..15; (0, 1): all lamps off
    static constexpr UINT MsgInfoTimer = WM_USER + 3;         // wParam 1: stop timer, free the lock; 0: start
    static constexpr UINT MsgInitStatusTree = WM_USER + 4;    // (1, type code): build the More Status tree
    static constexpr UINT MsgHideMoreStatusInfo = WM_USER + 5; // (1, 0)
    static constexpr UINT MsgClearStatusTree = WM_USER + 6;   // (1, 0): redraw the tree's bit images

    // Lamps 0 to 7 follow the field device status bits 0x80 to 0x01; 8 to 14 the communication
    // status.
    static constexpr int kCommErrorLamp = 8;

    // Results: the device answered and accepted the command, or not.
    static constexpr BYTE kAccepted = 0xF0;
    static constexpr BYTE kRefused = 0xFF;

    // The pane's window: Device's own (not exported), set through SetInfoHwnd.
    TALVIK_LIBRARY_INTERNAL static std::atomic<HWND> g_hInfoView;
    static std::atomic<int> m_bMoreStatusHappened;
    static const QString xDevice; // the text section "Device"

    static int SetInfoHwnd(HWND pane);
    // Shows the outcome of an exchange with address (the reply its send returned) and stores the
    // answer's status bytes in the system manager's cell. responseCode, when given, receives the
    // response code byte of an answer.
    static BYTE ProcessRspCode(int address, const HartReply& reply, DWORD* responseCode);
    // Lamps and text for the two status bytes (response code or communication status, then the
    // field device status); the text is the response text of the calling thread's last exchange.
    static BYTE ParseAlarmCode(const BYTE status[2], int initTree, WORD typeCode);
    // The same for a device as its last answer left it (the selection of a device in the tree):
    // the status bytes and the response text stored in the system manager's cell of address. UI
    // thread.
    static BYTE ShowDeviceStatus(int address, int initTree, WORD typeCode);
    static void HideMoreStatusInfo(bool hide);
    static void CleanInfoPane();
    static void TimerLockInfo(bool stop);

private:
    // What the status bytes make of an answer: accepted or refused.
    static BYTE alarmResult(const BYTE status[2]);
    static bool moreStatus(const BYTE status[2]);
    // The pane's messages for the status bytes, in their order (pane's thread).
    static void showAlarm(const BYTE status[2], int initTree, WORD typeCode, const QString& responseText);
    static void Send(UINT message, WPARAM wParam, LPARAM lParam);
    static void ShowText(const QString& text);
    static void ShowTextId(int id);
};
