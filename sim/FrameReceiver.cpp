/*
 * Decodes a byte stream into frames with a state machine that advances one byte at a time, so a
 * frame may be spread over several feed calls. need_ counts the bytes left in the current address,
 * expansion or data field, and running_ carries the XOR from the delimiter on for comparison with
 * the check byte.
 */
#include "sim/FrameReceiver.h"

#include "sim/HartConstants.h"

namespace hartsim {

namespace {

bool knownFrameType(std::uint8_t delimiter)
{
    const std::uint8_t type = delimiter & kFrameTypeMask;
    return type == kFrameBurst || type == kFrameRequest || type == kFrameAnswer;
}

} // namespace

std::vector<Frame> FrameReceiver::feed(const std::uint8_t* bytes, std::size_t count)
{
    std::vector<Frame> out;
    for (std::size_t i = 0; i < count; ++i)
        consume(bytes[i], out);
    return out;
}

// need_ and running_ may stay stale because startFrame sets both; discarded_ is a lifetime total
// and is kept.
void FrameReceiver::reset()
{
    state_ = State::Hunt;
    preambles_ = 0;
    frame_ = Frame{};
}

void FrameReceiver::startFrame(std::uint8_t delimiter)
{
    frame_ = Frame{};
    frame_.delimiter = delimiter;
    running_ = delimiter;
    need_ = (delimiter & kDelimiterLongAddress) ? 5 : 1;
    state_ = State::Address;
}

void FrameReceiver::consume(std::uint8_t byte, std::vector<Frame>& out)
{
    switch (state_) {
    case State::Hunt:
        if (byte == kPreamble) {
            ++preambles_;
            return;
        }
        if (preambles_ >= 2 && knownFrameType(byte)) {
            preambles_ = 0;
            startFrame(byte);
            return;
        }
        // The rejected byte counts together with the preambles before it: FF 55 adds 2.
        discarded_ += static_cast<std::size_t>(preambles_) + 1;
        preambles_ = 0;
        return;
    case State::Address:
        frame_.address.push_back(byte);
        running_ ^= byte;
        if (--need_ == 0) {
            // Bits 5-6 hold a count from 0 to 3: delimiter 0x22 announces one expansion byte.
            need_ = static_cast<std::size_t>((frame_.delimiter & kDelimiterExpansionMask) >> 5);
            state_ = need_ ? State::Expansion : State::Command;
        }
        return;
    case State::Expansion:
        frame_.expansion.push_back(byte);
        running_ ^= byte;
        if (--need_ == 0)
            state_ = State::Command;
        return;
    case State::Command:
        frame_.command = byte;
        running_ ^= byte;
        state_ = State::ByteCount;
        return;
    case State::ByteCount:
        running_ ^= byte;
        need_ = byte;
        frame_.data.reserve(need_);
        // A zero count must skip Data, where decrementing the unsigned need_ would wrap around.
        state_ = need_ ? State::Data : State::Check;
        return;
    case State::Data:
        frame_.data.push_back(byte);
        running_ ^= byte;
        if (--need_ == 0)
            state_ = State::Check;
        return;
    case State::Check:
        frame_.check = byte;
        frame_.checkValid = (running_ == byte);
        out.push_back(std::move(frame_));
        reset();
        return;
    }
}

} // namespace hartsim
