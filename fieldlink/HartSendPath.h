#pragma once

// The send path around the link core: one exchange at a time, whoever sends, in the order the
// callers came. It waits until the link lets a request start, writes the frame through the port
// writer on the caller's thread, waits for the answer and hands the caller its own reply.
//
// A caller waits for its turn at most ExchangeWait(): the time the retry rule's three sends take
// when each waits for the line and goes unanswered. A caller still waiting then gets the reply
// of a request that was not answered (0xFE) without sending, never a wait without end.

#include "fieldlink/HartExchangeQueue.h"
#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartLinkTuning.h"
#include "fieldlink/HartPortWriter.h"
#include "fieldlink/HartReply.h"

#include <atomic>
#include <chrono>

class HartSendPath {
public:
    static constexpr std::chrono::milliseconds kDefaultAnswerTimeout = fieldlink::kDefaultAnswerWait;
    // The longest a request waits for this master's turn before it goes anyway.
    static constexpr std::chrono::milliseconds kDefaultLinkWait = fieldlink::kDefaultLinkWait;
    // The sends of the retry rule a caller's turn may wait for.
    static constexpr int kTurnWaitSends = 3;

    explicit HartSendPath(HartLinkCore& core) : core_(core) {}

    HartReply Transact(WORD command, BYTE index, const BYTE* data, BYTE length);

    // The port writer (not owned); null drops every frame.
    void SetPortWriter(HartPortWriter* writer) { writer_.store(writer); }
    void SetAnswerTimeout(std::chrono::milliseconds timeout) { answerTimeout_.store(timeout.count()); }
    void SetLinkWait(std::chrono::milliseconds wait) { linkWait_.store(wait.count()); }
    // The longest a caller waits for its turn, from the answer wait and the line wait.
    std::chrono::milliseconds ExchangeWait() const
    {
        return std::chrono::milliseconds(kTurnWaitSends * (answerTimeout_.load() + linkWait_.load()));
    }
    // Callers waiting for their turn.
    std::size_t Waiting() const { return queue_.Waiting(); }

private:
    HartLinkCore& core_;
    HartExchangeQueue queue_; // one exchange at a time, whoever sends, first come first served
    std::atomic<HartPortWriter*> writer_{nullptr};
    std::atomic<std::int64_t> answerTimeout_{kDefaultAnswerTimeout.count()};
    std::atomic<std::int64_t> linkWait_{kDefaultLinkWait.count()};
};
