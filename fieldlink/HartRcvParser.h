#pragma once

// The byte-wise receive parser: frames slave and burst messages one byte at a time and hands each
// complete frame to its sink. It owns no thread and no port.

#include "fieldlink/HartRcvRecord.h"
#include "fieldlink/HartRcvSink.h"

#include <atomic>

class HartRcvParser {
public:
    explicit HartRcvParser(HartRcvSink& sink) : sink_(sink) {}

    void Feed(BYTE b);
    void Feed(const BYTE* bytes, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            Feed(bytes[i]);
    }

    // Clears the record, the position and the expanded flag, and waits for a first preamble.
    void Reset();
    // The link state machine takes the line back after a complete frame.
    void SetIdle(bool clearRecord);

    BYTE State() const { return state_.load(std::memory_order_acquire); }
    BYTE MsgType() const { return msgType_.load(std::memory_order_acquire); }
    const HartRcvRecord& Record() const { return record_; }

private:
    void setState(BYTE s) { state_.store(s, std::memory_order_release); }
    void setMsgType(BYTE t)
    {
        record_.msgType = t;
        msgType_.store(t, std::memory_order_release);
    }
    void readStart(BYTE b);
    void readAddress(BYTE b);
    void readStatus(BYTE b);
    BYTE dataBytesExpected() const;

    HartRcvSink& sink_;
    HartRcvRecord record_;
    std::atomic<BYTE> state_{RCV_IDLE};
    std::atomic<BYTE> msgType_{MSG_NONE};
    unsigned position_ = 0;
    bool expanded_ = false;
};
