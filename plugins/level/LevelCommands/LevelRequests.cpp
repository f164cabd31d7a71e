/*
 * Puts together the data bytes of requests: a selector where the command takes one, then a unit
 * code, then the floats. Functions that carry floats hand on the result of payload::WithFloats,
 * which may be empty, so a caller tests it before sending. Unit codes and entry numbers go in as
 * given; keeping an entry below kCompensationEntries is the caller's part.
 */
#include "LevelRequests.h"

#include "LevelCommandIds.h"

#include "global/PayloadBytes.h"

namespace levelcmd {

namespace {

constexpr BYTE kIdentifierSelector = 0;

// For enums whose underlying type is BYTE, where the cast loses nothing. DiagnosticGroup is 32
// bits wide and must not go through here, as only its lowest byte would be left.
template <class E>
BYTE Byte(E value)
{
    return static_cast<BYTE>(value);
}

} // namespace

std::optional<QByteArray> RangeValuesRequest(BYTE unit, float upper, float lower)
{
    // The upper value goes ahead of the lower one. Both are plain floats, so arguments in the
    // wrong order would compile and send a reversed range.
    return payload::WithFloats(payload::Of({unit}), {upper, lower});
}

QByteArray PvUnitRequest(BYTE unit)
{
    return payload::Of({unit});
}

QByteArray PvAssignmentRequest(DeviceVariable pv)
{
    return payload::Of({Byte(pv)});
}

QByteArray DeviceVariableUnitRequest(DeviceVariable variable, BYTE unit)
{
    return payload::Of({Byte(variable), unit});
}

QByteArray ReadParameterRequest(Parameter parameter)
{
    return payload::Of({Byte(parameter)});
}

std::optional<QByteArray> ParameterRequest(Parameter parameter, BYTE unit, float value)
{
    return payload::WithFloats(payload::Of({Byte(parameter), unit}), {value});
}

QByteArray ReadSettingRequest(Setting setting)
{
    return payload::Of({Byte(setting)});
}

std::optional<QByteArray> SettingRequest(Setting setting, float value)
{
    return payload::WithFloats(payload::Of({Byte(setting)}), {value});
}

QByteArray ReadCodeRequest(Code code)
{
    return payload::Of({Byte(code)});
}

QByteArray CodeRequest(Code code, BYTE value)
{
    return payload::Of({Byte(code), value});
}

QByteArray DiagnosticGroupRequest(DiagnosticGroup group)
{
    QByteArray out;
    // All four bytes of the selector are sent, highest first: Deflection, 0x03100030, goes out as
    // 03 10 00 30.
    payload::AppendDword(out, static_cast<DWORD>(group));
    return out;
}

QByteArray ReadCompensationEntryRequest(CompensationTable table, BYTE entry)
{
    return payload::Of({Byte(table), entry});
}

std::optional<QByteArray> CompensationEntryRequest(CompensationTable table, BYTE entry, float temperature,
                                                   float value)
{
    return payload::WithFloats(payload::Of({Byte(table), entry}), {temperature, value});
}

QByteArray ReadAlarmLimitsRequest(DeviceVariable variable)
{
    return payload::Of({Byte(variable)});
}

BYTE AlarmLimitCommand(AlarmLimit limit)
{
    switch (limit) {
    case AlarmLimit::Hi:
        return kWriteHiLimit;
    case AlarmLimit::HiHi:
        return kWriteHiHiLimit;
    case AlarmLimit::Lo:
        return kWriteLoLimit;
    // Leaves the switch for the return below it, which gives 149 and also ends the function for a
    // value outside the enum.
    case AlarmLimit::LoLo:
        break;
    }
    return kWriteLoLoLimit;
}

std::optional<QByteArray> AlarmLimitRequest(DeviceVariable variable, BYTE unit, float value)
{
    return payload::WithFloats(payload::Of({Byte(variable), unit}), {value});
}

QByteArray ReadFactoryValueRequest(FactoryValue factoryValue)
{
    return payload::Of({Byte(factoryValue)});
}

std::optional<QByteArray> FactoryValueRequest(FactoryValue factoryValue, float value)
{
    return payload::WithFloats(payload::Of({Byte(factoryValue)}), {value});
}

std::optional<QByteArray> DeviceIdentifierRequest(DWORD identifier)
{
    // 0xFFFFFF still passes and 0x1000000 is refused. Without this test the casts below would drop
    // the top byte and another identifier would be sent.
    if (identifier > kHighestDeviceIdentifier)
        return std::nullopt;
    // Each cast keeps the low eight bits of the shifted value: 0x123456 becomes 00 12 34 56.
    return payload::Of({kIdentifierSelector, static_cast<BYTE>(identifier >> 16), static_cast<BYTE>(identifier >> 8),
                        static_cast<BYTE>(identifier)});
}

} // namespace levelcmd
