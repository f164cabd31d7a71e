#pragma once

#include "platform/DialogTemplate.h"

// Template 4000: the level alarm view.
const platform::DialogTemplate& AlarmViewTemplate();
