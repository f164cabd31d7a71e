#pragma once

// The program's texts: section "main" of the language file, with the program's English string
// table behind it.

#include <QString>

namespace AppText {
inline constexpr int OleInitFailed = 100;
inline constexpr int ProgressPane = 101; // 56 blanks: the width of the progress pane
inline constexpr int Title = 102;
inline constexpr int MenuFile = 124;
inline constexpr int MenuView = 125;
inline constexpr int MenuDevice = 126;
inline constexpr int MenuWindow = 127;
inline constexpr int MenuSetting = 129;
inline constexpr int MenuHelp = 130;
inline constexpr int FileOpen = 131;
inline constexpr int FileExit = 132;
inline constexpr int ViewReload = 133;
inline constexpr int ViewStop = 134;
inline constexpr int ViewMiniWarning = 135;
inline constexpr int ViewSendCommand = 136;
inline constexpr int DeviceSearching = 137;
inline constexpr int DeviceStopSearching = 138;
inline constexpr int DeviceOnlineOnly = 139;
inline constexpr int WindowToolBar = 140;
inline constexpr int WindowStatusBar = 141;
inline constexpr int SettingLanguage = 142;
inline constexpr int SettingSerialPort = 143;
inline constexpr int SettingAirStable = 144;
inline constexpr int SettingAutoSave = 145;
inline constexpr int HelpAbout = 146;
inline constexpr int AboutTitle = 147;
inline constexpr int Ok = 148;
inline constexpr int Cancel = 149;
inline constexpr int LanguageTitle = 150;
inline constexpr int LanguageLabel = 151;
inline constexpr int LampLabelFirst = 152; // 152..167, lamps 0..15
inline constexpr int MoreStatus = 228;
inline constexpr int ViewShowCommand = 231;
inline constexpr int VestraNotSupported = 236;
inline constexpr int DeviceBatchConfig = 243;
inline constexpr int DeviceGenerateConfig = 244;
// Our own: the language dialog's report of a language file that did not load.
inline constexpr int LanguageNotLoaded = 245;
// Our own: the menu item of the wireless network page (command 32846), and the Open command's
// report of a stand-alone page whose module is not in the program folder ("%s": its file name).
inline constexpr int FileWireless = 246;
inline constexpr int PageNotBuilt = 247;
} // namespace AppText

// The text of id in section "main" (language file, then string tables, then empty).
QString MainText(int id);

// Makes sure the program's string table is in the resource chain (the static registration of a
// static library's object file only happens when the file is linked in).
void RegisterAppStrings();
