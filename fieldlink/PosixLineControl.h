#pragma once

#include "fieldlink/HartLineControl.h"

// The line controls of a Linux terminal device (ioctl, tcdrain, tcflush).
class PosixLineControl final : public HartLineControl {
public:
    bool EnableRtsOnSend(int fd) override;
    bool DisableRtsOnSend(int fd) override;
    bool SetRts(int fd, bool on) override;
    bool SetDtr(int fd, bool on) override;
    bool Drain(int fd) override;
    bool Purge(int fd) override;
    void HoldCarrier(DWORD ms) override;
};
