#pragma once

#include "platform/DialogTemplate.h"

// Template 44248: the level alarm settings page.
const platform::DialogTemplate& AlarmSetTemplate();
