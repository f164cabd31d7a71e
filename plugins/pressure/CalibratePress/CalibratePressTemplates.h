#pragma once

#include "platform/DialogTemplate.h"

// Template 7000 of the calibration page and 7003 of the standard pressure dialog.
const platform::DialogTemplate& CalibratePressTemplate();
const platform::DialogTemplate& StandardPressureTemplate();
