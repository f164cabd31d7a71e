/*
 * Maps handles to windows and delivers numbered messages on the thread recorded for each handle.
 * SendMessage and PostMessage first find that thread, then look the window up again once they run
 * on it, and pass the message to WindowProc, which hands it to the virtual handlers. Timers take
 * the same route by handle. The registry mutex guards both maps and is not held while a handler
 * runs.
 */
#include "platform/Window.h"

#include "platform/UiThread.h"

#include <QThread>

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<HWND, Window*> windows;
    // Kept beside the windows so that a sender on another thread can find where to deliver without
    // touching the Window object.
    std::unordered_map<HWND, QThread*> threads;
    HWND next = 0x100;
};

Registry& registry()
{
    static Registry r;
    return r;
}

std::atomic<HWND> g_mainWindow{0};

QThread* ThreadOf(HWND hwnd)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.threads.find(hwnd);
    return it == r.threads.end() ? nullptr : it->second;
}

} // namespace

Window::Window(QWidget* self) : self_(self) {}

Window::~Window()
{
    // OnDestroy of a derived class cannot run from here; classes that need it destroy their
    // window in their own destructor.
    DestroyWindow();
}

Window* Window::GetParent() const
{
    return self_ ? WindowOf(self_->parentWidget()) : nullptr;
}

HWND Window::CreateHandle()
{
    // A second call keeps the existing handle instead of registering the window twice.
    if (hwnd_)
        return hwnd_;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const HWND hwnd = r.next;
    // The first window gets 0x100, the next 0x104, then 0x108. The counter is not turned back when
    // a window goes.
    r.next += 4;
    r.windows[hwnd] = this;
    r.threads[hwnd] = self_->thread();
    hwnd_ = hwnd;
    return hwnd;
}

void Window::DestroyWindow()
{
    if (!hwnd_)
        return;
    // Runs before the lock is taken: OnDestroy may send messages, and their registry look-ups
    // would block on this mutex. The handle still works at this point.
    OnDestroy();
    timers_.clear();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const HWND hwnd = hwnd_.exchange(0);
    r.windows.erase(hwnd);
    r.threads.erase(hwnd);
    HWND expected = hwnd;
    // Clears the main window only if it is this one; another window's handle stays in place.
    g_mainWindow.compare_exchange_strong(expected, 0);
}

LRESULT Window::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The qualifier is needed because the member's name hides the free function.
    return platform::SendMessage(hwnd_, message, wParam, lParam);
}

BOOL Window::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return platform::PostMessage(hwnd_, message, wParam, lParam);
}

UINT_PTR Window::SetTimer(UINT_PTR id, UINT elapseMs)
{
    if (!hwnd_)
        return 0;
    auto& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        const HWND hwnd = GetSafeHwnd();
        // Captures the handle and not the object, so each tick looks the window up and does
        // nothing if it is no longer registered.
        QObject::connect(timer.get(), &QTimer::timeout, [hwnd, id] {
            if (Window* w = FromHandle(hwnd))
                w->WindowProc(WM_TIMER, id, 0);
        });
    }
    // For an id already in use this restarts the same QTimer with the new interval; its connection
    // is made only once, above.
    timer->start(static_cast<int>(elapseMs));
    return id;
}

BOOL Window::KillTimer(UINT_PTR id)
{
    return timers_.erase(id) ? TRUE : FALSE;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    LRESULT result = 0;
    OnMessage(message, wParam, lParam, result);
    return result;
}

BOOL Window::OnCommand(WPARAM wParam, LPARAM)
{
    // The cast to short restores negative codes: CN_EVENT (-2) travels in the high word as 0xFFFE
    // and would otherwise arrive as 65534.
    return OnCmdMsg(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), nullptr, nullptr);
}

BOOL Window::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL Window::OnCmdMsg(UINT id, int code, void*, void*)
{
    return OnCommandTable(id, code) ? TRUE : FALSE;
}

bool Window::OnMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool Window::OnCommandTable(UINT, int)
{
    return false;
}

Window* WindowOf(QWidget* widget)
{
    // QWidget and Window are unrelated bases, so only a dynamic cast can cross from one to the
    // other; it gives null for a null widget.
    return dynamic_cast<Window*>(widget);
}

Window* FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.windows.find(hwnd);
    return it == r.windows.end() ? nullptr : it->second;
}

BOOL IsWindow(HWND hwnd)
{
    return ThreadOf(hwnd) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QThread* thread = ThreadOf(hwnd);
    if (!thread)
        return 0;
    // Shared, not on this stack: a caller that stops waiting may return while the handler runs.
    auto result = std::make_shared<LRESULT>(0);
    // The handle is looked up again on the window's thread: it may have died meanwhile.
    const bool ran = CallOnThread(thread, [result, hwnd, message, wParam, lParam] {
        if (Window* w = FromHandle(hwnd))
            *result = w->WindowProc(message, wParam, lParam);
    });
    // When ran is false, the handler may still be running and writing *result, so it is not read.
    return ran ? *result : 0;
}

// Only the numbers are carried over: if lParam holds a pointer, its target must live until the
// handler has run.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QThread* thread = ThreadOf(hwnd);
    if (!thread)
        return FALSE;
    PostToThread(thread, [hwnd, message, wParam, lParam] {
        if (Window* w = FromHandle(hwnd))
            w->WindowProc(message, wParam, lParam);
    });
    return TRUE;
}

void SetMainWindow(HWND hwnd)
{
    g_mainWindow.store(hwnd);
}

HWND GetMainWindow()
{
    return g_mainWindow.load();
}

} // namespace platform
