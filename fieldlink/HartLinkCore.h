#pragma once

// The link without its threads and port: the device records, the converter blocks, the receive
// parser with its dispatch to the response parsers, the link arbitration, the outstanding request
// and its reply, and the building of request frames. Bytes go in through Feed(); frames come out
// of PrepareRequest(); time comes from the platform clock, so tests set it. Every method may be
// called from any thread.
//
// Locks: the link lock guards the receive ring, the parser, the arbitration and the outstanding
// request; the store lock guards what others copy (records, converter blocks, the reply being
// filled, the last monitor block). The link lock is taken first.

#include "fieldlink/HartDevTable.h"
#include "fieldlink/HartFrameBuilder.h"
#include "fieldlink/HartLinkArbiter.h"
#include "fieldlink/HartRcvParser.h"
#include "fieldlink/HartReply.h"
#include "fieldlink/HartRspContext.h"
#include "fieldlink/HartRspRegistry.h"
#include "fieldlink/MonitorBlock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

// The monitor callbacks (this one and HartFrameMonitorFn): told of every frame written and
// processed, on the writer's or the reader's thread. They must not wait for other threads (the
// reader holds the link lock).
using HartCmdShowFn = void (*)();

inline constexpr std::size_t kRspTextSize = 128;
inline constexpr std::size_t kRcvRingSize = 1024;

class HartLinkCore : private HartRcvSink {
public:
    using WallClock = std::chrono::system_clock; // the monitor's times

    explicit HartLinkCore(const HartParserCatalog& catalog);
    HartLinkCore(const HartLinkCore&) = delete;
    HartLinkCore& operator=(const HartLinkCore&) = delete;

    // The link's time: the platform clock's monotonic milliseconds.
    static LinkTime Now();

    // --- receive side (the reader thread) ---
    // Appends the bytes of one read to the receive ring and drains it through the parser.
    void Feed(const BYTE* bytes, std::size_t n);
    BYTE ParserState() const { return parser_.State(); }
    BYTE ParserMsgType() const { return parser_.MsgType(); }

    // --- send side (the caller's thread; one request at a time) ---
    // Waits until a request may start (HartLinkArbiter::LineFree), at most timeoutMs. True when
    // the line became free; false on time-out or a stop request.
    bool WaitForLine(std::int64_t timeoutMs);
    void ClearMayTransmit();
    // Builds the request frame from the addressed record, makes it the outstanding request (its
    // reply starts with the request frame and no answer) and starts RT1. False (nothing changed)
    // for a request that cannot be framed.
    bool PrepareRequest(WORD command, BYTE index, const BYTE* data, std::size_t length, HartTxFrame& out);
    // The frame was handed to the port between the two times. Returns the request's monitor
    // block, times included, for the monitor callbacks.
    MonitorBlock MarkWritten(WallClock::time_point start, WallClock::time_point end);
    // Waits until the answer to the outstanding request was processed, at most timeoutMs.
    bool WaitForAnswer(std::int64_t timeoutMs);
    // Ends the outstanding request (a later answer no longer completes it) and hands its reply
    // out: result 0xF0 when its answer was processed, else 0xFE.
    HartReply EndRequest();

    // --- burst frames ---
    // Waits without limit for the next processed burst frame and copies its record; false when
    // the caller was asked to stop first.
    bool WaitForBurst(HartRcvRecord& out);
    // How many burst frames to this master were processed.
    std::uint64_t BurstCount() const
    {
        std::lock_guard lock(linkMutex_);
        return bursts_;
    }

    // --- time ---
    // Runs the arbitration steps that fell due.
    void Advance();
    // The link's clock work: runs each arbitration deadline when it falls due and sleeps while
    // none is pending, until stop. One thread of the library runs it.
    void RunDeadlines(std::stop_token stop);

    // --- monitor ---
    void SetCmdShow(HartCmdShowFn fn) { cmdShow_.store(fn); }
    void SetFrameMonitor(HartFrameMonitorFn fn) { frameMonitor_.store(fn); }
    // Tells both callbacks of a frame. While they run, CopyAnnounced() on their thread reads it.
    void Announce(const MonitorBlock& block) const;
    // Inside a monitor callback: copies the block it announces; false outside one.
    static bool CopyAnnounced(BYTE* out, std::size_t n);
    // The block of the last frame written or processed.
    void CopyMonitor(BYTE* out, std::size_t n) const;

    // --- registry ---
    HartRspRegistry& Registry() { return registry_; }
    // Rebuilds the parser registry for a device type (0: base and default sets only).
    void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision);

    // The state reset of link initialisation: parser sets entered, receive parser cleared,
    // arbitration back to DEV_WATCHING, records 0 to 15 and converter device blocks 0 to 5 zeroed.
    void ResetCommState();
    // Drops a frame the parser had begun (a new reader starts on a port opened anew).
    void ResetReceiver();
    void SetBurstPlus(int status);
    int BurstPlus();

    // --- state copies (consistent: taken under the store lock) ---
    void CopyDevTable(BYTE index, BYTE* out) const;
    void CopyConverterInfo(BYTE* out) const;
    void CopyConverterDevInfo(std::size_t block, BYTE* out) const;
    // Runs f(records) under the store lock, for the record operations of the exported interface.
    template <class F>
    auto WithRecords(F&& f)
    {
        std::lock_guard lock(storeMutex_);
        return f(records_);
    }
    // Runs f(arbiter, parser) under the link lock, after the arbitration was brought up to now.
    template <class F>
    auto WithArbiter(F&& f)
    {
        std::lock_guard lock(linkMutex_);
        arbiter_.Advance(Now(), parser_);
        return f(arbiter_, parser_);
    }

    // The current device's index, kept for the exported interface; burst frames go to the record
    // of the address they carry, whatever it says.
    void SetCurrentIndex(BYTE index)
    {
        if (index < kHartDevTableCount)
            currentIndex_.store(index);
    }
    BYTE CurrentIndex() const { return currentIndex_.load(); }
    WORD CurTypeCode() const { return curTypeCode_.load(); }

private:
    struct Outstanding {
        bool active = false;
        bool answered = false;
        bool shortForm = false;
        BYTE pollingAddress = 0;
        std::array<BYTE, 5> address{};
        WORD command = 0;
        HartReply reply; // under the store lock
    };

    void OnDelimiter() override;
    void OnFrame(HartRcvRecord& record) override;
    bool matchesOutstanding(const HartRcvRecord& r) const;
    MonitorBlock monitorReceived(const HartRcvRecord& r, WallClock::time_point end) const;
    // The record a burst frame belongs to: that of its polling address (short frame) or the first
    // whose long address it carries; 64 when none (store lock held).
    BYTE recordOf(const HartRcvRecord& frame) const;
    void indicate(HartRcvRecord& record, DWORD& textId, BYTE candidateIndex, bool& indexChosen);
    void fillReply(const HartRcvRecord& record, DWORD textId, bool indexChosen, const MonitorBlock& frame);
    // Something the waiters look at changed (link lock held).
    void changed();
    template <class Pred>
    bool waitLocked(std::unique_lock<std::mutex>& lock, Pred ready, std::int64_t timeoutMs);

    HartRspRegistry registry_;

    mutable std::mutex linkMutex_;
    std::condition_variable_any linkChanged_;
    std::uint64_t changes_ = 0;
    std::array<BYTE, kRcvRingSize> ring_{};
    WORD ringWrite_ = 0;
    WORD ringRead_ = 0;
    HartRcvParser parser_{*this};
    HartLinkArbiter arbiter_;
    bool frameCompleted_ = false; // the byte just fed completed a frame
    WallClock::time_point delimiterTime_{};
    Outstanding outstanding_;
    std::uint64_t bursts_ = 0; // burst frames processed

    mutable std::mutex storeMutex_;
    HartDevTables records_;
    ModbusHartInfo converterInfo_;
    HartRspContext::ConverterDevBlocks converterDevInfo_;
    MonitorBlock monitor_;
    HartRcvRecord burstRecord_;

    std::atomic<BYTE> currentIndex_{0};
    std::atomic<WORD> curTypeCode_{0};
    std::atomic<HartCmdShowFn> cmdShow_{nullptr};
    std::atomic<HartFrameMonitorFn> frameMonitor_{nullptr};
};
