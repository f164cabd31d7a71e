/*
 * Each static function fills in a complete frame, the setters change single fields of that same
 * object, and bytes() turns the fields into the byte stream in wire order. Count and checksum are
 * worked out only in bytes(), so the setters can be chained in any order and a frame can be
 * written out repeatedly. SplitAt then breaks such a stream into the pieces a reader would
 * receive.
 */
#include "HartSlaveFrames.h"

namespace testsupport {

HartSlaveFrame HartSlaveFrame::ShortAck(std::uint8_t pollingAddress, std::uint8_t command)
{
    HartSlaveFrame f;
    f.long_ = false;
    f.delimiter_ = 0x06;
    // Bit 7 marks the primary master and six bits carry the address: 3 becomes 0x83, and 64 loses
    // its top bit and becomes 0x80.
    f.shortAddress_ = static_cast<std::uint8_t>(0x80 | (pollingAddress & 0x3F));
    f.command_ = command;
    return f;
}

HartSlaveFrame HartSlaveFrame::LongAck(const std::array<std::uint8_t, 5>& address, std::uint8_t command)
{
    HartSlaveFrame f;
    f.address_ = address;
    f.address_[0] |= 0x80;
    f.command_ = command;
    return f;
}

HartSlaveFrame HartSlaveFrame::ExpandedAck(const std::array<std::uint8_t, 5>& address, std::uint16_t command)
{
    HartSlaveFrame f = LongAck(address, 31);
    f.expanded_ = true;
    // Replaces the 31 passed to LongAck; bytes() still sends 31 as the command byte because
    // expanded_ is set.
    f.command_ = command;
    return f;
}

HartSlaveFrame HartSlaveFrame::Burst(const std::array<std::uint8_t, 5>& address, std::uint8_t command)
{
    HartSlaveFrame f = LongAck(address, command);
    f.delimiter_ = 0x81;
    return f;
}

HartSlaveFrame& HartSlaveFrame::Preambles(int n)
{
    preambles_ = n;
    return *this;
}

HartSlaveFrame& HartSlaveFrame::Status(std::uint8_t responseCode, std::uint8_t deviceStatus)
{
    rsp_ = responseCode;
    status_ = deviceStatus;
    return *this;
}

HartSlaveFrame& HartSlaveFrame::Data(const Bytes& data)
{
    data_ = data;
    return *this;
}

HartSlaveFrame& HartSlaveFrame::ToOtherMaster()
{
    address_[0] &= 0x7F;
    shortAddress_ &= 0x7F;
    return *this;
}

HartSlaveFrame& HartSlaveFrame::Delimiter(std::uint8_t d)
{
    delimiter_ = d;
    return *this;
}

HartSlaveFrame& HartSlaveFrame::ByteCount(int count)
{
    // Zero and above override the computed count; a negative value brings it back.
    forcedCount_ = count;
    return *this;
}

HartSlaveFrame& HartSlaveFrame::BadChecksum()
{
    badChecksum_ = true;
    return *this;
}

Bytes HartSlaveFrame::bytes() const
{
    Bytes out(static_cast<std::size_t>(preambles_), 0xFF);
    const std::size_t start = out.size();
    out.push_back(delimiter_);
    if (long_)
        out.insert(out.end(), address_.begin(), address_.end());
    else
        out.push_back(shortAddress_);
    out.push_back(expanded_ ? 31 : static_cast<std::uint8_t>(command_));
    // The count includes both status bytes and an expanded command number: three data bytes give
    // 5, or 7 when expanded.
    const int count = forcedCount_ >= 0 ? forcedCount_ : static_cast<int>(data_.size()) + 2 + (expanded_ ? 2 : 0);
    out.push_back(static_cast<std::uint8_t>(count));
    out.push_back(rsp_);
    out.push_back(status_);
    if (expanded_) {
        out.push_back(static_cast<std::uint8_t>(command_ >> 8));
        out.push_back(static_cast<std::uint8_t>(command_));
    }
    out.insert(out.end(), data_.begin(), data_.end());
    // The XOR runs from the delimiter on, leaving the preambles out.
    std::uint8_t x = 0;
    for (std::size_t i = start; i < out.size(); ++i)
        x ^= out[i];
    out.push_back(badChecksum_ ? static_cast<std::uint8_t>(x ^ 0x5A) : x);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<Bytes> SplitAt(const Bytes& stream, std::initializer_list<std::size_t> cuts)
{
    std::vector<Bytes> reads;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        // Skipped cuts keep reads non-empty: ten bytes cut at 4, 4 and 12 give reads of 4 and 6.
        if (cut <= from || cut >= stream.size())
            continue;
        reads.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.begin() + static_cast<std::ptrdiff_t>(cut));
        from = cut;
    }
    reads.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.end());
    return reads;
}

} // namespace testsupport
