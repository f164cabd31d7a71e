#pragma once

#include "sim/Frame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hartsim {

// Turns the byte stream of a HART loop into frames, fed in pieces of any size. It hunts for at
// least two preambles followed by a delimiter of a known frame type, so garbage before the
// preambles and any preamble count from 2 up are accepted. Frames of every type are returned
// (requests, answers of other slaves, burst frames); deciding which concern us is the caller's
// business. A frame whose check byte is wrong is returned with checkValid == false.
class FrameReceiver {
public:
    std::vector<Frame> feed(const std::uint8_t* bytes, std::size_t count);

    // Drops a half-received frame (called after a silence on the line).
    void reset();
    bool midFrame() const { return state_ != State::Hunt || preambles_ > 0; }
    // Bytes thrown away while hunting for a frame since construction.
    std::size_t discardedBytes() const { return discarded_; }

private:
    enum class State { Hunt, Address, Expansion, Command, ByteCount, Data, Check };

    void consume(std::uint8_t byte, std::vector<Frame>& out);
    void startFrame(std::uint8_t delimiter);

    State state_ = State::Hunt;
    int preambles_ = 0;
    Frame frame_;
    std::size_t need_ = 0;
    std::uint8_t running_ = 0;
    std::size_t discarded_ = 0;
};

} // namespace hartsim
