#pragma once

#include "trendview/ChartPoint.h"

#include <QRect>

#include <cstdint>

// The numbers the chart draws and lays out by, apart from any painting so they can be checked.
namespace chartgeometry {

// A rectangle as left, top, right, bottom with right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, width(), height()); }
    bool operator==(const Box&) const = default;
};

struct Indents {
    int left = 60, top = 20, right = 40, bottom = 50;
};

// The plot inside a chart of width x height whose bottom penListHeight pixels hold the toolbar
// and legend.
Box PlotArea(int width, int height, const Indents& indents, int penListHeight);

// y of horizontal grid line l (0..vertGrid+1) and the value written beside it.
int GridLineY(const Box& plot, int vertGrid, int l);
double GridLineValue(double yMin, double yMax, int vertGrid, int l);
// x of vertical grid line o (0..horiGrid+1); time labels sit centred under them.
int GridLineX(const Box& plot, int horiGrid, int o);
// Time of label i: R - span*60 + i * (span*60 / (horiGrid+1)).
std::int64_t TimeLabelTime(std::int64_t right, int spanMinutes, int horiGrid, int i);

// The time window the curves are drawn in. maxSpan is set when the span could not be doubled;
// left then keeps the value it had before.
struct TimeWindow {
    std::int64_t left = 0;
    std::int64_t right = 0;
    bool maxSpan = false;
};
TimeWindow ComputeTimeWindow(std::int64_t right, int spanMinutes, std::int64_t previousLeft);

// Where a point lands, in the chart's coordinates.
struct ScreenPoint {
    int x = 0, y = 0;
    bool gap = false;  // a gap marker: no line to or from it
    bool skip = false; // outside the window: not drawn at all
};
ScreenPoint MapPoint(const Box& plot, const TimeWindow& window, double yMin, double yMax,
                     const ChartPoint& point);

// Toolbar and legend inside the chart window of width x height.
struct ChildLayout {
    Box toolbar;
    Box legend;
};
ChildLayout InitLayout(int width, int height, int penListHeight);
ChildLayout ArrangeLayout(int width, int height, int penListHeight, bool minimised);

} // namespace chartgeometry
