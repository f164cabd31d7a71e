#pragma once

// The frame monitor's thread. Widgets live on the UI thread, so the window stays there; the
// thread takes the link's monitor blocks from the queue, formats their lines and hands them to the
// window one batch at a time, waiting until the window has taken each. Ending the monitor asks
// the thread to stop and joins it: nothing is killed, and lines still queued are freed with the
// queue.

#include "platform/Thread.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CDlgCmdShow;
class CmdShowQueue;

class CThreadCmdShow {
public:
    // queue null: a queue of the default capacity.
    explicit CThreadCmdShow(std::shared_ptr<CmdShowQueue> queue = nullptr);
    ~CThreadCmdShow(); // ExitInstance
    CThreadCmdShow(const CThreadCmdShow&) = delete;
    CThreadCmdShow& operator=(const CThreadCmdShow&) = delete;

    // UI thread: creates the window (template 180, no parent) and shows it, starts the thread and
    // connects the link's callback to the queue. FALSE when the window cannot be made.
    bool InitInstance();
    // UI thread: disconnects the callback, stops and joins the thread, destroys the window. Runs once.
    void ExitInstance();

    CDlgCmdShow* Dialog() const { return m_pDlg.get(); }
    const std::shared_ptr<CmdShowQueue>& Queue() const { return m_queue; }
    bool IsRunning() const { return m_thread.IsRunning(); }
    // Lines the window has been given (shown, or dropped while paused).
    std::uint64_t Delivered() const { return m_delivered.load(std::memory_order_acquire); }

private:
    void Run();

    std::shared_ptr<CmdShowQueue> m_queue;
    std::unique_ptr<CDlgCmdShow> m_pDlg;
    std::atomic<std::uint64_t> m_delivered{0};
    platform::Thread m_thread;
    bool m_bStarted = false;
};

// Show Command of the main frame: the edition that has no monitor gets a message box; an open
// monitor comes to the front; else a new one starts into thread. owner: the box's owner window.
void ShowCommandMonitor(std::unique_ptr<CThreadCmdShow>& thread, HWND owner);
// Ends an open monitor and clears thread.
void EndCommandMonitor(std::unique_ptr<CThreadCmdShow>& thread);
