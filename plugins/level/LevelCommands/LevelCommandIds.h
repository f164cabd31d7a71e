/*
 * Gives names to the command bytes that go into Request::command, while the data bytes that go
 * with them are built in LevelRequests.cpp. Reading and writing one kind of value mostly takes two
 * neighbouring numbers, such as 128 and 129 or 142 and 143.
 */
#pragma once

// The command numbers the displacer level transmitter pages (type codes 0x1304 and 0xE0E1) send.

#include "platform/WinTypes.h"

namespace levelcmd {

// Universal and common-practice commands.
inline constexpr BYTE kReadUniqueIdentifier = 0;
inline constexpr BYTE kReadLoopCurrentAndPercent = 2;
inline constexpr BYTE kReadDynamicVariables = 3;
inline constexpr BYTE kReadOutputInformation = 15;
inline constexpr BYTE kWriteRangeValues = 35;
inline constexpr BYTE kWritePvUnits = 44;
inline constexpr BYTE kReadAdditionalStatus = 48;
inline constexpr BYTE kReadVariableAssignments = 50;
inline constexpr BYTE kWriteVariableAssignments = 51;
inline constexpr BYTE kWriteDeviceVariableUnits = 53;

// Device-specific commands.
inline constexpr BYTE kReadParameter = 128;
inline constexpr BYTE kWriteParameter = 129;
inline constexpr BYTE kReadSetting = 130;
inline constexpr BYTE kWriteSetting = 131;
inline constexpr BYTE kReadCode = 132;
inline constexpr BYTE kWriteCode = 133;
inline constexpr BYTE kReadDiagnosticGroup = 134;
inline constexpr BYTE kReadCompensationEntry = 142;
inline constexpr BYTE kWriteCompensationEntry = 143;
inline constexpr BYTE kReadAlarmLimits = 145;
// The alarm limits share one read, 145, but have a write command each; the data bytes do not say
// which limit is meant, so AlarmLimitCommand has to pick the right number.
inline constexpr BYTE kWriteHiLimit = 146;
inline constexpr BYTE kWriteHiHiLimit = 147;
inline constexpr BYTE kWriteLoLimit = 148;
inline constexpr BYTE kWriteLoLoLimit = 149;
// Reads the counters of writes (see WriteCounters.h); it is not a command that both reads and
// writes.
inline constexpr BYTE kReadWriteCounters = 150;
inline constexpr BYTE kMarkDryCouplingPoint = 151;
inline constexpr BYTE kReadFactoryValue = 170;
inline constexpr BYTE kWriteFactoryValue = 171;
inline constexpr BYTE kReadDeviceIdentifier = 172;
inline constexpr BYTE kWriteDeviceIdentifier = 173;

} // namespace levelcmd
