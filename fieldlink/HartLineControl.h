#pragma once

// The modem lines and line buffers of an open serial descriptor: the one seam between the port
// and the kernel's terminal controls, so that the keying of the modem can be checked with a
// recording fake. Each call returns false when the descriptor refuses it (a pseudo-terminal has
// no modem lines and refuses them all; that is normal, not an error).

#include "platform/WinTypes.h"

class HartLineControl {
public:
    virtual ~HartLineControl() = default;
    // The driver raises RTS by itself while it transmits (the kernel's RS-485 RTS-on-send mode).
    virtual bool EnableRtsOnSend(int fd) = 0;
    virtual bool DisableRtsOnSend(int fd) = 0;
    virtual bool SetRts(int fd, bool on) = 0;
    virtual bool SetDtr(int fd, bool on) = 0;
    // Waits until every written byte has left the transmitter.
    virtual bool Drain(int fd) = 0;
    // Throws away what is queued in both directions.
    virtual bool Purge(int fd) = 0;
    // Keeps the carrier up for ms after a write, while a USB adapter still sends.
    virtual void HoldCarrier(DWORD ms) = 0;
};
