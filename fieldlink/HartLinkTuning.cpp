/*
 * Passes each setting or question straight to the module's send path or port and keeps no state
 * here.
 */
#include "fieldlink/HartLinkTuning.h"

#include "fieldlink/FieldlinkModule.h"

namespace fieldlink {

void SetAnswerWait(std::chrono::milliseconds wait)
{
    SendPath().SetAnswerTimeout(wait);
}

void SetLinkWait(std::chrono::milliseconds wait)
{
    SendPath().SetLinkWait(wait);
}

void SetUsbOpenDelay(int milliseconds)
{
    // Clamped before the cast: -1 would become 4294967295 ms as a DWORD.
    Port().SetUsbOpenDelay(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
}

bool PortIsOpen()
{
    return Port().IsOpen();
}

bool PortUsbMode()
{
    return Port().UsbMode();
}

void EndPortReader()
{
    Port().EndReader();
}

} // namespace fieldlink
