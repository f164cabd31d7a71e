/*
 * Computes where the plot, grid lines, labels, curve points and child boxes lie, from plain
 * numbers and with no state kept between calls. The plot box comes first; grid and point mapping
 * then share it, so lines and curves agree. Values grow upwards while y grows downwards, hence the
 * subtractions from yMax.
 */
#include "trendview/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace chartgeometry {
namespace {

// Far outside any screen, yet safe to convert to int: the painter clips the rest.
constexpr double kCoordinateLimit = 1 << 24;

int toCoordinate(double v)
{
    // Clamping precedes the cast because converting a double outside int's range is undefined.
    return static_cast<int>(std::clamp(std::trunc(v), -kCoordinateLimit, kCoordinateLimit));
}

} // namespace

Box PlotArea(int width, int height, const Indents& indents, int penListHeight)
{
    // A 400 x 300 chart with the default indents and a pen list of 150 gives left 60, top 20,
    // right 360, bottom 100.
    return {indents.left, indents.top, width - indents.right,
            height - (penListHeight + indents.bottom)};
}

int GridLineY(const Box& plot, int vertGrid, int l)
{
    // The step stays fractional and is truncated once per line, so rounding errors do not add up
    // down the plot.
    const double h = double(plot.height()) / double(vertGrid + 1);
    return plot.top + toCoordinate(l * h);
}

double GridLineValue(double yMin, double yMax, int vertGrid, int l)
{
    return yMax - l * (yMax - yMin) / (vertGrid + 1);
}

int GridLineX(const Box& plot, int horiGrid, int o)
{
    return plot.left + toCoordinate(double(o) * plot.width() / double(horiGrid + 1));
}

std::int64_t TimeLabelTime(std::int64_t right, int spanMinutes, int horiGrid, int i)
{
    const std::int64_t span = std::int64_t(spanMinutes) * 60;
    return right - span + i * (span / std::max(1, horiGrid + 1));
}

TimeWindow ComputeTimeWindow(std::int64_t right, int spanMinutes, std::int64_t previousLeft)
{
    TimeWindow w;
    w.right = right;
    // Tests twice the span, in seconds, against the time since 1970. With right at 1000, 8 minutes
    // gives 1000 - 960 = 40 and left 520; 9 minutes gives -80, so maxSpan is set and left stays.
    if (right - std::int64_t(spanMinutes) * 120 <= 0) {
        w.maxSpan = true;
        w.left = previousLeft;
    } else {
        w.left = right - std::int64_t(spanMinutes) * 60;
    }
    return w;
}

ScreenPoint MapPoint(const Box& plot, const TimeWindow& window, double yMin, double yMax,
                     const ChartPoint& point)
{
    ScreenPoint s;
    if (point.time == 0) {
        s.gap = true;
        return s;
    }
    const double xSpan = double(window.right - window.left);
    const double ySpan = yMax - yMin;
    // These checks keep the divisions below from meeting a zero or non-finite span. A value beyond
    // the y limits is not skipped: it maps outside the plot, so its line still leaves at the right
    // slope.
    if (point.time < window.left || point.time > window.right || !(xSpan > 0) ||
        !std::isfinite(ySpan) || ySpan == 0 || !std::isfinite(point.value)) {
        s.skip = true;
        return s;
    }
    s.x = plot.left + toCoordinate(double(point.time - window.left) / xSpan * plot.width());
    s.y = plot.top + toCoordinate((yMax - point.value) / ySpan * plot.height());
    return s;
}

ChildLayout InitLayout(int width, int height, int penListHeight)
{
    ChildLayout c;
    c.toolbar = {0, height - penListHeight, width, height - penListHeight + 30};
    c.legend = {0, height - penListHeight + 30, width - 1, height - 2};
    return c;
}

ChildLayout ArrangeLayout(int width, int height, int penListHeight, bool minimised)
{
    ChildLayout c;
    // With height 500 and a list of 150 the toolbar takes 320..350 and the legend 350..490.
    // Minimised, both start at the bottom edge and so lie outside the window.
    const int y = minimised ? height : height - penListHeight - 30;
    c.toolbar = {0, y, width, y + 30};
    const int legendTop = minimised ? height : y + 30;
    c.legend = {0, legendTop, width - 1, legendTop + penListHeight - 10};
    return c;
}

} // namespace chartgeometry
