#pragma once

// The turn of the link's callers: one exchange at a time, served in the order the callers came.
// A caller waits for its turn at most the time it is given and no longer than its thread runs:
// a stop request ends the wait. A caller that gives up leaves the queue without its turn, and
// those behind it keep their order.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

class HartExchangeQueue {
public:
    // Waits until every caller that came earlier had its turn and left, at most timeoutMs on the
    // platform clock. True: the caller has the turn until it calls Leave().
    bool Enter(std::int64_t timeoutMs);
    // Ends the turn of the caller that entered.
    void Leave();
    // Callers waiting for their turn (the one that has it not counted).
    std::size_t Waiting() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<std::uint64_t> waiting_; // tickets, earliest first
    std::uint64_t nextTicket_ = 0;
    bool taken_ = false;
};
