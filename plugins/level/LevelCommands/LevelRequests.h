#pragma once

// The requests of the displacer level transmitter pages: one function per request, each
// returning the request's data bytes. A request that carries a float is not built (nullopt) when
// a float is no number or infinite. Multi-byte numbers go most significant byte first.

#include "platform/WinTypes.h"

#include <QByteArray>

#include <optional>

namespace levelcmd {

// Parameters of commands 128 and 129.
enum class Parameter : BYTE {
    DisplacerWeight = 0,
    DisplacerVolume = 1,
    DisplacerLength = 2,
    RodLength = 3,
    LevelOffset = 4,
    ProcessTemperature = 5,
    ProcessTemperatureOffset = 6,
    ElectronicsTemperatureOffset = 7,
    TorqueRate = 8,
};

// The settings of commands 130 and 131 that the pages use.
enum class Setting : BYTE {
    ReferenceCouplingPoint = 0,
    TrendInterval = 1,
    FreeTimeRemaining = 2,
    SensorDrive = 5,
    InputFilter = 9,
    TorqueTubeVoltage = 10,
    PvAlarmDeadband = 11,
    TemperatureAlarmDeadband = 12,
    RotationAngle = 19,
};

// The codes of commands 132 and 133 that the pages use.
enum class Code : BYTE {
    TorqueTubeMaterial = 0,
    WeightUnit = 1,
    VolumeUnit = 2,
    LengthUnit = 3,
    Mounting = 4,
    PvAlarmEnable = 8,
    TemperatureAlarmEnable = 9,
    TrendVariable = 10,
    RtdInstalled = 11,
    TorqueRateUnit = 12,
};

// The diagnostic groups of command 134, by their 32-bit selectors.
enum class DiagnosticGroup : DWORD {
    Deflection = 0x03100030,
    Buoyancy = 0x03100040,
    FluidGravities = 0x03100050,
    Magnetic = 0x03080060,
};

// The compensation tables of commands 142 and 143 (ten entries each).
enum class CompensationTable : BYTE { UpperFluidGravity = 0, LowerFluidGravity = 1, TorqueTube = 2 };

enum class DeviceVariable : BYTE {
    Level = 0,
    Interface = 1,
    Density = 2,
    ProcessTemperature = 3,
    ElectronicsTemperature = 4,
};

// The alarm limit written by commands 146 (Hi), 147 (Hi-Hi), 148 (Lo) and 149 (Lo-Lo).
enum class AlarmLimit { Hi, HiHi, Lo, LoLo };

// The factory values of commands 170 and 171.
enum class FactoryValue : BYTE {
    AngleImbalance = 0,
    AngleStandard = 1,
    SensorTemperatureCoefficient = 2,
    VoltageImbalance = 3,
};

inline constexpr BYTE kCompensationEntries = 10;
inline constexpr DWORD kHighestDeviceIdentifier = 0xFFFFFF;

// 35: range unit code, upper and lower range value.
std::optional<QByteArray> RangeValuesRequest(BYTE unit, float upper, float lower);
// 44: PV unit code.
QByteArray PvUnitRequest(BYTE unit);
// 51: the device variable of the PV only.
QByteArray PvAssignmentRequest(DeviceVariable pv);
// 53: device variable, unit code.
QByteArray DeviceVariableUnitRequest(DeviceVariable variable, BYTE unit);

// 128: parameter.
QByteArray ReadParameterRequest(Parameter parameter);
// 129: parameter, unit code, value.
std::optional<QByteArray> ParameterRequest(Parameter parameter, BYTE unit, float value);
// 130: setting.
QByteArray ReadSettingRequest(Setting setting);
// 131: setting, value.
std::optional<QByteArray> SettingRequest(Setting setting, float value);
// 132: code.
QByteArray ReadCodeRequest(Code code);
// 133: code, value.
QByteArray CodeRequest(Code code, BYTE value);
// 134: the group's selector.
QByteArray DiagnosticGroupRequest(DiagnosticGroup group);
// 142: table, entry (0 to 9).
QByteArray ReadCompensationEntryRequest(CompensationTable table, BYTE entry);
// 143: table, entry (0 to 9), temperature, value.
std::optional<QByteArray> CompensationEntryRequest(CompensationTable table, BYTE entry, float temperature,
                                                   float value);
// 145: device variable.
QByteArray ReadAlarmLimitsRequest(DeviceVariable variable);
// The command that writes the limit, 146 to 149.
BYTE AlarmLimitCommand(AlarmLimit limit);
// 146 to 149: device variable, unit code, the limit.
std::optional<QByteArray> AlarmLimitRequest(DeviceVariable variable, BYTE unit, float value);
// 170: factory value.
QByteArray ReadFactoryValueRequest(FactoryValue factoryValue);
// 171: factory value, value.
std::optional<QByteArray> FactoryValueRequest(FactoryValue factoryValue, float value);
// 173: 0, then the 24-bit identifier; nothing is built for an identifier above 24 bits.
std::optional<QByteArray> DeviceIdentifierRequest(DWORD identifier);

} // namespace levelcmd
