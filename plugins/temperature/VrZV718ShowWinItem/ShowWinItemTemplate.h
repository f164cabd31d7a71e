#pragma once

#include "platform/DialogTemplate.h"

// Template 1000: the LCD window settings page.
const platform::DialogTemplate& ShowWinItemTemplate();
