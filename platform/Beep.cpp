/*
 * Hands a tone to the installed sink, or queues the application's bell when there is none.
 */
#include "platform/Beep.h"

#include <QApplication>
#include <QMetaObject>

#include <mutex>

namespace platform {
namespace {

std::mutex g_sinkMutex;
BeepSink g_sink;

} // namespace

void Beep(DWORD frequencyHz, DWORD durationMs)
{
    BeepSink sink;
    {
        // The sink is copied here and called after unlocking, so it may itself call SetBeepSink
        // without deadlock.
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink) {
        sink(frequencyHz, durationMs);
        return;
    }
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

void SetBeepSink(BeepSink sink)
{
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

} // namespace platform
