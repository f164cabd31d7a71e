#pragma once

// Windows and numbered messages over Qt widgets.
//
// A Window is mixed into a QWidget subclass. Once created (CreateHandle) it has a handle, a
// pointer-sized number that names it (0 = no window) and is never reused; a registry maps
// handles to live windows, so a message for a window that is gone is dropped instead of reaching
// freed memory. Widgets live on the UI thread, so window handlers always run there.

#include "platform/WinConst.h"
#include "platform/WinTypes.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>

namespace platform {

class Window {
public:
    explicit Window(QWidget* self);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // 0 while the window does not exist (before CreateHandle, after DestroyWindow).
    HWND GetSafeHwnd() const { return hwnd_.load(std::memory_order_acquire); }
    QWidget* GetWidget() const { return self_; }

    // The window of the parent widget, or null.
    Window* GetParent() const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Per-window timers: every elapseMs the window receives WM_TIMER with wParam = id. Setting an
    // id again restarts that timer. UI thread only. SetTimer returns id, or 0 without a window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);

    // Every message to this window comes here, on the UI thread: WM_COMMAND goes to OnCommand,
    // WM_NOTIFY to OnNotify, anything else to OnMessage (the class's message table); a message
    // no table handles gives 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Control commands. The default passes (LOWORD(wParam), HIWORD(wParam)) to OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Notifications (WM_NOTIFY). The default handles none.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Command routing by control id and code. The default runs OnCommandTable.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

    // Unregisters the handle (messages to it are dropped from now on), stops the timers and runs
    // OnDestroy first. The widget itself stays; deleting it is its owner's business.
    void DestroyWindow();

protected:
    // Gives the window its handle. Call on the UI thread once the widget is set up.
    HWND CreateHandle();

    // The message table hook; see MessageTable.h.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The command table hook: true when a handler ran.
    virtual bool OnCommandTable(UINT id, int code);
    // Runs while the window is destroyed, before its handle is unregistered.
    virtual void OnDestroy() {}

private:
    QWidget* self_;
    std::atomic<HWND> hwnd_{0}; // read by workers that message this window
    std::map<UINT_PTR, std::unique_ptr<QTimer>> timers_;
};

// The window that wraps a widget, or null.
Window* WindowOf(QWidget* widget);

// The live window of a handle, or null. Only the window's own thread may use the result.
Window* FromHandle(HWND hwnd);

BOOL IsWindow(HWND hwnd);

// Runs the handler on the window's thread and returns its result: directly on that thread, else
// the caller blocks until it ran. Returns 0 for a dead window, and 0 when the caller is asked to
// stop while it waits (the handler then does not run if it had not started).
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues the message to the window's thread; it is dropped if the window is gone by then.
// FALSE when the handle names no window.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The application's main window (the main frame), which receives the progress messages.
void SetMainWindow(HWND hwnd);
HWND GetMainWindow();

} // namespace platform
