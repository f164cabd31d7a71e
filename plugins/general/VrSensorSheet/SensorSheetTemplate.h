#pragma once

#include "platform/DialogTemplate.h"

// Template 22100 of the attached sensor information page.
const platform::DialogTemplate& SensorSheetTemplate();
