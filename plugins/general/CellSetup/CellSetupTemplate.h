#pragma once

#include "platform/DialogTemplate.h"

// Template 44443: the pressure-sensor settings page.
const platform::DialogTemplate& CellSetupTemplate();
