#pragma once

// The requests of the earliest temperature transmitters (type codes 0xE0D0, 0xE4A7,
// 0x24A7) where they differ from the dual-sensor transmitters' (R0 factor 135 and two-wire zero
// 136 are built as theirs). One function per request, each returning the request's data bytes;
// a request that carries a float is not built (nullopt) when a float is no number or infinite.

#include "SensorRequests.h"

#include <QByteArray>

#include <optional>

namespace tempcmd {

// The range end command 182 corrects.
enum class RangeEnd : BYTE { Lower = 0, Upper = 1 };

inline constexpr BYTE kFewestTablePoints = 2;
inline constexpr BYTE kMostTablePoints = 10;

// 131: PV type code (0 to 6).
QByteArray PvTypeRequest(BYTE pvType);
// 133: sensor, type code (16-row list), wiring code, cold-junction compensation on or off.
QByteArray SensorSettingRequest(Sensor sensor, BYTE typeCode, BYTE wiring, bool coldJunction);
// 137: sensor.
QByteArray FirstCalibrationRequest(Sensor sensor);
// 142: the index of the calibration table point.
QByteArray ReadCalibrationTablePointRequest(BYTE index);
// 143: point count (2 to 10), point index (below the count), standard and measured temperature
// in °C. Nothing is built for a count or index outside those bounds either.
std::optional<QByteArray> CalibrationTablePointRequest(BYTE count, BYTE index, float standard, float measured);
// 182: the range end and the value measured there.
std::optional<QByteArray> RangeCorrectionRequest(RangeEnd end, float measured);

} // namespace tempcmd
