#pragma once

#include "platform/DialogTemplate.h"

// Template 2039: the PV settings page of the dual-sensor temperature transmitters.
const platform::DialogTemplate& ZV718ConfigTemplate();
