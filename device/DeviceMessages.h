#pragma once

// Messages between the device manager and the window that owns it (the device tree or a dialog
// with a manager of its own). Cell pointers travel in wParam.

#include "platform/WinConst.h"
#include "platform/WinTypes.h"

// Scan thread to the owner, sent: the pass is over and the owner may rebuild its view.
inline constexpr UINT MsgScanFinished = WM_USER + 201; // 1225
// Cell to its owner, posted after the scan of its address, online or not (wParam: the cell).
inline constexpr UINT MsgCellResult = WM_USER + 202; // 1226
// Cell to its owner, posted when the scan of its address starts (wParam: the cell).
inline constexpr UINT MsgCellScanning = WM_USER + 203; // 1227
// VrCellDevice::UpdateNode to the owner, posted (wParam: polling address, lParam > 0: default pages).
inline constexpr UINT MsgUpdateNode = WM_USER + 204; // 1228
// Pages and the main frame to the device tree: a device changed its address or went away
// (lParam: polling address).
inline constexpr UINT MsgDeviceOffline = WM_USER + 205; // 1229

static_assert(MsgScanFinished == 1225 && MsgDeviceOffline == 1229);
