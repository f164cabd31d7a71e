#pragma once

// The two transmitter families the sensor page serves, and what their sensor type codes mean. The
// dual-sensor transmitters (plug-in RX4491Sensor) have a 17-code list of their own; the ZV718
// family (plug-in VrZV718Sensor) uses the shared 22-row list. Every rule of the page that depends
// on a type code asks here.

#include "global/CodeTable.h"

namespace sensorpage {

enum class Variant { DualSensor, Zv718 };

// Type code 0: sensor 2 has no sensor (sensor 2's list only).
inline constexpr int kNoSensor = 0;

// The family's sensor type list (codes and the texts the type boxes show; never translated).
CodeTable SensorTypeList(Variant variant);

bool IsResistanceType(Variant variant, int type);
bool IsMillivoltType(Variant variant, int type);
bool IsThermocoupleType(Variant variant, int type);

} // namespace sensorpage
