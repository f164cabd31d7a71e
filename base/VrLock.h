#pragma once

// The one process-wide lock around device conversations: whoever talks to the loop takes it first,
// so only one party talks at a time. Taking it is atomic (of several waiters exactly one gets it),
// a wait wakes when the waiting thread is asked to stop, and the lock remembers its holder: only
// the holder releases it, or CTablePage::CleanThread for a worker it stopped.

#include <cstdint>

namespace VrLock {

// Makes the lock exist and be free. Called once by the main frame at start.
void SetUpLock();

// Waits up to milliseconds (on the platform clock) for the lock to be free and takes it for the
// calling thread: 1 taken, 0 not (time-out, lock not set up, or the caller was asked to stop).
int TryLock(int milliseconds);

// Frees the lock when the calling thread holds it. A release by any other thread, or of a free
// lock, changes nothing: it must never free the lock under another party's conversation.
void UnLock();

// Frees the lock on behalf of a thread that was stopped (CurrentThreadSerial of that thread),
// only when that thread holds it.
void UnLockFor(std::uint64_t threadSerial);

// Closes the lock: waiters give up and TryLock fails until the next SetUpLock.
void CleanUpLock();

// True while some thread holds the lock.
bool IsLocked();

} // namespace VrLock
