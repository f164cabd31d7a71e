#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace testsupport {

// Handles UI events until done() holds; false when it did not within the real-time guard (the
// guard only keeps a broken test from hanging, it is not what is tested). Between rounds the UI
// thread sleeps until the next event or a 1 ms tick: a condition that a worker or the simulator
// sets without posting anything is still seen within a millisecond, and a waiting test leaves the
// processors to the threads it waits for instead of spinning.
template <class Pred>
bool PumpUntil(Pred done, int guardMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    for (;;) {
        // Everything pending is handled before the condition is looked at, also the events that
        // a worker posted while the thread slept, as a page's end-of-job notice.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done())
            return true;
        if (timer.elapsed() > guardMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace testsupport
