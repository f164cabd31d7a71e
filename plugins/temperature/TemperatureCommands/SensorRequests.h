#pragma once

// The per-sensor requests of the dual-sensor transmitters (also sent, with the 22-row type list, to
// the ZV718 family): one function per request, each returning the request's data bytes. A request
// that carries a float is not built (nullopt) when a float is no number or infinite.

#include "platform/WinTypes.h"

#include <QByteArray>

#include <optional>

namespace tempcmd {

// The sensor index byte of a request.
enum class Sensor : BYTE { One = 0, Two = 1 };

// The sensor of a page's sensor index (0 the first, any other the second).
inline Sensor SensorOfIndex(int index)
{
    return index == 0 ? Sensor::One : Sensor::Two;
}

// What a calibration result is asked for (command 138): the code is 2 x kind + sensor index.
enum class CalibrationKind : BYTE { TwoWireZero = 0, Thermocouple = 1, Rtd = 2 };

// The step command 137 starts; every RTD point is started with the same code, the device takes
// the point from its input.
enum class CalibrationStep : BYTE { RtdPoint = 2, ThermocoupleFullScale = 3 };

// The liquid-level calibration point of commands 242 and 244.
enum class LevelPoint : BYTE { Zero = 0, One = 1 };

// The four values of a channel's measuring circuit (commands 223 and 224).
struct RealValues {
    float ohm500 = 0.0f;
    float ohm2000 = 0.0f;
    float ohm4000 = 0.0f;
    float millivolt = 0.0f;
};

// 131: sensor, cold-junction fixed value.
std::optional<QByteArray> ColdJunctionValueRequest(Sensor sensor, float value);
// 132: sensor.
QByteArray ReadSensorRequest(Sensor sensor);
// 133: sensor, type code, wire count.
QByteArray SensorTypeRequest(Sensor sensor, BYTE typeCode, BYTE wires);
// 134: sensor, cold-junction mode (0 none, 1 internal, 2 fixed value, 3 sensor 2's value).
QByteArray ColdJunctionModeRequest(Sensor sensor, BYTE mode);
// 135: sensor, R0 correction factor.
std::optional<QByteArray> R0FactorRequest(Sensor sensor, float factor);
// 136: sensor, 1.
QByteArray TwoWireZeroRequest(Sensor sensor);
// 137: sensor, step code.
QByteArray CalibrationStepRequest(Sensor sensor, CalibrationStep step);
// The code command 138 carries and the device answers with its status.
BYTE CalibrationCode(CalibrationKind kind, Sensor sensor);
// 138: the calibration code.
QByteArray CalibrationResultRequest(CalibrationKind kind, Sensor sensor);
// 223: sensor.
QByteArray ReadRealValuesRequest(Sensor sensor);
// 224: sensor, then the 500-ohm, 2000-ohm, 4000-ohm and millivolt values.
std::optional<QByteArray> RealValuesRequest(Sensor sensor, const RealValues& values);

// Sensor 1's liquid-level points are written with 242 and read with 243, sensor 2's with 244 and
// 245.
BYTE LevelPointWriteCommand(Sensor sensor);
BYTE LevelPointsReadCommand(Sensor sensor);
// 242 / 244: the point, its value in metres.
std::optional<QByteArray> LevelPointRequest(LevelPoint point, float metres);
// 242 / 244: both points back to the device's defaults.
QByteArray RestoreLevelPointsRequest();

} // namespace tempcmd
