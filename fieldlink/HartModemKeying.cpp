/*
 * Keys RTS around a frame in the way Prepare chose, so Prepare must run before the first Send, and
 * Release before the descriptor closes.
 */
#include "fieldlink/HartModemKeying.h"

void HartModemKeying::Prepare(int fd, bool usbMode)
{
    usbMode_ = usbMode;
    rtsOnSend_ = false;
    if (usbMode) // the adapter's lines stay as its driver has them until a frame goes out
        return;
    line_->SetDtr(fd, true);
    rtsOnSend_ = line_->EnableRtsOnSend(fd);
    if (!rtsOnSend_)
        line_->SetRts(fd, false);
}

void HartModemKeying::Release(int fd)
{
    if (rtsOnSend_)
        line_->DisableRtsOnSend(fd);
    rtsOnSend_ = false;
}

bool HartModemKeying::Send(int fd, std::size_t length, const std::function<bool()>& write)
{
    if (usbMode_) {
        line_->Purge(fd);
        line_->SetRts(fd, true);
        const bool ok = write();
        // At the default 10 ms per byte a 20-byte frame holds for 200 ms; a failed write skips the
        // hold, but RTS still drops.
        if (ok)
            line_->HoldCarrier(static_cast<DWORD>(length) * usbHoldPerByteMs_);
        line_->SetRts(fd, false);
        return ok;
    }
    if (rtsOnSend_)
        return write();
    line_->SetRts(fd, true);
    const bool ok = write();
    // Dropping RTS before the last byte has left would cut the carrier off mid-frame.
    line_->Drain(fd);
    line_->SetRts(fd, false);
    return ok;
}
