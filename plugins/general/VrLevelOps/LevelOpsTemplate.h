#pragma once

#include "platform/DialogTemplate.h"

// Template 16000: the level meter's special commands page.
const platform::DialogTemplate& LevelOpsTemplate();
