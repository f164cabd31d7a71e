#pragma once

// The library's module state: one link core and its send path, the serial port and the link's
// clock thread, made on first use. The port writes for the send path and feeds the core.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartLinkDriver.h"
#include "fieldlink/HartSendPath.h"
#include "fieldlink/HartSerialPort.h"

namespace fieldlink {

HartLinkCore& Core();
HartSendPath& SendPath();
HartSerialPort& Port();
// Runs from the first send or link initialisation until the library unloads.
HartLinkDriver& LinkDriver();

} // namespace fieldlink
