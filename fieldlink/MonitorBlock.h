#pragma once

// The copy of the last frame sent or processed, which the frame monitor of the main program copies
// out whole (336 bytes) after the monitor callback.

#include "fieldlink/ByteBlock.h"

#include <chrono>
#include <cstddef>

inline constexpr std::size_t kMonitorBlockSize = 336;

namespace MonitorOffset {
inline constexpr std::size_t Frame = 0;
inline constexpr std::size_t FrameCapacity = 256;
inline constexpr std::size_t Length = 260;
inline constexpr std::size_t Kind = 264;
inline constexpr std::size_t DelimiterTime = 272; // each time is a __timeb64 of 16 bytes
inline constexpr std::size_t ChecksumTime = 288;
inline constexpr std::size_t SendStartTime = 304;
inline constexpr std::size_t SendEndTime = 320;
} // namespace MonitorOffset

enum class MonitorKind : DWORD { Sent = 0, Received = 1, ReceivedBurst = 2 };

// A frame monitor: handed the 336-byte block of each frame written or processed.
using HartFrameMonitorFn = void (*)(const BYTE* block);

class MonitorBlock : public ByteBlock<kMonitorBlockSize> {
public:
    using Clock = std::chrono::system_clock;

    // Replaces the frame bytes (cut to the frame area), the length and the kind.
    void SetFrame(MonitorKind kind, const BYTE* bytes, std::size_t length);
    // Writes a time in the __timeb64 form: 64-bit seconds, milliseconds, minutes west of UTC and
    // the daylight-saving flag of local time.
    void SetTime(std::size_t offset, Clock::time_point when);

    std::size_t FrameLength() const { return u32(MonitorOffset::Length); }
    MonitorKind Kind() const { return static_cast<MonitorKind>(u32(MonitorOffset::Kind)); }
};
static_assert(sizeof(MonitorBlock) == kMonitorBlockSize);
