#pragma once

#include "platform/DialogTemplate.h"

// Template 3999: the PV settings page of the earliest temperature transmitters.
const platform::DialogTemplate& TTConfigTemplate();
