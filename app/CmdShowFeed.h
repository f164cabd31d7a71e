#pragma once

// The frame monitor that the main frame registers with the link (SetHartFrameMonitor), and the
// one place it delivers to: the queue of the open monitor, if any. Attach and detach may race
// with the callback on the link's threads; a queue stays alive while a callback still uses it.

#include "platform/WinTypes.h"

#include <memory>

class CmdShowQueue;

// Copies the monitor block of a frame, as the link hands it over, into the attached queue; does
// nothing while no monitor is open. Never waits on the monitor.
void CmdShowCallback(const BYTE* block);

void AttachCmdShowQueue(std::shared_ptr<CmdShowQueue> queue);
// Detaches queue if it is the attached one. The monitor may go once this returns: a callback
// that still holds the old queue keeps it alive, and its block goes with it.
void DetachCmdShowQueue(const std::shared_ptr<CmdShowQueue>& queue);
