/*
 * Packs arguments into the data bytes of each request, single bytes first and floats after them.
 * Only the calibration table point is checked for its bounds here; the other functions pass their
 * codes on as given, so callers must check them.
 */
#include "EarliestTransmitterRequests.h"

#include "global/PayloadBytes.h"

namespace tempcmd {

QByteArray PvTypeRequest(BYTE pvType)
{
    return payload::Of({pvType});
}

QByteArray SensorSettingRequest(Sensor sensor, BYTE typeCode, BYTE wiring, bool coldJunction)
{
    return payload::Of({static_cast<BYTE>(sensor), typeCode, wiring, static_cast<BYTE>(coldJunction ? 1 : 0)});
}

QByteArray FirstCalibrationRequest(Sensor sensor)
{
    return payload::Of({static_cast<BYTE>(sensor)});
}

QByteArray ReadCalibrationTablePointRequest(BYTE index)
{
    return payload::Of({index});
}

std::optional<QByteArray> CalibrationTablePointRequest(BYTE count, BYTE index, float standard, float measured)
{
    // The index counts from 0: a count of 10 allows 0 to 9, and count 2 with index 2 is refused.
    if (count < kFewestTablePoints || count > kMostTablePoints || index >= count)
        return std::nullopt;
    return payload::WithFloats(payload::Of({count, index}), {standard, measured});
}

std::optional<QByteArray> RangeCorrectionRequest(RangeEnd end, float measured)
{
    return payload::WithFloats(payload::Of({static_cast<BYTE>(end)}), {measured});
}

} // namespace tempcmd
