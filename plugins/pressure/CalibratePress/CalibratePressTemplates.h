#pragma once

#include "platform/DialogTemplate.h"

// Template 7000 of the calibration page and 7003 of the standard pressure dialog; the earlier
// build also has 7004, the page laid out for Russian texts.
const platform::DialogTemplate& CalibratePressTemplate();
const platform::DialogTemplate& CalibratePressWideTemplate();
const platform::DialogTemplate& StandardPressureTemplate();
