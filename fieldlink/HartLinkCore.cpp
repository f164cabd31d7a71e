#include "fieldlink/HartLinkCore.h"

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/FieldlinkLog.h"

#include <algorithm>

HartLinkCore::HartLinkCore(const HartParserCatalog& catalog) : registry_(catalog)
{
    records_.fill(HartDevTable::Initial());
}

void HartLinkCore::Feed(const BYTE* bytes, std::size_t n)
{
    std::lock_guard lock(rxMutex_);
    while (n > 0) {
        const std::size_t chunk = std::min(n, kRcvRingSize);
        for (std::size_t i = 0; i < chunk; ++i) {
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
            parser_.Feed(ring_[ringRead_++]);
        }
        bytes += chunk;
        n -= chunk;
    }
}

void HartLinkCore::OnDelimiter()
{
    flags_.rt1.Stop();
    flags_.burstSeen.store(false);
    flags_.inFlight.store(false);
    delimiterTime_ = Clock::now();
}

bool HartLinkCore::matchesOutstanding(const HartRcvRecord& r) const
{
    const Outstanding& o = outstanding_;
    if (!o.active || r.command != (o.shortForm ? 0 : o.command))
        return false;
    if (o.shortForm)
        return !r.longAddressFlag && !r.expanded && r.index == o.pollingAddress;
    if (!r.longAddressFlag || (r.longAddress[0] & 0x3F) != (o.address[0] & 0x3F))
        return false;
    return std::equal(r.longAddress.begin() + 1, r.longAddress.end(), o.address.begin() + 1);
}

void HartLinkCore::monitorReceived(const HartRcvRecord& r, Clock::time_point end)
{
    BYTE frame[254 + 1 + 5 + 1 + 1 + 2 + 2 + 255 + 1];
    std::size_t n = std::min<std::size_t>(r.preambles, 254);
    std::fill_n(frame, n, BYTE{0xFF});
    n += r.WireBytes(frame + n);
    frame[n++] = r.checksum;
    monitor_.SetFrame(r.msgType == MSG_BACK ? MonitorKind::ReceivedBurst : MonitorKind::Received, frame,
                      std::min<std::size_t>(n, 255));
    monitor_.SetTime(MonitorOffset::DelimiterTime, delimiterTime_);
    monitor_.SetTime(MonitorOffset::ChecksumTime, end);
}

BYTE HartLinkCore::indicate(HartRcvRecord& record)
{
    FieldlinkLog().Write(5, "HartIndicateComm start !!!");
    BYTE result = 0xFF;
    if (HartRspParser parser = registry_.Find(record.command)) {
        HartRspContext ctx(records_, converterInfo_, converterDevInfo_, record, rspTextObject_,
                           currentIndex_.load());
        result = parser(ctx, record.data.data(), record.dataCount);
    }
    rspText_.fill(0);
    const qsizetype n = std::min<qsizetype>(rspTextObject_.size(), kRspTextSize - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(rspTextObject_.utf16()), n, rspText_.begin());
    FieldlinkLog().Write(5, "HartIndicateComm End !!!");
    return result;
}

void HartLinkCore::OnFrame(HartRcvRecord& record)
{
    const Clock::time_point end = Clock::now();
    FieldlinkLog().Write(5, "ProcessRcvFrame start !!!");
    if (record.msgType != MSG_ACK && record.msgType != MSG_BACK)
        return;
    if (record.ComputedChecksum() != record.checksum)
        return;
    const bool burst = record.msgType == MSG_BACK;
    bool completes = false;
    {
        std::lock_guard lock(storeMutex_);
        completes = !burst && matchesOutstanding(record);
        if (!burst && !completes) {
            // Not the answer to the outstanding request: shown, never stored.
            monitorReceived(record, end);
        } else if (record.rspCode & 0x80) {
            // The slave reports a communication error: nothing to parse, nobody to wake.
            answer_ = record;
            monitorReceived(record, end);
            completes = false;
        } else {
            rspTextObject_ = ErrCodeText(ErrCodeId::NoCommandSpecificErrors);
            indicate(record);
            FieldlinkLog().Write(5, "SaveCmdCache start !!!");
            answer_ = record;
            monitorReceived(record, end);
            FieldlinkLog().Write(5, "SaveCmdCache End !!!");
        }
    }
    const bool wake = (completes || burst) && !(record.rspCode & 0x80);
    CallCmdShow();
    FieldlinkLog().Write(5, "g_local_cmd_show_pfn End !!!");
    if (wake) {
        HartLinkObserver* observer = observer_.load();
        if (burst) {
            if (observer)
                observer->OnBurst();
        } else {
            flags_.exchange.store(ExchangeState::Answered);
            if (observer)
                observer->OnAnswer();
        }
    }
    FieldlinkLog().Write(5, "ProcessRcvFrame End !!!");
}

bool HartLinkCore::PrepareRequest(WORD command, BYTE index, const BYTE* data, std::size_t length,
                                  HartTxFrame& out)
{
    if (index >= kHartDevTableCount)
        return false;
    std::lock_guard lock(storeMutex_);
    const HartDevTable& record = records_[index];
    std::array<BYTE, 5> address{};
    record.read(DevTableOffset::LongAddress, address.data(), address.size());
    if (!HartFrameBuilder::Build(command, index, address, data, length, out))
        return false;
    flags_.exchange.store(ExchangeState::Built);
    curTypeCode_.store(record.u16(DevTableOffset::TypeCode));
    flags_.answerPending.store(false);
    flags_.foreignFrames.store(0);
    flags_.enable.Stop();
    outstanding_.active = true;
    outstanding_.shortForm = HartFrameBuilder::FormOf(command) == HartFrameForm::Short;
    outstanding_.pollingAddress = index;
    outstanding_.address = address;
    outstanding_.command = command;
    monitor_.SetFrame(MonitorKind::Sent, out.bytes.data(), out.length);
    flags_.rt1.Start(static_cast<std::int32_t>(out.length * 10 + 305));
    flags_.inFlight.store(true);
    return true;
}

void HartLinkCore::MarkWritten(Clock::time_point start, Clock::time_point end)
{
    {
        std::lock_guard lock(storeMutex_);
        monitor_.SetTime(MonitorOffset::SendStartTime, start);
        monitor_.SetTime(MonitorOffset::SendEndTime, end);
    }
    // An answer processed before the writer got here keeps its Answered.
    ExchangeState built = ExchangeState::Built;
    flags_.exchange.compare_exchange_strong(built, ExchangeState::Written);
}

void HartLinkCore::EndRequest()
{
    std::lock_guard lock(storeMutex_);
    outstanding_.active = false;
}

void HartLinkCore::SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision)
{
    registry_.EnterSets({typeCode, deviceRevision, softwareRevision});
}

void HartLinkCore::ResetCommState()
{
    SpecialRcv(0, 0, 0);
    {
        std::lock_guard lock(rxMutex_);
        parser_.Reset();
    }
    std::lock_guard lock(storeMutex_);
    rspText_.fill(0);
    rspTextObject_.clear();
    for (std::size_t i = 0; i < 16; ++i)
        records_[i].fill(0);
    for (std::size_t i = 0; i < 6; ++i)
        converterDevInfo_[i].fill(0);
}

void HartLinkCore::CopyDevTable(BYTE index, BYTE* out) const
{
    std::lock_guard lock(storeMutex_);
    records_.at(index).read(0, out, kHartDevTableSize);
}

HartRcvRecord HartLinkCore::AnswerCopy() const
{
    std::lock_guard lock(storeMutex_);
    return answer_;
}

void HartLinkCore::CopyRspText(char16_t* out) const
{
    std::lock_guard lock(storeMutex_);
    std::copy(rspText_.begin(), rspText_.end(), out);
}

void HartLinkCore::CopyMonitor(BYTE* out, std::size_t n) const
{
    std::lock_guard lock(storeMutex_);
    monitor_.read(0, out, std::min(n, kMonitorBlockSize));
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
