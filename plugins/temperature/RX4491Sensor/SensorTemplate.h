#pragma once

#include "SensorFamily.h"

#include "platform/DialogTemplate.h"

// Template 4486 (dual-sensor transmitters) or 4488 (ZV718 family): the sensor page.
const platform::DialogTemplate& SensorTemplate(sensorpage::Variant variant);
