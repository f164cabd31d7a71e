#pragma once

#include "platform/DialogTemplate.h"

// Template 1037 of the linearisation table page; the sensor list and its label only when the
// page serves devices with two sensors.
const platform::DialogTemplate& LinerTemplate(bool twoSensors);
