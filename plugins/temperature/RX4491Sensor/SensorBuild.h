#pragma once

// Which build this module is: the two plug-ins compile the same sources, RX4491Sensor with
// SENSOR_PAGE_ZV718_BUILD set to 0 (the dual-sensor transmitters) and VrZV718Sensor with 1 (the
// ZV718 family).

#include "SensorFamily.h"

#ifndef SENSOR_PAGE_ZV718_BUILD
#error "SENSOR_PAGE_ZV718_BUILD must be set by the module's build"
#endif

namespace sensorpage {

inline constexpr Variant kThisBuild = SENSOR_PAGE_ZV718_BUILD ? Variant::Zv718 : Variant::DualSensor;

} // namespace sensorpage
