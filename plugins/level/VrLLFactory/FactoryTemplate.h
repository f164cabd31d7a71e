#pragma once

#include "platform/DialogTemplate.h"

// Template 1000: the level factory tool page.
const platform::DialogTemplate& FactoryTemplate();
