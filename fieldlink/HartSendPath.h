#pragma once

// The send path around the link core: one exchange at a time, whoever sends. It waits until the
// link lets a request start, writes the frame through the port writer on the caller's thread,
// waits for the answer and hands the caller its own reply.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartPortWriter.h"
#include "fieldlink/HartReply.h"

#include <atomic>
#include <chrono>
#include <mutex>

class HartSendPath {
public:
    static constexpr std::chrono::milliseconds kDefaultAnswerTimeout{3000};
    // The longest a request waits for this master's turn before it goes anyway.
    static constexpr std::chrono::milliseconds kDefaultLinkWait{2000};

    explicit HartSendPath(HartLinkCore& core) : core_(core) {}

    HartReply Transact(WORD command, BYTE index, const BYTE* data, BYTE length);

    // The port writer (not owned); null drops every frame.
    void SetPortWriter(HartPortWriter* writer) { writer_.store(writer); }
    void SetAnswerTimeout(std::chrono::milliseconds timeout) { answerTimeout_.store(timeout.count()); }
    void SetLinkWait(std::chrono::milliseconds wait) { linkWait_.store(wait.count()); }

private:
    HartLinkCore& core_;
    std::mutex exchangeMutex_; // one exchange at a time, whoever sends
    std::atomic<HartPortWriter*> writer_{nullptr};
    std::atomic<std::int64_t> answerTimeout_{kDefaultAnswerTimeout.count()};
    std::atomic<std::int64_t> linkWait_{kDefaultLinkWait.count()};
};
