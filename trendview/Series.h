#pragma once

#include "trendview/ChartPoint.h"

#include <memory>
#include <vector>

// The curve of one polling address: a fixed ring of live points and, once the history view was
// used, a buffer with the points read from the address's history file.
class CSeries {
public:
    static constexpr int kRingSize = 1024;
    static constexpr int kHistorySize = 10240;

    explicit CSeries(COLORREF colour = 0);
    virtual ~CSeries();

    // Appends {t, value} unless the newest point already has time t. When the ring is full the
    // oldest point gives way. Returns false when nothing was added.
    bool AddPoint(ChartTime t, double value);
    // Appends a gap marker unless the newest point already is one.
    void AddGap();

    int RingCount() const;
    // The i-th live point, counted from the oldest.
    const ChartPoint& RingPoint(int i) const;
    const ChartPoint& NewestPoint() const;

    ChartPoint* HistoryBuffer(); // allocates it at the first call
    const ChartPoint* History() const { return history_.get(); }
    int historyCount = 0;

    double currentValue = 0.0;
    int enabled = 0;
    int visible = 1;
    int rangeFlag = 0;
    COLORREF colour = 0;

private:
    void push(const ChartPoint& p);

    std::vector<ChartPoint> ring_;
    int oldest_ = 0;
    int next_ = 0;
    std::unique_ptr<ChartPoint[]> history_;
};
