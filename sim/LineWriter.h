#pragma once

#include "sim/Clock.h"
#include "sim/Frame.h"

#include <atomic>
#include <functional>

namespace hartsim {

// Writes the simulator's bytes to the line. Unpaced, a block goes out in one write. Paced, each
// character is written when it would have fully arrived at 1200 baud with 11 bits a character:
// character k of a block at start + (k + 1) * 11/1200 s, where start is now or, when the line
// is still busy with an earlier block, the end of that block.
class LineWriter {
public:
    // Writes all bytes or fails (returns false).
    using WriteFn = std::function<bool(const std::uint8_t*, std::size_t)>;

    LineWriter(Clock& clock, WriteFn write) : clock_(clock), write_(std::move(write)) {}

    void setPaced(bool paced) { paced_ = paced; }
    bool paced() const { return paced_; }

    bool send(const Bytes& bytes);

private:
    Clock& clock_;
    WriteFn write_;
    std::atomic<bool> paced_{false};
    Clock::TimePoint lineFreeAt_{};
};

} // namespace hartsim
