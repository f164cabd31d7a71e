#pragma once

// A retry window in whole seconds: callers that repeat a HART command start one before the first
// try and stop retrying once IsOverTime reports the window is over. Copyable; one thread each.

#include <cstdint>

class XTimer {
public:
    XTimer() = default;

    // Window from [HartCommandSend] RetryTimeOver of Setting.ini in the program folder (30 when
    // the file or key is missing); starts it now. Always 0.
    int Begin();
    // Starts a window of the given seconds now. Always 0.
    int Begin(int seconds);

    // True exactly when more whole seconds than the window have passed since Begin.
    bool IsOverTime();
    // Changes the window; the start stays.
    void SetOverTime(int seconds) { timeout_ = seconds; }
    int GetOverTime() const { return static_cast<int>(timeout_); }
    // Seconds since Begin.
    std::int64_t GetTimeCost();

private:
    std::int64_t start_ = 0;
    std::int64_t last_ = 0;
    std::int64_t timeout_ = 0;
};
