/*
 * Carries monitor blocks from a queue to a window across two threads. Run, on the worker, takes a
 * batch, formats it and has the UI thread add the lines. InitInstance and ExitInstance mirror each
 * other: window, thread and queue connection are set up in that order and undone in reverse. The
 * two free functions manage the single monitor that a caller holds.
 */
#include "app/ThreadCmdShow.h"

#include "app/AppStrings.h"
#include "app/CmdShowFeed.h"
#include "app/CmdShowLine.h"
#include "app/CmdShowQueue.h"
#include "app/DlgCmdShow.h"
#include "base/Edition.h"
#include "platform/Prompts.h"
#include "platform/UiThread.h"

#include <vector>

CThreadCmdShow::CThreadCmdShow(std::shared_ptr<CmdShowQueue> queue)
    : m_queue(queue ? std::move(queue) : std::make_shared<CmdShowQueue>())
{
}

CThreadCmdShow::~CThreadCmdShow()
{
    ExitInstance();
}

bool CThreadCmdShow::InitInstance()
{
    if (m_bStarted)
        return false;
    m_pDlg = std::make_unique<CDlgCmdShow>();
    if (!m_pDlg->CreateModeless()) {
        m_pDlg.reset();
        return false;
    }
    m_pDlg->show();
    m_bStarted = true;
    m_thread.Start([this] { Run(); });
    // Connected last, when the window exists and the thread that empties the queue has been
    // started.
    AttachCmdShowQueue(m_queue);
    return true;
}

void CThreadCmdShow::ExitInstance()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    // Disconnecting comes before the stop, and the window goes only after it, because Run holds a
    // bare pointer to the dialog.
    DetachCmdShowQueue(m_queue);
    // A batch waiting for the window is abandoned by the stop: the window is never touched again.
    m_thread.Stop();
    if (m_pDlg) {
        m_pDlg->DestroyWindow();
        m_pDlg.reset();
    }
}

void CThreadCmdShow::Run()
{
    CDlgCmdShow* dialog = m_pDlg.get();
    std::vector<CmdShowQueue::Block> blocks;
    const std::stop_token stop = platform::CurrentStopToken();
    while (!stop.stop_requested() && m_queue->WaitTake(blocks, stop)) {
        // Shared with the posted call, so the batch lives as long as either side still uses it.
        auto lines = std::make_shared<std::vector<CmdShowLine>>();
        lines->reserve(blocks.size());
        for (const CmdShowQueue::Block& block : blocks)
            lines->push_back(FormatCmdShowLine(block.data(), block.size()));
        // Waiting for the window to take the batch keeps the lines in flight bounded by the queue.
        const bool taken = platform::CallOnThread(platform::UiThread(), [dialog, lines] {
            for (const CmdShowLine& line : *lines)
                dialog->AddLine(line.header, line.bytes);
        });
        // A batch that was not taken is left out of the count.
        if (taken)
            m_delivered.fetch_add(lines->size(), std::memory_order_acq_rel);
    }
}

namespace {

int IsVestraEdition()
{
    return platform::GetPrivateProfileInt(QStringLiteral("Pelvar"), QStringLiteral("VESTRA"), 0,
                                          EditionSettingsFile());
}

} // namespace

void ShowCommandMonitor(std::unique_ptr<CThreadCmdShow>& thread, HWND owner)
{
    if (IsVestraEdition()) {
        platform::MessageBox(owner, MainText(AppText::VestraNotSupported));
        return;
    }
    if (thread && thread->Dialog()) {
        CDlgCmdShow* dialog = thread->Dialog();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    auto monitor = std::make_unique<CThreadCmdShow>();
    // The caller's pointer is replaced only by a monitor that has started; a failed one is
    // destroyed here.
    if (monitor->InitInstance())
        thread = std::move(monitor);
}

void EndCommandMonitor(std::unique_ptr<CThreadCmdShow>& thread)
{
    if (!thread)
        return;
    thread->ExitInstance();
    thread.reset();
}
