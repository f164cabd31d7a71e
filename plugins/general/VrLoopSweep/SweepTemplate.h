#pragma once

#include "platform/DialogTemplate.h"

// Template 11000 of the PV sweep: the chart's group box above a grid of the 64 addresses.
const platform::DialogTemplate& SweepTemplate();
