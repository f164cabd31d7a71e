#pragma once

// Running code on the thread that owns a window (the UI thread) and waiting for it, without ever
// deadlocking a UI thread that is stopping the caller.

#include <QThread>

#include <functional>

namespace platform {

// Queues fn to run on thread's event loop and returns at once.
void PostToThread(QThread* thread, std::function<void()> fn);

// Runs fn on thread and waits until it ran. On the calling thread itself fn runs directly.
// Returns false without running fn (or without waiting for it to finish) when the caller is asked
// to stop or the event loop drops the call; fn is then skipped if it has not started yet.
bool CallOnThread(QThread* thread, std::function<void()> fn);

// The thread of the application object (the UI thread).
QThread* UiThread();

} // namespace platform
