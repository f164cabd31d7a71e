/*
 * Carries out the line controls with calls on the caller's open descriptor, keeping no state and
 * reporting failure as false.
 */
#include "fieldlink/PosixLineControl.h"

#include "platform/Thread.h"

#include <cerrno>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

bool setModemLine(int fd, int line, bool on)
{
    // Sets or clears just the bits in the mask, leaving the other modem lines as they are.
    return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

bool setRs485(int fd, bool on)
{
    // Zeroed flags are what switches RS-485 mode off.
    struct serial_rs485 rs485 {};
    if (on)
        rs485.flags = SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
    return ::ioctl(fd, TIOCSRS485, &rs485) == 0;
}

} // namespace

bool PosixLineControl::EnableRtsOnSend(int fd)
{
    return setRs485(fd, true);
}

bool PosixLineControl::DisableRtsOnSend(int fd)
{
    return setRs485(fd, false);
}

bool PosixLineControl::SetRts(int fd, bool on)
{
    return setModemLine(fd, TIOCM_RTS, on);
}

bool PosixLineControl::SetDtr(int fd, bool on)
{
    return setModemLine(fd, TIOCM_DTR, on);
}

bool PosixLineControl::Drain(int fd)
{
    int rc;
    // A signal can interrupt the wait before the output has gone out, so EINTR starts it again.
    do
        rc = ::tcdrain(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool PosixLineControl::Purge(int fd)
{
    // Discards both unread input and unsent output.
    return ::tcflush(fd, TCIOFLUSH) == 0;
}

void PosixLineControl::HoldCarrier(DWORD ms)
{
    platform::Sleep(ms);
}
