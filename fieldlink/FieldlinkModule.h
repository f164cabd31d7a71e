#pragma once

// The library's module state: one link core and its send path, the serial port, the link state
// machine and the link timer, made on first use. The port writes for the send path and feeds the
// core; the timer steps the state machine over the core's flags and parser.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartLinkStateMachine.h"
#include "fieldlink/HartLinkTimer.h"
#include "fieldlink/HartSendPath.h"
#include "fieldlink/HartSerialPort.h"

namespace fieldlink {

HartLinkCore& Core();
HartSendPath& SendPath();
HartSerialPort& Port();
HartLinkStateMachine& LinkStates();
// The link timer runs from the first send or link initialisation until the library unloads.
HartLinkTimer& LinkTimer();

} // namespace fieldlink
