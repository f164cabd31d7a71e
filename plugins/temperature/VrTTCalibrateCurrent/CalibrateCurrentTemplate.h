#pragma once

#include "platform/DialogTemplate.h"

// Template 6760: the loop-current trim page.
const platform::DialogTemplate& CalibrateCurrentTemplate();
