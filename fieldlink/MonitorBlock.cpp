/*
 * Fills the block handed to a frame monitor: SetFrame replaces the frame, length and kind, while
 * SetTime writes one timestamp at the offset given and leaves the rest alone.
 */
#include "fieldlink/MonitorBlock.h"

#include "fieldlink/JoinKeyRedaction.h"

#include <algorithm>
#include <ctime>

void MonitorBlock::SetFrame(MonitorKind kind, const BYTE* bytes, std::size_t length)
{
    // The whole zeroed area is written, so a short frame leaves no tail of a longer one before it.
    BYTE area[MonitorOffset::FrameCapacity] = {};
    length = std::min(length, MonitorOffset::FrameCapacity);
    if (bytes && length)
        std::copy_n(bytes, length, area);
    // Works on the local copy, before anything reaches the block, so the caller's bytes stay
    // unchanged.
    RedactJoinKey(area, length);
    put(MonitorOffset::Frame, area, sizeof area);
    // The capacity serves as an offset here: it clears the four bytes at 256, between frame and
    // length.
    setU32(MonitorOffset::FrameCapacity, 0);
    setU32(MonitorOffset::Length, static_cast<DWORD>(length));
    setU32(MonitorOffset::Kind, static_cast<DWORD>(kind));
    setU32(MonitorOffset::Kind + 4, 0);
}

void MonitorBlock::SetTime(std::size_t offset, Clock::time_point when)
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    std::int64_t seconds = ms / 1000;
    int millis = static_cast<int>(ms % 1000);
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms gives 0 s and -1
    // ms, which becomes -1 s and 999 ms.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    BYTE raw[16] = {};
    // tm_gmtoff counts seconds east of UTC, hence the sign change: 10800 becomes -180.
    const std::int16_t minutesWest = static_cast<std::int16_t>(-local.tm_gmtoff / 60);
    const std::int16_t dst = local.tm_isdst > 0 ? 1 : 0;
    for (int i = 0; i < 8; ++i)
        raw[i] = static_cast<BYTE>(static_cast<std::uint64_t>(seconds) >> (8 * i));
    raw[8] = static_cast<BYTE>(millis);
    raw[9] = static_cast<BYTE>(millis >> 8);
    raw[10] = static_cast<BYTE>(minutesWest);
    raw[11] = static_cast<BYTE>(static_cast<std::uint16_t>(minutesWest) >> 8);
    raw[12] = static_cast<BYTE>(dst);
    put(offset, raw, sizeof raw);
}
