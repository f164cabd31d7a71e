#pragma once

#include "sim/Clock.h"
#include "sim/Frame.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace hartsim {

enum class LogDirection { Received, Sent, Burst, Noise, Note };

struct LogEntry {
    double seconds = 0; // since the log began
    LogDirection direction = LogDirection::Note;
    Bytes bytes;
    std::string note;
};

// What went over the wire, kept for tests (the last `capacity` entries) and copied as text lines
// ("   0.125 RX  FF FF 02 80 00 00 82") to a stream for a person watching.
class FrameLog {
public:
    explicit FrameLog(Clock& clock, std::size_t capacity = 10000);

    void setStream(std::FILE* stream);
    void record(LogDirection direction, const Bytes& bytes, std::string note = {});

    std::vector<LogEntry> entries() const;
    void clear();

    static std::string format(const LogEntry& entry);
    static std::string hex(const Bytes& bytes);

private:
    Clock& clock_;
    const Clock::TimePoint begin_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<LogEntry> entries_;
    std::FILE* stream_ = nullptr;
};

} // namespace hartsim
