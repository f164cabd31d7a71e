/*
 * Passes frames from the link to the open monitor through one atomic shared pointer, which attach
 * sets, detach clears and the callback reads.
 */
#include "app/CmdShowFeed.h"

#include "app/CmdShowQueue.h"

#include <atomic>

namespace {

std::atomic<std::shared_ptr<CmdShowQueue>> g_queue;

} // namespace

void CmdShowCallback(const BYTE* block)
{
    const std::shared_ptr<CmdShowQueue> queue = g_queue.load(std::memory_order_acquire);
    if (queue && block)
        queue->TryPush(block);
}

void AttachCmdShowQueue(std::shared_ptr<CmdShowQueue> queue)
{
    g_queue.store(std::move(queue), std::memory_order_release);
}

void DetachCmdShowQueue(const std::shared_ptr<CmdShowQueue>& queue)
{
    // A copy, because a failed exchange overwrites expected; a different queue attached meanwhile
    // stays in place.
    std::shared_ptr<CmdShowQueue> expected = queue;
    g_queue.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}
