#pragma once

// The library's module state: one link core and its send path, the serial port and the link's
// clock thread, made on first use. The port writes for the send path and feeds the core.
//
// These are the library's own: they are not exported, so the program and its page plug-ins reach
// the link only through its exported interface (HartComm.h, HartLinkTuning.h). Tests of the link
// itself link the library's objects (FieldlinkObjects) and use them directly.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartLinkDriver.h"
#include "fieldlink/HartSendPath.h"
#include "fieldlink/HartSerialPort.h"

#include "platform/Visibility.h"

namespace fieldlink {

TALVIK_LIBRARY_INTERNAL HartLinkCore& Core();
TALVIK_LIBRARY_INTERNAL HartSendPath& SendPath();
TALVIK_LIBRARY_INTERNAL HartSerialPort& Port();
// Runs from the first send or link initialisation until the library unloads.
TALVIK_LIBRARY_INTERNAL HartLinkDriver& LinkDriver();

} // namespace fieldlink
