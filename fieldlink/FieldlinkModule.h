#pragma once

// The library's module state: one link core and its send path, made on first use. The port,
// the link timers and the lifecycle plug in here: the port through SendPath().SetPortWriter and
// Core().Feed, the timers through Core().Flags() and Core().WithParser.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartSendPath.h"

namespace fieldlink {

HartLinkCore& Core();
HartSendPath& SendPath();

} // namespace fieldlink
