#pragma once

// The command numbers the temperature transmitter pages send. Where two families give one number
// two meanings, both names stand here: the pages of each family use their own.

#include "platform/WinTypes.h"

namespace tempcmd {

// Universal and common-practice commands.
inline constexpr BYTE kReadPrimaryVariable = 1;
inline constexpr BYTE kReadLoopCurrentAndPercent = 2;
inline constexpr BYTE kReadDynamicVariables = 3;
inline constexpr BYTE kReadTransducerInformation = 14;
inline constexpr BYTE kReadOutputInformation = 15;
inline constexpr BYTE kWriteDamping = 34;
inline constexpr BYTE kWriteRangeValues = 35;
inline constexpr BYTE kSetUpperRangeValue = 36;
inline constexpr BYTE kSetLowerRangeValue = 37;
inline constexpr BYTE kFixedCurrentMode = 40;
inline constexpr BYTE kSetPvZero = 43;
inline constexpr BYTE kWritePvUnits = 44;
inline constexpr BYTE kTrimLoopCurrentZero = 45;
inline constexpr BYTE kTrimLoopCurrentGain = 46;
inline constexpr BYTE kReadVariableAssignments = 50;
inline constexpr BYTE kWriteVariableAssignments = 51;

// The dual-sensor transmitters (type codes 0xE185, 0xE3E0, 0xE575, 0xEE98) and the ZV718 family.
inline constexpr BYTE kWriteColdJunctionValue = 131;
inline constexpr BYTE kReadSensor = 132;
inline constexpr BYTE kWriteSensorType = 133;
inline constexpr BYTE kWriteColdJunctionMode = 134;
inline constexpr BYTE kWriteR0Factor = 135;
inline constexpr BYTE kStartTwoWireZero = 136;
inline constexpr BYTE kStartCalibrationStep = 137;
inline constexpr BYTE kReadCalibrationResult = 138;
inline constexpr BYTE kReadColdJunctionBounds = 141;
inline constexpr BYTE kReadImplementationTypes = 153;
inline constexpr BYTE kWriteImplementationTypes = 154;
inline constexpr BYTE kReadHotBackup = 185;
inline constexpr BYTE kWriteHotBackup = 186;
inline constexpr BYTE kFactoryOperation = 188;
inline constexpr BYTE kWriteProtect = 189;
inline constexpr BYTE kReadAlarmDirection = 217;
inline constexpr BYTE kWriteAlarmDirection = 218;
inline constexpr BYTE kReadAlarmCurrents = 219;
inline constexpr BYTE kWriteAlarmCurrents = 220;
inline constexpr BYTE kReadRealValues = 223;
inline constexpr BYTE kWriteRealValues = 224;
inline constexpr BYTE kReadDisplayTime = 227;
inline constexpr BYTE kWriteDisplayTime = 228;
inline constexpr BYTE kReadDisplayWindow = 229;
inline constexpr BYTE kWriteDisplayWindow = 230;
inline constexpr BYTE kWriteSensor1LevelPoint = 242;
inline constexpr BYTE kReadSensor1LevelPoints = 243;
inline constexpr BYTE kWriteSensor2LevelPoint = 244;
inline constexpr BYTE kReadSensor2LevelPoints = 245;

// The earliest transmitters (type codes 0xE0D0, 0xE4A7, 0x24A7) where they differ.
inline constexpr BYTE kReadPvType = 130;
inline constexpr BYTE kWritePvType = 131;
inline constexpr BYTE kReadBothSensors = 132;          // no data; both sensor blocks answered
inline constexpr BYTE kWriteSensorSetting = 133;       // four data bytes
inline constexpr BYTE kReadR0Factors = 134;            // no data; both factors answered
inline constexpr BYTE kStartFirstCalibration = 137;    // one data byte
inline constexpr BYTE kReadCalibrationTablePoint = 142;
inline constexpr BYTE kWriteCalibrationTablePoint = 143;
inline constexpr BYTE kCorrectRangeEnd = 182;
inline constexpr BYTE kReadMeasuredValue = 183;

} // namespace tempcmd
