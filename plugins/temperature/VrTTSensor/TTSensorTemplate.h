#pragma once

#include "platform/DialogTemplate.h"

// Template 1000: the sensor page of the earliest temperature transmitters.
const platform::DialogTemplate& TTSensorTemplate();
