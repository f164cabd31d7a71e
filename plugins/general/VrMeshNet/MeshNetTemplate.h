#pragma once

#include "platform/DialogTemplate.h"

// Template 6000: the wireless network page.
const platform::DialogTemplate& MeshNetTemplate();
