#include "platform/UiThread.h"

#include "platform/Thread.h"

#include <QCoreApplication>
#include <QEvent>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>

// GCC names a ThreadSanitizer build with a macro, clang with a feature test.
#if defined(__SANITIZE_THREAD__)
#define TALVIK_TSAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TALVIK_TSAN_BUILD 1
#endif
#endif
#if defined(TALVIK_TSAN_BUILD)
#include <sanitizer/tsan_interface.h>
#endif

namespace platform {
namespace {

// Qt's event queue hands a posted event to its thread under a lock inside libQt6Core, which
// ThreadSanitizer cannot see. Tell it about that hand-over, so the event's contents, built on
// the posting thread and read on the receiving one, are not reported as a race.
void HandOver(const void* event)
{
#if defined(TALVIK_TSAN_BUILD)
    __tsan_release(const_cast<void*>(event));
#else
    (void)event;
#endif
}

void TakeOver(const void* event)
{
#if defined(TALVIK_TSAN_BUILD)
    __tsan_acquire(const_cast<void*>(event));
#else
    (void)event;
#endif
}

// One call waiting in a thread's event queue. Its destructor runs whether the call ran or the
// event loop dropped it, so a caller waiting on it is always woken.
class CallEvent final : public QEvent {
public:
    static QEvent::Type type()
    {
        static const int t = QEvent::registerEventType();
        return static_cast<QEvent::Type>(t);
    }
    CallEvent(std::function<void()> fn, std::function<void()> onGone)
        : QEvent(type()), fn_(std::move(fn)), onGone_(std::move(onGone))
    {
    }
    ~CallEvent() override
    {
        TakeOver(this);
        if (onGone_)
            onGone_();
    }
    void Run()
    {
        TakeOver(this);
        if (fn_)
            fn_();
    }

private:
    std::function<void()> fn_;
    std::function<void()> onGone_;
};

class Dispatcher final : public QObject {
public:
    bool event(QEvent* e) override
    {
        TakeOver(e); // before anything of the event is read
        if (e->type() != CallEvent::type())
            return QObject::event(e);
        static_cast<CallEvent*>(e)->Run();
        return true;
    }
};

std::mutex g_mutex;

// Dispatchers live as long as the process: a call may be posted while static destructors run,
// and the map stays reachable so leak checkers do not report its entries.
std::unordered_map<QThread*, Dispatcher*>& Dispatchers()
{
    static auto* map = new std::unordered_map<QThread*, Dispatcher*>;
    return *map;
}

Dispatcher* DispatcherFor(QThread* thread)
{
    std::lock_guard lock(g_mutex);
    Dispatcher*& d = Dispatchers()[thread];
    if (!d) {
        d = new Dispatcher;
        d->moveToThread(thread);
    }
    return d;
}

// Qt guards a thread's list of posted events with a lock of its own that ThreadSanitizer cannot
// see, so two threads posting at once look like a race on the list. Posting under this mutex
// costs nothing measurable and makes the order visible.
std::mutex g_postMutex;

void Post(QThread* thread, QEvent* event)
{
    HandOver(event);
    QObject* dispatcher = DispatcherFor(thread);
    std::lock_guard lock(g_postMutex);
    QCoreApplication::postEvent(dispatcher, event);
}

struct CallState {
    std::mutex mutex;
    std::condition_variable_any cv;
    bool done = false;      // ran, or was dropped
    bool started = false;
    bool abandoned = false; // the caller stopped waiting
};

} // namespace

QThread* UiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->thread() : nullptr;
}

void PostToThread(QThread* thread, std::function<void()> fn)
{
    if (!thread)
        return;
    Post(thread, new CallEvent(std::move(fn), {}));
}

bool CallOnThread(QThread* thread, std::function<void()> fn)
{
    if (!thread)
        return false;
    if (thread == QThread::currentThread()) {
        fn();
        return true;
    }
    auto state = std::make_shared<CallState>();
    auto run = [state, fn = std::move(fn)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->abandoned)
                return;
            state->started = true;
        }
        fn();
    };
    auto gone = [state] {
        {
            std::lock_guard lock(state->mutex);
            state->done = true;
        }
        state->cv.notify_all();
    };
    Post(thread, new CallEvent(std::move(run), std::move(gone)));

    std::unique_lock lock(state->mutex);
    // The wait has no time limit: only the call's end or the caller's stop request ends it.
    state->cv.wait(lock, CurrentStopToken(), [&] { return state->done; });
    if (!state->done) {
        state->abandoned = true;
        return false;
    }
    return state->started;
}

} // namespace platform
