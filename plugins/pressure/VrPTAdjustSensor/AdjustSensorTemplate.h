#pragma once

#include "platform/DialogTemplate.h"

// Template 8000 of the sensor range page.
const platform::DialogTemplate& AdjustSensorTemplate();
