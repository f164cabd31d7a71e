#pragma once

#include "platform/DialogTemplate.h"

// Template 9003 of the identity page. Pages are created from the template itself, since another
// plug-in may use the same number.
const platform::DialogTemplate& BasicInfoTemplate();
