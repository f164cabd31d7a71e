#pragma once

// The hand-over between the link and the frame monitor: the link's threads copy each monitor
// block in, the monitor thread takes them out in batches. The ring is allocated once and its
// lock is held only for a copy, so the link never waits on the monitor. When the ring is full the
// new block is dropped and counted: the monitor shows a gap, the link goes on.

#include "fieldlink/MonitorBlock.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <vector>

class CmdShowQueue {
public:
    using Block = std::array<BYTE, kMonitorBlockSize>;
    // About a minute of the busiest traffic a 1200-baud loop can carry.
    static constexpr std::size_t kDefaultCapacity = 1024;
    static constexpr std::size_t kMaxBatch = 128;

    explicit CmdShowQueue(std::size_t capacity = kDefaultCapacity);

    // Copies a 336-byte block in; false (the block dropped) when the ring is full.
    bool TryPush(const BYTE* block);
    // Waits for blocks and moves up to kMaxBatch of them, oldest first, into out (replacing its
    // content). False, with out empty, when stop was requested.
    bool WaitTake(std::vector<Block>& out, std::stop_token stop);

    std::size_t Size() const;
    std::uint64_t Dropped() const;

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable_any ready_;
    std::vector<Block> ring_;
    std::size_t head_ = 0; // oldest
    std::size_t count_ = 0;
    std::uint64_t dropped_ = 0;
};
