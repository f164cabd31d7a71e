#pragma once

#include "platform/DialogTemplate.h"

// Template 15000: the burst mode page.
const platform::DialogTemplate& PushCycleTemplate();
