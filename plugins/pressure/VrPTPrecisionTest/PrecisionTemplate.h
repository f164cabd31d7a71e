#pragma once

#include "platform/DialogTemplate.h"

// Template 18000 of the precision test page.
const platform::DialogTemplate& PrecisionTemplate();
