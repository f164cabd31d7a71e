/*
 * Builds the data bytes of requests that concern one sensor; sending them is left to the caller.
 * The sensor usually travels as the leading index byte, but a calibration result folds it into a
 * combined code. The liquid-level requests carry no sensor at all, so the caller must pair them
 * with the command number that LevelPointWriteCommand gives for the intended sensor.
 */
#include "SensorRequests.h"

#include "global/PayloadBytes.h"
#include "TemperatureCommandIds.h"

namespace tempcmd {

namespace {

constexpr BYTE kStart = 1;
constexpr BYTE kRestoreDefaults = 2;

BYTE Index(Sensor sensor)
{
    return static_cast<BYTE>(sensor);
}

} // namespace

std::optional<QByteArray> ColdJunctionValueRequest(Sensor sensor, float value)
{
    return payload::WithFloats(payload::Of({Index(sensor)}), {value});
}

QByteArray ReadSensorRequest(Sensor sensor)
{
    return payload::Of({Index(sensor)});
}

QByteArray SensorTypeRequest(Sensor sensor, BYTE typeCode, BYTE wires)
{
    return payload::Of({Index(sensor), typeCode, wires});
}

QByteArray ColdJunctionModeRequest(Sensor sensor, BYTE mode)
{
    return payload::Of({Index(sensor), mode});
}

std::optional<QByteArray> R0FactorRequest(Sensor sensor, float factor)
{
    return payload::WithFloats(payload::Of({Index(sensor)}), {factor});
}

QByteArray TwoWireZeroRequest(Sensor sensor)
{
    return payload::Of({Index(sensor), kStart});
}

QByteArray CalibrationStepRequest(Sensor sensor, CalibrationStep step)
{
    return payload::Of({Index(sensor), static_cast<BYTE>(step)});
}

BYTE CalibrationCode(CalibrationKind kind, Sensor sensor)
{
    // Gives each pair its own code from 0 to 5: Rtd with sensor Two is 2 x 2 + 1 = 5.
    return static_cast<BYTE>(2 * static_cast<BYTE>(kind) + Index(sensor));
}

QByteArray CalibrationResultRequest(CalibrationKind kind, Sensor sensor)
{
    return payload::Of({CalibrationCode(kind, sensor)});
}

QByteArray ReadRealValuesRequest(Sensor sensor)
{
    return payload::Of({Index(sensor)});
}

std::optional<QByteArray> RealValuesRequest(Sensor sensor, const RealValues& values)
{
    // The order of this list is the order of the values in the request. All four are floats, so a
    // swap would compile unnoticed.
    return payload::WithFloats(payload::Of({Index(sensor)}),
                             {values.ohm500, values.ohm2000, values.ohm4000, values.millivolt});
}

BYTE LevelPointWriteCommand(Sensor sensor)
{
    return sensor == Sensor::One ? kWriteSensor1LevelPoint : kWriteSensor2LevelPoint;
}

BYTE LevelPointsReadCommand(Sensor sensor)
{
    return sensor == Sensor::One ? kReadSensor1LevelPoints : kReadSensor2LevelPoints;
}

std::optional<QByteArray> LevelPointRequest(LevelPoint point, float metres)
{
    return payload::WithFloats(payload::Of({static_cast<BYTE>(point)}), {metres});
}

QByteArray RestoreLevelPointsRequest()
{
    // The 2 stands where a point write has its LevelPoint of 0 or 1, and the four zeros take the
    // place of the float value.
    return payload::Of({kRestoreDefaults, 0, 0, 0, 0});
}

} // namespace tempcmd
