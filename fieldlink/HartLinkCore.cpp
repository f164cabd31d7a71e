/*
 * Pairs one outstanding request at a time with its answer, and keeps the device records, the last
 * burst frame and the monitor block current. A request passes through WaitForLine, PrepareRequest,
 * MarkWritten, WaitForAnswer and EndRequest, in that order. Meanwhile Feed pushes received bytes
 * through the ring into the parser, which calls back into OnFrame on the same thread with the link
 * lock still held. Waiters learn of progress through the changes_ counter and linkChanged_.
 * Arbitration deadlines are stepped by whichever method comes first: a receiver, a sender, a
 * waiter or RunDeadlines.
 */
#include "fieldlink/HartLinkCore.h"

#include "fieldlink/FieldlinkLog.h"

#include "platform/Clock.h"
#include "platform/Thread.h"
#include "platform/WinConst.h"

#include <algorithm>

namespace {

// The monitor block that the callbacks running on this thread announce.
thread_local const MonitorBlock* t_announced = nullptr;

} // namespace

HartLinkCore::HartLinkCore(const HartParserCatalog& catalog) : registry_(catalog)
{
    records_.fill(HartDevTable::Initial());
}

LinkTime HartLinkCore::Now()
{
    return LinkTime(platform::GetClock().NowMs());
}

// The counter is what makes a wake-up count: waiters compare it with the value they saw before
// sleeping, so a spurious wake-up is ignored and a change made just before the sleep is not lost.
void HartLinkCore::changed()
{
    ++changes_;
    linkChanged_.notify_all();
}

// Waits for a condition of the link state while also stepping the arbitration, so a waiter does
// not depend on the clock thread to see a deadline pass. The lock must be the link lock, held on
// entry; it is held again on return.
template <class Pred>
bool HartLinkCore::waitLocked(std::unique_lock<std::mutex>& lock, Pred ready, std::int64_t timeoutMs)
{
    platform::Clock& clock = platform::GetClock();
    // A negative time-out counts as zero, which still tests the condition once.
    const std::int64_t end = clock.NowMs() + std::max<std::int64_t>(timeoutMs, 0);
    for (;;) {
        const LinkTime now = Now();
        if (arbiter_.Advance(now, parser_))
            changed();
        // Tested before the time-out, so a condition that comes true exactly at the end still
        // counts as success.
        if (ready())
            return true;
        if (now.count() >= end || platform::StopRequested())
            return false;
        // Wake for the next deadline of the arbitration too: the state is brought up to each one.
        std::int64_t wait = end - now.count();
        // With 500 ms left and a deadline due in 305 ms the sleep is 305 ms; a deadline already
        // past gives 0, one beyond the end leaves the 500.
        if (const std::optional<LinkTime> next = arbiter_.NextDeadline())
            wait = std::clamp<std::int64_t>(next->count() - now.count(), 0, wait);
        // Taken after the arbitration step above, so this thread's own changed() does not wake it
        // again.
        const std::uint64_t seen = changes_;
        clock.WaitFor(linkChanged_, lock, platform::CurrentStopToken(), static_cast<DWORD>(wait),
                      [&] { return changes_ != seen; });
    }
}

// --- receive side ---

void HartLinkCore::Feed(const BYTE* bytes, std::size_t n)
{
    std::lock_guard lock(linkMutex_);
    const LinkTime now = Now();
    // Deadlines that ran out before this read are stepped before its bytes are looked at. The
    // result can be ignored because changed() is called at the end in any case.
    arbiter_.Advance(now, parser_);
    // The ring is drained completely after every append, so an append never fills it: a full
    // ring would have its write position on its read position and look empty.
    constexpr std::size_t kMaxAppend = kRcvRingSize - 1;
    // A read of 2500 bytes is handled as 1023, 1023 and 454.
    while (n > 0) {
        const std::size_t chunk = std::min(n, kMaxAppend);
        for (std::size_t i = 0; i < chunk; ++i) {
            // Both indexes may rest at 1024 after a drain and wrap only when next used, so 1024
            // and 0 stand for the same place.
            if (ringWrite_ >= kRcvRingSize)
                ringWrite_ = 0;
            ring_[ringWrite_++] = bytes[i];
        }
        while (ringRead_ != ringWrite_) {
            if (ringRead_ >= kRcvRingSize) {
                ringRead_ = 0;
                if (ringRead_ == ringWrite_)
                    break;
            }
            // Set again by OnFrame, which the parser calls from inside the Feed below.
            frameCompleted_ = false;
            parser_.Feed(ring_[ringRead_++]);
            // Each frame gets its own step, before a following frame can begin.
            if (frameCompleted_)
                arbiter_.OnFrameComplete(now, parser_);
        }
        bytes += chunk;
        n -= chunk;
    }
    // One wake-up serves the whole read. Waiters could not run earlier anyway, as the link lock is
    // held throughout.
    changed();
}

void HartLinkCore::OnDelimiter()
{
    arbiter_.OnDelimiter();
    delimiterTime_ = WallClock::now();
}

// Decides whether an acknowledge frame answers the outstanding request. After EndRequest nothing
// matches, so a late answer is shown on the monitor but not stored.
bool HartLinkCore::matchesOutstanding(const HartRcvRecord& r) const
{
    const Outstanding& o = outstanding_;
    if (!o.active)
        return false;
    // A short-form request was sent without knowing the long address, so only command 0 from the
    // same polling address can answer it.
    if (o.shortForm)
        return r.command == 0 && !r.longAddressFlag && !r.expanded && r.index == o.pollingAddress;
    // A device that does not know command 31 refuses an expanded request with a plain answer to
    // command 31 (status bytes only).
    const bool refusedExpansion = o.command > 255 && !r.expanded && r.command == kHartExpandedCommand;
    if (r.command != o.command && !refusedExpansion)
        return false;
    // The top two bits of the first address byte carry the master and burst flags, not the
    // device's identity: 0xA6 and 0x26 both compare as 0x26.
    if (!r.longAddressFlag || (r.longAddress[0] & 0x3F) != (o.address[0] & 0x3F))
        return false;
    return std::equal(r.longAddress.begin() + 1, r.longAddress.end(), o.address.begin() + 1);
}

// Rebuilds the frame as it stood on the wire, preambles included, since the parser keeps only
// their number. Needs the delimiter time OnDelimiter noted for this same frame.
MonitorBlock HartLinkCore::monitorReceived(const HartRcvRecord& r, WallClock::time_point end) const
{
    BYTE frame[254 + 1 + 5 + 1 + 1 + 2 + 2 + 255 + 1];
    std::size_t n = std::min<std::size_t>(r.preambles, 254);
    std::fill_n(frame, n, BYTE{0xFF});
    n += r.WireBytes(frame + n);
    frame[n++] = r.checksum;
    MonitorBlock block;
    // The buffer has room for the longest frame, but the block takes at most 255 bytes: after 20
    // preambles, 235 remain for the rest.
    block.SetFrame(r.msgType == MSG_BACK ? MonitorKind::ReceivedBurst : MonitorKind::Received, frame,
                   std::min<std::size_t>(n, 255));
    block.SetTime(MonitorOffset::DelimiterTime, delimiterTime_);
    block.SetTime(MonitorOffset::ChecksumTime, end);
    return block;
}

// Runs the parser registered for the command, which works on the shared records, so the store lock
// must be held. Without a parser, textId and indexChosen keep the values the caller set.
void HartLinkCore::indicate(HartRcvRecord& record, DWORD& textId, BYTE candidateIndex, bool& indexChosen)
{
    FieldlinkLog().Write(5, "HartIndicateComm start !!!");
    if (HartRspParser parser = registry_.Find(record.command)) {
        HartRspContext ctx(records_, converterInfo_, converterDevInfo_, record, textId, candidateIndex);
        parser(ctx, record.data.data(), record.dataCount);
        indexChosen = ctx.IndexChosen();
    }
    FieldlinkLog().Write(5, "HartIndicateComm End !!!");
}

BYTE HartLinkCore::recordOf(const HartRcvRecord& frame) const
{
    // The short address is itself the record number; one beyond the table gives the same "none"
    // value as a failed search.
    if (!frame.longAddressFlag)
        return frame.index < kHartDevTableCount ? frame.index : static_cast<BYTE>(kHartDevTableCount);
    for (std::size_t i = 0; i < kHartDevTableCount; ++i) {
        const HartDevTable& r = records_[i];
        // A record no device's identity answer ever filled has no address to match.
        if (r.u8(DevTableOffset::LongAddress) == 0)
            continue;
        bool match = (r.u8(DevTableOffset::LongAddress) & 0x3F) == (frame.longAddress[0] & 0x3F);
        for (std::size_t k = 1; k < DevTableOffset::LongAddressSize && match; ++k)
            match = r.u8(DevTableOffset::LongAddress + k) == frame.longAddress[k];
        if (match)
            return static_cast<BYTE>(i);
    }
    return static_cast<BYTE>(kHartDevTableCount);
}

// Needs the store lock and a matching outstanding request. The polling address is a valid record
// number because PrepareRequest refuses others.
void HartLinkCore::fillReply(const HartRcvRecord& record, DWORD textId, bool indexChosen, const MonitorBlock& frame)
{
    HartReply& reply = outstanding_.reply;
    reply.responseCode = record.rspCode;
    reply.deviceStatus = record.devStatus;
    reply.command = record.command;
    reply.recordIndex = indexChosen ? record.index : static_cast<BYTE>(kHartDevTableCount);
    // What the parser just stored, before any other frame can change the record.
    reply.record = records_[outstanding_.pollingAddress];
    reply.dataCount = record.dataCount;
    reply.data = record.data;
    reply.textId = textId;
    reply.answerFrame = frame;
}

void HartLinkCore::OnFrame(HartRcvRecord& record)
{
    // Set before the checks below, so a frame with a wrong checksum or of another type still gets
    // its arbitration step in Feed.
    frameCompleted_ = true;
    const WallClock::time_point end = WallClock::now();
    FieldlinkLog().Write(5, "ProcessRcvFrame start !!!");
    if (record.msgType != MSG_ACK && record.msgType != MSG_BACK)
        return;
    if (record.ComputedChecksum() != record.checksum)
        return;
    const bool burst = record.msgType == MSG_BACK;
    const bool ours = !burst && matchesOutstanding(record);
    // Bit 7 marks the first status byte as a communication error: 0x88 is one, 0x08 is an ordinary
    // response code.
    const bool commError = (record.rspCode & 0x80) != 0;
    MonitorBlock block;
    {
        std::lock_guard lock(storeMutex_);
        if (!burst && !ours) {
            // Not the answer to the outstanding request: shown, never stored.
            block = monitorReceived(record, end);
        } else if (commError) {
            // The slave reports a communication error: nothing to parse, nobody to wake. The
            // request's reply carries it all the same.
            block = monitorReceived(record, end);
            if (ours)
                fillReply(record, ErrCodeId::NoText, false, block);
        } else {
            DWORD textId = ErrCodeId::NoCommandSpecificErrors;
            bool indexChosen = false;
            // The answer to a request belongs to the record that request addressed; a burst frame
            // to the record of the address it carries.
            indicate(record, textId, burst ? recordOf(record) : outstanding_.pollingAddress, indexChosen);
            FieldlinkLog().Write(5, "SaveCmdCache start !!!");
            block = monitorReceived(record, end);
            if (burst)
                burstRecord_ = record;
            else
                fillReply(record, textId, indexChosen, block);
            FieldlinkLog().Write(5, "SaveCmdCache End !!!");
        }
        monitor_ = block;
    }
    // Called after the store lock is released, so a callback can copy records or the monitor
    // block. The link lock is still held here, so a callback on this thread must not call a method
    // that takes it.
    Announce(block);
    FieldlinkLog().Write(5, "g_local_cmd_show_pfn End !!!");
    // After a communication error the request stays open: a later good answer overwrites the
    // reply, and if none comes EndRequest reports no answer with the error's status bytes in it.
    if (!commError) {
        if (burst) {
            ++bursts_;
        } else if (ours) {
            outstanding_.answered = true;
            arbiter_.OnAnswered();
        }
    }
    FieldlinkLog().Write(5, "ProcessRcvFrame End !!!");
}

// --- send side ---

bool HartLinkCore::WaitForLine(std::int64_t timeoutMs)
{
    std::unique_lock lock(linkMutex_);
    return waitLocked(lock, [&] { return arbiter_.LineFree(parser_); }, timeoutMs);
}

void HartLinkCore::ClearMayTransmit()
{
    std::lock_guard lock(linkMutex_);
    arbiter_.ClearMayTransmit();
}

bool HartLinkCore::PrepareRequest(WORD command, BYTE index, const BYTE* data, std::size_t length,
                                  HartTxFrame& out)
{
    if (index >= kHartDevTableCount)
        return false;
    std::lock_guard link(linkMutex_);
    std::lock_guard store(storeMutex_);
    const HartDevTable& record = records_[index];
    std::array<BYTE, 5> address{};
    record.read(DevTableOffset::LongAddress, address.data(), address.size());
    // Nothing has been changed up to here, so a request that cannot be framed leaves the previous
    // state intact.
    if (!HartFrameBuilder::Build(command, index, address, data, length, out))
        return false;
    const LinkTime now = Now();
    arbiter_.Advance(now, parser_);
    arbiter_.OnRequestBuilt(now, out.length);
    curTypeCode_.store(record.u16(DevTableOffset::TypeCode));
    // Made outstanding before the frame is written, so even an answer that arrives before
    // MarkWritten finds its request.
    outstanding_.active = true;
    outstanding_.answered = false;
    outstanding_.shortForm = HartFrameBuilder::FormOf(command) == HartFrameForm::Short;
    outstanding_.pollingAddress = index;
    outstanding_.address = address;
    outstanding_.command = command;
    outstanding_.reply = HartReply{};
    outstanding_.reply.result = HART_SEND_NO_ANSWER;
    outstanding_.reply.index = index;
    outstanding_.reply.record = record;
    outstanding_.reply.requestFrame.SetFrame(MonitorKind::Sent, out.bytes.data(), out.length);
    monitor_ = outstanding_.reply.requestFrame;
    changed();
    return true;
}

MonitorBlock HartLinkCore::MarkWritten(WallClock::time_point start, WallClock::time_point end)
{
    std::lock_guard link(linkMutex_);
    MonitorBlock sent;
    {
        std::lock_guard store(storeMutex_);
        MonitorBlock& request = outstanding_.reply.requestFrame;
        request.SetTime(MonitorOffset::SendStartTime, start);
        request.SetTime(MonitorOffset::SendEndTime, end);
        // An answer processed before the writer got here stays the last frame.
        if (monitor_.Kind() == MonitorKind::Sent)
            monitor_ = request;
        // Copied under the lock so that the caller can announce the block without holding one.
        sent = request;
    }
    arbiter_.OnRequestWritten(Now(), parser_);
    changed();
    return sent;
}

bool HartLinkCore::WaitForAnswer(std::int64_t timeoutMs)
{
    std::unique_lock lock(linkMutex_);
    return waitLocked(lock, [&] { return outstanding_.answered; }, timeoutMs);
}

HartReply HartLinkCore::EndRequest()
{
    std::lock_guard link(linkMutex_);
    arbiter_.Advance(Now(), parser_);
    // Read in the same locked section that clears active, so an answer either counts fully or
    // comes too late.
    const bool answered = outstanding_.active && outstanding_.answered;
    arbiter_.OnWaitEnded(answered);
    outstanding_.active = false;
    HartReply reply;
    {
        std::lock_guard store(storeMutex_);
        reply = outstanding_.reply;
    }
    reply.result = answered ? HART_SEND_ANSWERED : HART_SEND_NO_ANSWER;
    changed();
    return reply;
}

// --- burst frames ---

bool HartLinkCore::WaitForBurst(HartRcvRecord& out)
{
    std::unique_lock lock(linkMutex_);
    // Only frames processed after this point count. Several may arrive in one read; the caller
    // then gets the last of them, as burstRecord_ holds just one.
    const std::uint64_t seen = bursts_;
    if (!platform::GetClock().WaitFor(linkChanged_, lock, platform::CurrentStopToken(), INFINITE,
                                      [&] { return bursts_ != seen; }))
        return false;
    std::lock_guard store(storeMutex_);
    out = burstRecord_;
    return true;
}

// --- time ---

void HartLinkCore::Advance()
{
    std::lock_guard lock(linkMutex_);
    if (arbiter_.Advance(Now(), parser_))
        changed();
}

void HartLinkCore::RunDeadlines(std::stop_token stop)
{
    std::unique_lock lock(linkMutex_);
    while (!stop.stop_requested()) {
        const LinkTime now = Now();
        if (arbiter_.Advance(now, parser_))
            changed();
        // Any changed() ends the sleep, so a deadline started meanwhile, such as the one
        // PrepareRequest sets, is picked up by asking for the next deadline again.
        const std::uint64_t seen = changes_;
        const auto woken = [&] { return changes_ != seen; };
        // Nothing pending: sleep until something happens on the line or in the send path.
        if (const std::optional<LinkTime> next = arbiter_.NextDeadline())
            linkChanged_.wait_for(lock, stop, std::max(*next - now, LinkTime(0)), woken);
        else
            linkChanged_.wait(lock, stop, woken);
    }
}

// --- monitor ---

void HartLinkCore::Announce(const MonitorBlock& block) const
{
    // Kept and restored so that an announcement made from within a callback does not end the outer
    // one. The pointer is valid only while the callbacks run.
    const MonitorBlock* outer = t_announced;
    t_announced = &block;
    if (HartCmdShowFn fn = cmdShow_.load())
        fn();
    if (HartFrameMonitorFn fn = frameMonitor_.load())
        fn(block.data());
    t_announced = outer;
}

bool HartLinkCore::CopyAnnounced(BYTE* out, std::size_t n)
{
    // The pointer is per thread, so no lock is needed, and a thread other than the one running the
    // callback gets false.
    if (!t_announced)
        return false;
    t_announced->read(0, out, std::min(n, kMonitorBlockSize));
    return true;
}

void HartLinkCore::CopyMonitor(BYTE* out, std::size_t n) const
{
    std::lock_guard lock(storeMutex_);
    monitor_.read(0, out, std::min(n, kMonitorBlockSize));
}

// --- registry and state ---

void HartLinkCore::SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision)
{
    registry_.EnterSets({typeCode, deviceRevision, softwareRevision});
}

void HartLinkCore::ResetCommState()
{
    // Done before either lock is taken; the two locks below are then held one after the other, not
    // nested.
    SpecialRcv(0, 0, 0);
    {
        std::lock_guard lock(linkMutex_);
        parser_.Reset();
        arbiter_.Reset();
        changed();
    }
    std::lock_guard lock(storeMutex_);
    // Records from 16 up keep their contents, and so does the converter info block.
    for (std::size_t i = 0; i < 16; ++i)
        records_[i].fill(0);
    for (std::size_t i = 0; i < 6; ++i)
        converterDevInfo_[i].fill(0);
}

void HartLinkCore::ResetReceiver()
{
    std::lock_guard lock(linkMutex_);
    // The ring needs no reset: each Feed leaves it empty.
    parser_.Reset();
    changed();
}

void HartLinkCore::SetBurstPlus(int status)
{
    std::lock_guard lock(linkMutex_);
    arbiter_.SetBurstPlus(status);
    changed();
}

int HartLinkCore::BurstPlus()
{
    std::lock_guard lock(linkMutex_);
    return arbiter_.BurstPlus();
}

void HartLinkCore::CopyDevTable(BYTE index, BYTE* out) const
{
    std::lock_guard lock(storeMutex_);
    // at() throws for an index beyond the table, before anything is copied; the caller's buffer
    // must hold a whole record.
    records_.at(index).read(0, out, kHartDevTableSize);
}

void HartLinkCore::CopyConverterInfo(BYTE* out) const
{
    std::lock_guard lock(storeMutex_);
    converterInfo_.read(0, out, kModbusHartInfoSize);
}

void HartLinkCore::CopyConverterDevInfo(std::size_t block, BYTE* out) const
{
    std::lock_guard lock(storeMutex_);
    converterDevInfo_.at(block).read(0, out, kModbusHartDevInfoSize);
}
