/*
 * Packs settings into request data: codes and switches as single bytes, measured quantities as
 * floats, and the display time as a 32-bit whole number. Ranges are not checked here, so limits
 * such as 4 to 60 seconds must be ensured before the call. Several requests have identical
 * layouts, and only the command number sent with them gives the bytes their meaning.
 */
#include "SettingRequests.h"

#include "global/PayloadBytes.h"

namespace tempcmd {

namespace {

constexpr BYTE kProtectSelector = 0;

QByteArray Signed32(std::int32_t value)
{
    QByteArray out;
    // The cast keeps the bit pattern, so a negative number goes out in two's complement: -1
    // becomes 0xFFFFFFFF.
    payload::AppendDword(out, static_cast<DWORD>(value));
    return out;
}

} // namespace

std::optional<QByteArray> DampingRequest(float seconds)
{
    return payload::WithFloats({}, {seconds});
}

std::optional<QByteArray> RangeValuesRequest(BYTE unit, float upper, float lower)
{
    // Upper goes before lower here, the reverse of AlarmCurrentsRequest, which puts the low value
    // first.
    return payload::WithFloats(payload::Of({unit}), {upper, lower});
}

std::optional<QByteArray> FixedCurrentRequest(float milliamps)
{
    return payload::WithFloats({}, {milliamps});
}

QByteArray PvUnitRequest(BYTE unit)
{
    return payload::Of({unit});
}

std::optional<QByteArray> LoopCurrentZeroTrimRequest(float milliamps)
{
    return payload::WithFloats({}, {milliamps});
}

std::optional<QByteArray> LoopCurrentGainTrimRequest(float milliamps)
{
    return payload::WithFloats({}, {milliamps});
}

QByteArray VariableAssignmentsRequest(BYTE pv, BYTE sv, BYTE tv, BYTE qv)
{
    return payload::Of({pv, sv, tv, qv});
}

QByteArray ImplementationTypesRequest(BYTE alarmType, BYTE writeProtectType)
{
    return payload::Of({alarmType, writeProtectType});
}

QByteArray HotBackupRequest(bool on)
{
    return payload::Of({static_cast<BYTE>(on ? 1 : 0)});
}

QByteArray FactoryOperationRequest(FactoryOperation operation)
{
    // The enumerator's number is the byte sent, so renumbering FactoryOperation would request a
    // different operation.
    return payload::Of({static_cast<BYTE>(operation)});
}

QByteArray WriteProtectRequest(bool protect)
{
    return payload::Of({kProtectSelector, static_cast<BYTE>(protect ? 1 : 0)});
}

QByteArray AlarmDirectionRequest(AlarmDirection direction)
{
    return payload::Of({static_cast<BYTE>(direction)});
}

std::optional<QByteArray> AlarmCurrentsRequest(float lowMilliamps, float highMilliamps)
{
    return payload::WithFloats({}, {lowMilliamps, highMilliamps});
}

QByteArray ReadDisplayTimeRequest(std::int32_t shownSeconds)
{
    // Yields the same bytes as DisplayTimeRequest for the same number; a mixed-up command number
    // would turn this read into a write.
    return Signed32(shownSeconds);
}

QByteArray DisplayTimeRequest(std::int32_t seconds)
{
    return Signed32(seconds);
}

QByteArray ReadDisplayWindowRequest(BYTE window)
{
    return payload::Of({window});
}

QByteArray DisplayWindowRequest(BYTE window, BYTE source, BYTE decimals)
{
    return payload::Of({window, source, decimals});
}

} // namespace tempcmd
