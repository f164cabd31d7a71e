#pragma once

// Text ids of the command and settings dialogs, all looked up in the language section "PTCmd"
// with the library's English string table behind it.

#include <QString>

namespace ToolsetText {
inline constexpr int AirStableTitle = 13003;
inline constexpr int Ok = 13004;
inline constexpr int Cancel = 13005;
inline constexpr int DataFormatWrong = 13006;
inline constexpr int SendCommandTitle = 13007;
inline constexpr int Polling = 13008;
inline constexpr int Command = 13009;
inline constexpr int DataToSend = 13010;
inline constexpr int Send = 13011;
inline constexpr int Clean = 13012;
inline constexpr int RespondCode = 13013;
inline constexpr int ReceivedData = 13014;
inline constexpr int CommandEmpty = 13015;
inline constexpr int PollingEmpty = 13016;
inline constexpr int CommandTooLarge = 13017;
inline constexpr int PollingOutOfRange = 13018;
inline constexpr int AutoSaveTitle = 13020;
inline constexpr int DeviceScanLog = 13021;
inline constexpr int PvScanLog = 13022;
inline constexpr int PressureCalFile = 13023;
inline constexpr int TemperatureCalFile = 13024;
inline constexpr int SerialPortTitle = 13025;
inline constexpr int CommandNotNumber = 13027;
// Data texts that the link could not send as typed.
inline constexpr int DataNotHex = 13028;
inline constexpr int DataTooLong = 13029;
} // namespace ToolsetText

// The text of id in section "PTCmd".
QString ToolsetString(int id);
