#pragma once

// Windows-style events: manual reset (stays set until Reset) or auto reset (one waiter consumes
// the signal). Waits honour the platform clock and wake on the calling thread's stop request.

#include "platform/WinTypes.h"

#include <condition_variable>
#include <mutex>

namespace platform {

class Event {
public:
    Event(bool manualReset, bool initiallySet);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // Waits up to ms (INFINITE: no limit) for the event. True when it was set (an auto-reset
    // event is then reset again); false on time-out or when the caller was asked to stop.
    bool Wait(DWORD ms = 0xFFFFFFFFu);

private:
    const bool manualReset_;
    bool set_;
    mutable std::mutex mutex_;
    std::condition_variable_any cv_;
};

} // namespace platform
