#pragma once

// Numbered messages of the main program besides those its neighbours define.

#include "platform/WinConst.h"
#include "platform/WinTypes.h"

namespace AppMsg {
// Windows' own numbers for the frame's size and close messages.
inline constexpr UINT Size = 0x0005;
inline constexpr UINT Close = 0x0010;
inline constexpr WPARAM SizeRestored = 0;

// From VrInfo (Device) to the information pane, all sent.
inline constexpr UINT MsgInfoBase = WM_USER + 0;           // 1024
inline constexpr UINT MsgInfoPane = WM_USER + 1;           // 1025: wParam const QString* (or 0)
inline constexpr UINT MsgInfoLight = WM_USER + 2;          // 1026: wParam lamp, lParam > 0 all off
inline constexpr UINT MsgInfoTimer = WM_USER + 3;          // 1027
inline constexpr UINT MsgInitStatusTree = WM_USER + 4;     // 1028: wParam build, lParam type code
inline constexpr UINT MsgHideMoreStatusInfo = WM_USER + 5; // 1029
inline constexpr UINT MsgClearStatusTree = WM_USER + 6;    // 1030
// From VrUpdateInfo (Fieldlink), posted after a command-48 answer.
inline constexpr UINT MsgUpdateInfoBase = WM_USER + 300;   // 1324
inline constexpr UINT MsgUpdateMoreStatus = WM_USER + 305; // 1329

// To the main frame.
inline constexpr UINT MsgReopenPort = WM_USER + 2000;    // 3024
inline constexpr UINT MsgCmdShowClosed = WM_USER + 2001; // 3025
} // namespace AppMsg

// Command ids of the frame's menu, toolbar and accelerators.
namespace AppCmd {
inline constexpr UINT FileNew = 57600;
inline constexpr UINT FileOpenStd = 57601;
inline constexpr UINT FileSave = 57603;
inline constexpr UINT EditCopy = 57634;
inline constexpr UINT EditCut = 57635;
inline constexpr UINT EditPaste = 57637;
inline constexpr UINT EditUndo = 57643;
inline constexpr UINT AppAbout = 57664;
inline constexpr UINT AppExit = 57665;
inline constexpr UINT NextPane = 57680;
inline constexpr UINT PrevPane = 57681;
inline constexpr UINT ViewToolBar = 59392;
inline constexpr UINT ViewStatusBar = 59393;
inline constexpr UINT Reload = 32771;
inline constexpr UINT Stop = 32772;
inline constexpr UINT Searching = 32780;
inline constexpr UINT OnlineOnly = 32783;
inline constexpr UINT MiniWarning = 32786;
inline constexpr UINT StopSearching = 32788;
inline constexpr UINT SendCommand = 32827;
inline constexpr UINT SerialPort = 32828;
inline constexpr UINT AirStable = 32829;
inline constexpr UINT AutoSave = 32830;
inline constexpr UINT FileOpen = 32833;
inline constexpr UINT Language = 32844;
inline constexpr UINT WirelessPage = 32846;
inline constexpr UINT ShowCommand = 32943;
inline constexpr UINT BatchConfig = 32944;
inline constexpr UINT GenerateConfig = 32945;
} // namespace AppCmd
