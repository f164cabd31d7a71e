#pragma once

// Tells the main program's information pane that new additional device status was stored.

#include "platform/WinTypes.h"

#include <atomic>

class VrUpdateInfo {
public:
    // The information pane; 0 until the main program names it. Read on the reader thread.
    static std::atomic<HWND> g_hUpdateInfoView;
    static constexpr int MsgUpdateInfoBase = 1324;
    static constexpr int MsgUpdateMoreStatus = 1329;

    VrUpdateInfo() = default;
    VrUpdateInfo(const VrUpdateInfo&) = default;
    VrUpdateInfo& operator=(const VrUpdateInfo&) { return *this; }
    VrUpdateInfo& operator=(VrUpdateInfo&&) { return *this; }

    static int SetInfoHwnd(HWND hwnd);
    // Posts MsgUpdateMoreStatus (wParam 1, lParam 0) to the information pane, through the
    // program's window post (HartLinkHost.h).
    static void UpdateMoreStatus();
};
