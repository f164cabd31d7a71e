#pragma once

// The link without its threads and port: the device records, the converter blocks, the answer
// copy, the response text, the monitor block, the receive parser with its dispatch to the response
// parsers, and the building of request frames. Bytes go in through Feed(); frames come out of
// PrepareRequest(); a processed answer is announced to the observer. Every method may be called
// from any thread.

#include "fieldlink/HartDevTable.h"
#include "fieldlink/HartFrameBuilder.h"
#include "fieldlink/HartLinkFlags.h"
#include "fieldlink/HartRcvParser.h"
#include "fieldlink/HartRspContext.h"
#include "fieldlink/HartRspRegistry.h"
#include "fieldlink/MonitorBlock.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>

// Told when an acknowledge to the outstanding request or a burst frame to this master was processed.
class HartLinkObserver {
public:
    virtual ~HartLinkObserver() = default;
    virtual void OnAnswer() = 0;
    virtual void OnBurst() = 0;
};

using HartCmdShowFn = void (*)();

inline constexpr std::size_t kRspTextSize = 128;
inline constexpr std::size_t kRcvRingSize = 1024;

class HartLinkCore : private HartRcvSink {
public:
    using Clock = std::chrono::system_clock;

    explicit HartLinkCore(const HartParserCatalog& catalog);
    HartLinkCore(const HartLinkCore&) = delete;
    HartLinkCore& operator=(const HartLinkCore&) = delete;

    // --- receive side (the reader thread) ---
    // Appends the bytes of one read to the receive ring and drains it through the parser.
    void Feed(const BYTE* bytes, std::size_t n);
    BYTE ParserState() const { return parser_.State(); }
    BYTE ParserMsgType() const { return parser_.MsgType(); }
    // Runs f(parser) under the receive lock, so that the link state machine can take the line
    // back after RCV_DONE without meeting a frame the reader has begun.
    template <class F>
    auto WithParser(F&& f)
    {
        std::lock_guard lock(rxMutex_);
        return f(parser_);
    }

    // --- send side (the caller's thread) ---
    // Builds the request frame from the addressed record, makes it the outstanding request, copies
    // it to the monitor and sets the link flags. False (nothing changed) for a bad request.
    bool PrepareRequest(WORD command, BYTE index, const BYTE* data, std::size_t length, HartTxFrame& out);
    // The frame was handed to the port between the two times.
    void MarkWritten(Clock::time_point start, Clock::time_point end);
    // The wait for the outstanding request ended; a later acknowledge no longer completes it.
    void EndRequest();

    // --- registry ---
    HartRspRegistry& Registry() { return registry_; }
    // Rebuilds the parser registry for a device type (0: base and default sets only).
    void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision);

    // The state reset of link initialisation: parser sets entered, response text and receive
    // parser cleared, records 0 to 15 and converter device blocks 0 to 5 zeroed.
    void ResetCommState();

    // --- state copies (consistent: taken under the store lock) ---
    void CopyDevTable(BYTE index, BYTE* out) const;
    HartRcvRecord AnswerCopy() const;
    void CopyRspText(char16_t* out) const; // kRspTextSize characters
    void CopyMonitor(BYTE* out, std::size_t n) const;
    void CopyConverterInfo(BYTE* out) const;
    void CopyConverterDevInfo(std::size_t block, BYTE* out) const;
    // Runs f(records) under the store lock, for the record operations of the exported interface.
    template <class F>
    auto WithRecords(F&& f)
    {
        std::lock_guard lock(storeMutex_);
        return f(records_);
    }

    void SetCurrentIndex(BYTE index)
    {
        if (index < kHartDevTableCount)
            currentIndex_.store(index);
    }
    BYTE CurrentIndex() const { return currentIndex_.load(); }
    WORD CurTypeCode() const { return curTypeCode_.load(); }

    HartLinkFlags& Flags() { return flags_; }
    void SetObserver(HartLinkObserver* observer) { observer_.store(observer); }
    void SetCmdShow(HartCmdShowFn fn) { cmdShow_.store(fn); }
    void CallCmdShow() const
    {
        if (HartCmdShowFn fn = cmdShow_.load())
            fn();
    }

private:
    struct Outstanding {
        bool active = false;
        bool shortForm = false;
        BYTE pollingAddress = 0;
        std::array<BYTE, 5> address{};
        WORD command = 0;
    };

    void OnDelimiter() override;
    void OnFrame(HartRcvRecord& record) override;
    bool matchesOutstanding(const HartRcvRecord& r) const;
    void monitorReceived(const HartRcvRecord& r, Clock::time_point end);
    BYTE indicate(HartRcvRecord& record);

    HartRspRegistry registry_;
    HartLinkFlags flags_;

    std::mutex rxMutex_; // the ring, the parser and the processing of a frame
    std::array<BYTE, kRcvRingSize> ring_{};
    WORD ringWrite_ = 0;
    WORD ringRead_ = 0;
    HartRcvParser parser_{*this};
    Clock::time_point delimiterTime_{};

    mutable std::mutex storeMutex_; // everything below, as others copy it
    HartDevTables records_;
    ModbusHartInfo converterInfo_;
    HartRspContext::ConverterDevBlocks converterDevInfo_;
    HartRcvRecord answer_;
    QString rspTextObject_;
    std::array<char16_t, kRspTextSize> rspText_{};
    MonitorBlock monitor_;
    Outstanding outstanding_;

    std::atomic<BYTE> currentIndex_{0};
    std::atomic<WORD> curTypeCode_{0};
    std::atomic<HartLinkObserver*> observer_{nullptr};
    std::atomic<HartCmdShowFn> cmdShow_{nullptr};
};
