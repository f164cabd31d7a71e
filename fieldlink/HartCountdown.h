#pragma once

#include <atomic>
#include <cstdint>

// A millisecond countdown of the link: started by the send and receive paths, decremented by the
// 1-ms link timer, its expiry read by the link state machine.
class HartCountdown {
public:
    void Start(std::int32_t ms)
    {
        expired_.store(false);
        count_.store(ms);
    }
    void Stop()
    {
        count_.store(0);
        expired_.store(false);
    }
    // One millisecond passed.
    void Tick()
    {
        std::int32_t c = count_.load();
        while (c > 0 && !count_.compare_exchange_weak(c, c - 1)) {
        }
        if (c == 1)
            expired_.store(true);
    }
    std::int32_t Remaining() const { return count_.load(); }
    bool Expired() const { return expired_.load(); }

private:
    std::atomic<std::int32_t> count_{0};
    std::atomic<bool> expired_{false};
};
