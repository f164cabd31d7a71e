#pragma once

// Keys the HART modem's carrier with RTS around each frame. The normal mode leaves it to the
// kernel's RS-485 RTS-on-send mode where the driver offers it, else raises RTS, writes, waits
// until the bytes have left and drops RTS. The USB mode raises RTS itself and keeps it up for
// a time per byte after the write, as the adapter still holds the bytes when the write returns.

#include "fieldlink/HartLineControl.h"

#include <cstddef>
#include <functional>

class HartModemKeying {
public:
    static constexpr DWORD kUsbHoldPerByteMs = 10;

    explicit HartModemKeying(HartLineControl& line) : line_(&line) {}

    void SetLineControl(HartLineControl& line) { line_ = &line; }
    void SetUsbHoldPerByte(DWORD ms) { usbHoldPerByteMs_ = ms; }

    // Sets the lines of a port just opened and configured.
    void Prepare(int fd, bool usbMode);
    // Undoes what Prepare changed in the driver before the port closes.
    void Release(int fd);
    // Sends one frame of length bytes: write() puts them on the port, true when all were written.
    bool Send(int fd, std::size_t length, const std::function<bool()>& write);

    bool UsesRtsOnSend() const { return rtsOnSend_; }

private:
    HartLineControl* line_;
    DWORD usbHoldPerByteMs_ = kUsbHoldPerByteMs;
    bool usbMode_ = false;
    bool rtsOnSend_ = false;
};
