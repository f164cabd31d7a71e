#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// Waits until done() holds without handling the UI thread's events, so that what workers post to
// that thread stays queued (a test then decides what happens before it is handled). False after
// a real-time guard that only keeps a broken test from hanging.
template <class Pred>
bool WaitQueued(Pred done, std::chrono::seconds guard = std::chrono::seconds(60))
{
    const auto until = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace testsupport
