#pragma once

#include "platform/DialogTemplate.h"

// Template 43248: the level setup page.
const platform::DialogTemplate& SetupTemplate();
