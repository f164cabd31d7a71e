/*
 * Sends blocks of bytes in one write or paced by the clock, queueing each paced block behind the
 * last one that was sent completely.
 */
#include "sim/LineWriter.h"

#include "sim/HartConstants.h"

#include <algorithm>

namespace hartsim {

bool LineWriter::send(const Bytes& bytes)
{
    if (bytes.empty())
        return true;
    if (!paced_)
        return write_(bytes.data(), bytes.size());
    const Clock::TimePoint start = std::max(clock_.now(), lineFreeAt_);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        clock_.sleepUntil(start + characterOffset(static_cast<std::int64_t>(k) + 1));
        if (!write_(&bytes[k], 1))
            return false;
    }
    // A failed write returns earlier and leaves the previous end time in place.
    lineFreeAt_ = start + characterOffset(static_cast<std::int64_t>(bytes.size()));
    return true;
}

} // namespace hartsim
