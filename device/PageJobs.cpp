/*
 * Runs a page's device work on one worker thread per slot and brings the results back to the UI
 * thread. Starting a job takes a ticket for its slot, then the worker builds a PageConversation
 * and runs the body with it. What the body posts goes into the inbox in Shared, which a task on
 * the UI thread empties in order. Workers and queued tasks reach Shared through weak pointers, so
 * work arriving after the destructor dropped it goes nowhere.
 */
#include "device/PageJobs.h"

#include "base/TablePage.h"
#include "device/PageConversation.h"
#include "platform/UiThread.h"
#include "platform/Window.h"

#include <algorithm>

namespace device {

PageJobs::PageJobs(CTablePage& page, int slotCount, Ended ended)
    : page_(page), shared_(std::make_shared<Shared>(page, std::move(ended)))
{
    for (int i = 0; i < slotCount; ++i)
        workers_.push_back(std::make_unique<platform::Thread>());
}

PageJobs::~PageJobs()
{
    StopAll();
    shared_.reset();
}

bool PageJobs::Start(int slot, Body body)
{
    return StartAt(slot, page_.DeviceIndex(), std::move(body));
}

bool PageJobs::StartAt(int slot, int address, Body body)
{
    if (address < 0 || slot < 0 || slot >= static_cast<int>(workers_.size()))
        return false;
    platform::Thread& worker = *workers_[static_cast<std::size_t>(slot)];
    if (!shared_->jobs.MayStart(slot, worker))
        return false;
    // The ticket is tied to the page's own device, not to address: a job started for another
    // address also goes stale when the page changes device.
    const LPARAM ticket = shared_->jobs.Begin(slot, page_.DeviceIndex());
    CTablePage& page = page_;
    std::weak_ptr<Shared> jobs = shared_;
    return worker.Start([&page, slot, ticket, address, jobs = std::move(jobs), body = std::move(body)] {
        // Lives exactly as long as the body, so its destructor frees the locks and queues the end
        // notice on every return path.
        PageConversation talk(page, slot, ticket, address, jobs);
        body(talk);
    });
}

void PageJobs::HandOver(const std::weak_ptr<Shared>& jobs, HWND page, std::function<void(Shared&)> onPage)
{
    {
        const std::shared_ptr<Shared> shared = jobs.lock();
        if (!shared)
            return; // the page went: nothing to hand over
        std::lock_guard lock(shared->mutex);
        shared->inbox.push_back(std::move(onPage));
    }
    // Each hand-over posts a task, but the first to run empties the whole inbox; later ones find
    // nothing and return.
    platform::PostToThread(platform::UiThread(), [jobs, page] {
        // This strong pointer keeps the inbox and its mutex alive even if a hand-over below
        // destroys the page and its PageJobs.
        const std::shared_ptr<Shared> shared = jobs.lock();
        // A page that went, and its jobs with it, hears nothing (also when one of these made it go).
        while (shared && platform::FromHandle(page)) {
            std::function<void(Shared&)> next;
            {
                // Held only to take one entry out: the entry runs unlocked, so it can start jobs
                // or queue more work without a deadlock.
                std::lock_guard lock(shared->mutex);
                if (shared->inbox.empty())
                    return;
                next = std::move(shared->inbox.front());
                shared->inbox.pop_front();
            }
            next(*shared);
        }
    });
}

void PageJobs::StopAll()
{
    // Workers are stopped before the job states are cleared, so what they queue on their way out
    // is dropped as well.
    for (const auto& worker : workers_)
        page_.CleanThread(*worker);
    if (shared_)
        shared_->jobs.Clear();
}

bool PageJobs::Any() const
{
    return shared_->jobs.Any();
}

bool PageJobs::IsUnderWay(int slot) const
{
    return shared_->jobs.IsUnderWay(slot);
}

bool PageJobs::IsRunning(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(workers_.size())
        && workers_[static_cast<std::size_t>(slot)]->IsRunning();
}

bool PageJobs::AnyRunning() const
{
    return std::any_of(workers_.begin(), workers_.end(), [](const auto& w) { return w->IsRunning(); });
}

} // namespace device
