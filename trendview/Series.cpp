/*
 * Keeps live points in a fixed ring where oldest_ is the first point and next_ the slot to write;
 * equal indices mean empty. A point with time 0 is a gap marker.
 */
#include "trendview/Series.h"

CSeries::CSeries(COLORREF c) : colour(c), ring_(kRingSize) {}

CSeries::~CSeries() = default;

const ChartPoint& CSeries::NewestPoint() const
{
    return ring_[(next_ + kRingSize - 1) % kRingSize];
}

void CSeries::push(const ChartPoint& p)
{
    ring_[next_] = p;
    next_ = (next_ + 1) % kRingSize;
    // One slot stays unused, so 1023 points fit: writing slot 1023 wraps next_ to 0 and moves
    // oldest_ from 0 to 1.
    if (next_ == oldest_)
        oldest_ = (oldest_ + 1) % kRingSize;
}

bool CSeries::AddPoint(ChartTime t, double value)
{
    if (NewestPoint().time == t)
        return false;
    push({t, value, 0});
    return true;
}

void CSeries::AddGap()
{
    if (NewestPoint().time != 0)
        push({0, 0.0, 0});
}

int CSeries::RingCount() const
{
    return (next_ - oldest_ + kRingSize) % kRingSize;
}

const ChartPoint& CSeries::RingPoint(int i) const
{
    return ring_[(oldest_ + i) % kRingSize];
}

ChartPoint* CSeries::HistoryBuffer()
{
    if (!history_)
        history_ = std::make_unique<ChartPoint[]>(kHistorySize);
    return history_.get();
}
