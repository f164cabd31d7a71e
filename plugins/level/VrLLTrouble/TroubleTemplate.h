#pragma once

#include "platform/DialogTemplate.h"

// Template 5000: the level troubleshooting page.
const platform::DialogTemplate& TroubleTemplate();
