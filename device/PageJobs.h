#pragma once

// The jobs of a page: one worker per slot, each job one conversation with the device (see
// PageConversation.h). A page keeps one PageJobs member and starts its jobs through it:
//
//     device::PageJobs m_jobs{*this, SlotCount, [this](int) { EnableControls(!m_jobs.Any()); }};
//     ...
//     m_jobs.Start(SlotRead, [this](device::PageConversation& talk) { ReadJob(talk); });
//
// A job counts as under way from Start until its end notice reaches the page (CPageJobs). What a
// job hands the page (PageConversation::Post) and its end notice run on the page's thread only
// while the job is current: not stopped, its slot not started again since, and the page still
// on the device it worked on when the job started. A stale one is dropped here, once for every
// page. The page calls StopAll in its destructor (or OnDestroy): its workers may use its members.

#include "base/PageJobs.h"
#include "platform/Thread.h"
#include "platform/WinTypes.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CTablePage;

namespace device {

class PageConversation;

class PageJobs {
public:
    using Body = std::function<void(PageConversation& talk)>;
    // Runs on the page's thread when a job's end notice is current, after the job let VrLock go.
    using Ended = std::function<void(int slot)>;

    PageJobs(CTablePage& page, int slotCount, Ended ended = {});
    ~PageJobs();
    PageJobs(const PageJobs&) = delete;
    PageJobs& operator=(const PageJobs&) = delete;

    // UI thread. Starts body on the slot's worker with a conversation with the page's device.
    // False, and nothing started, when the page has no device or the slot's job is under way.
    bool Start(int slot, Body body);
    // The same with the device at address (a page that always talks to one address).
    bool StartAt(int slot, int address, Body body);

    // Stops every job and waits for its worker; VrLock is freed for a worker that still held it.
    // Their results and end notices are dropped. UI thread.
    void StopAll();

    // Some job is under way (started, its end notice not handled yet).
    bool Any() const;
    bool IsUnderWay(int slot) const;
    // The slot's worker is still running (its end notice may already have come).
    bool IsRunning(int slot) const;
    bool AnyRunning() const;

private:
    friend class PageConversation;
    // What the page's thread keeps of the jobs, and what the workers hand it. The hand-overs wait
    // here, not in the event queue: they are the page's module's code, and go with the page.
    struct Shared {
        explicit Shared(CTablePage& p, Ended e) : page(p), ended(std::move(e)) {}
        CTablePage& page;
        CPageJobs jobs;
        Ended ended;
        std::mutex mutex;
        std::deque<std::function<void(Shared&)>> inbox;
    };
    // Any thread: queues onPage for the page's thread, which runs it if the page and its jobs are
    // still there.
    static void HandOver(const std::weak_ptr<Shared>& jobs, HWND page, std::function<void(Shared&)> onPage);

    CTablePage& page_;
    std::vector<std::unique_ptr<platform::Thread>> workers_;
    // The UI thread's view of the jobs; conversations reach it through a weak pointer, so that a
    // notice that arrives after the page went is dropped.
    std::shared_ptr<Shared> shared_;
};

} // namespace device
