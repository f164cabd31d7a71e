#pragma once

#include "platform/DialogTemplate.h"

// Template 7001 of the temperature calibration page and 7008 of its standard-temperature dialog.
const platform::DialogTemplate& CalibrateTTemplate();
const platform::DialogTemplate& StandardTTemplate();
