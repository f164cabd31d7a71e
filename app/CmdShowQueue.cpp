/*
 * Keeps blocks in a fixed ring guarded by one mutex: the oldest is at head_ and the next free slot
 * lies count_ places further on, modulo the capacity.
 */
#include "app/CmdShowQueue.h"

#include <algorithm>
#include <cstring>

// At least one slot, since the capacity is the divisor of every index calculation.
CmdShowQueue::CmdShowQueue(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1))
{
    ring_.resize(capacity_);
}

bool CmdShowQueue::TryPush(const BYTE* block)
{
    if (!block)
        return false;
    {
        std::lock_guard lock(mutex_);
        if (count_ == capacity_) {
            ++dropped_;
            return false;
        }
        // With capacity 4, head_ 3 and count_ 2, the block goes to slot 5 % 4 = 1.
        std::memcpy(ring_[(head_ + count_) % capacity_].data(), block, kMonitorBlockSize);
        ++count_;
    }
    ready_.notify_one();
    return true;
}

bool CmdShowQueue::WaitTake(std::vector<Block>& out, std::stop_token stop)
{
    out.clear();
    std::unique_lock lock(mutex_);
    // The wait returns the predicate's value on a stop, so blocks still queued are handed out
    // before false is returned.
    if (!ready_.wait(lock, stop, [this] { return count_ > 0; }))
        return false;
    const std::size_t n = std::min(count_, kMaxBatch);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(ring_[(head_ + i) % capacity_]);
    head_ = (head_ + n) % capacity_;
    count_ -= n;
    return true;
}

std::size_t CmdShowQueue::Size() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

std::uint64_t CmdShowQueue::Dropped() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}
