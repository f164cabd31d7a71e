/*
 * Keeps a bounded, time-stamped history of line traffic and mirrors it as text to an optional
 * stream. Each entry is stamped and filled before the mutex is taken, then printed and stored
 * under it, so the stream shows entries in the order in which they are stored. Readers get a copy
 * and need no lock afterwards.
 */
#include "sim/FrameLog.h"

#include <chrono>

namespace hartsim {

FrameLog::FrameLog(Clock& clock, std::size_t capacity)
    : clock_(clock), begin_(clock.now()), capacity_(capacity)
{
}

void FrameLog::setStream(std::FILE* stream)
{
    std::lock_guard lock(mutex_);
    stream_ = stream;
}

void FrameLog::record(LogDirection direction, const Bytes& bytes, std::string note)
{
    LogEntry entry;
    entry.seconds = std::chrono::duration<double>(clock_.now() - begin_).count();
    entry.direction = direction;
    entry.bytes = bytes;
    entry.note = std::move(note);
    std::lock_guard lock(mutex_);
    if (stream_) {
        const std::string line = format(entry);
        std::fprintf(stream_, "%s\n", line.c_str());
        std::fflush(stream_);
    }
    entries_.push_back(std::move(entry));
    // The oldest entries go first. With a capacity of 0 the new entry goes too, though it has
    // already been printed.
    while (entries_.size() > capacity_)
        entries_.pop_front();
}

std::vector<LogEntry> FrameLog::entries() const
{
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

void FrameLog::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::string FrameLog::hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s.push_back(' ');
        // High nibble first: 0xA5 gives index 10, 'A', then index 5, '5'.
        s.push_back(digits[bytes[i] >> 4]);
        s.push_back(digits[bytes[i] & 0x0F]);
    }
    return s;
}

std::string FrameLog::format(const LogEntry& e)
{
    const char* tag = "--";
    switch (e.direction) {
    case LogDirection::Received: tag = "RX"; break;
    case LogDirection::Sent: tag = "TX"; break;
    case LogDirection::Burst: tag = "BT"; break;
    case LogDirection::Noise: tag = "NZ"; break;
    case LogDirection::Note: tag = "--"; break;
    }
    char head[32];
    std::snprintf(head, sizeof head, "%9.3f %s ", e.seconds, tag);
    std::string line = head;
    line += hex(e.bytes);
    if (!e.note.empty()) {
        // The gap only separates bytes from a note; an entry without bytes shows just its tag and
        // the note.
        if (!e.bytes.empty())
            line += "  ";
        line += "(" + e.note + ")";
    }
    return line;
}

} // namespace hartsim
