#pragma once

#include "platform/DialogTemplate.h"

// Template 9000: chart and meter above, the monitor and statistics groups below.
const platform::DialogTemplate& ScanDeviceTemplate();
