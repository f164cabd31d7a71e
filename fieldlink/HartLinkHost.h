#pragma once

// What the link asks of the program it runs in. The link library stands on Qt Core alone: texts
// of the language files, the list of ports and everything the user is shown come through these
// hooks, which the main program installs. Each hook is called on a link thread (the reader, or a
// sender that holds the exchange lock), so none may wait for the user-interface thread: a hook
// looks something up, or posts and returns.

#include "platform/WinTypes.h"

#include <QString>

// "USB Serial Port Removed! Please re-plug the device." in the link's English string table.
inline constexpr int kUsbPortRemovedTextId = 22201;

// A text of the language service: section, id, and the text to use when the language has none.
using HartTextLookup = QString (*)(const QString& section, int id, const QString& defaultText);
// Whether the port at a device path is a USB adapter.
using HartUsbPortQuery = bool (*)(const QString& devicePath);
// A USB adapter stopped taking writes (it was probably unplugged); the port was closed. The
// program tells the user with text kUsbPortRemovedTextId of section "Language".
using HartUsbPortRemovedNotice = void (*)();
// Posts a message to a window.
using HartWindowPost = void (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Each replaces the hook; nullptr goes back to the default named.
void SetHartTextLookup(HartTextLookup lookup);                       // the English string tables
void SetHartUsbPortQuery(HartUsbPortQuery query);                    // no port is a USB port
void SetHartUsbPortRemovedNotice(HartUsbPortRemovedNotice notice);   // nobody is told
void SetHartWindowPost(HartWindowPost post);                         // nothing is posted

// The link's side of the hooks.
QString HartText(const QString& section, int id, const QString& defaultText);
bool HartIsUsbPort(const QString& devicePath);
void HartNotifyUsbPortRemoved();
void HartPostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
