#pragma once

// The send path around the link core: waits until the link may transmit, writes the frame through
// the port writer on the caller's thread and waits for the answer.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartPortWriter.h"

#include "platform/Event.h"

#include <atomic>
#include <chrono>
#include <mutex>

// Send results.
enum : BYTE {
    HART_SEND_ANSWERED = 0xF0,
    HART_SEND_LATE_EVENT = 0xFD,
    HART_SEND_NO_ANSWER = 0xFE,
    HART_SEND_REFUSED = 0xFF,
};

class HartSendPath : public HartLinkObserver {
public:
    static constexpr std::chrono::milliseconds kDefaultAnswerTimeout{3000};
    static constexpr int kMaxLinkWaitSleeps = 2000;

    explicit HartSendPath(HartLinkCore& core);
    ~HartSendPath() override;

    BYTE SendCmd(WORD command, BYTE index, const BYTE* data, BYTE length);
    // Waits for the next processed burst frame; command := its command's low byte; returns the
    // answer copy's index byte.
    BYTE RcvBurstCmd(BYTE& command);

    // The port writer (not owned); null drops every frame.
    void SetPortWriter(HartPortWriter* writer) { writer_.store(writer); }
    void SetAnswerTimeout(std::chrono::milliseconds timeout) { answerTimeout_.store(timeout.count()); }
    // How many 1-ms sleeps the link wait takes at most before it sends anyway.
    void SetLinkWaitSleeps(int sleeps) { linkWaitSleeps_.store(sleeps); }

    void OnAnswer() override { responseEvent_.Set(); }
    void OnBurst() override { burstEvent_.Set(); }

private:
    void waitForLink();
    BYTE waitCmdRsp(DWORD timeoutMs);

    HartLinkCore& core_;
    std::mutex exchangeMutex_; // one exchange at a time, whoever sends
    std::atomic<HartPortWriter*> writer_{nullptr};
    std::atomic<std::int64_t> answerTimeout_{kDefaultAnswerTimeout.count()};
    std::atomic<int> linkWaitSleeps_{kMaxLinkWaitSleeps};
    // Auto-reset, made with the library, so that a send before the first open has them; their
    // waits end on the waiting thread's stop request.
    platform::Event responseEvent_{false, false};
    platform::Event burstEvent_{false, false};
};
