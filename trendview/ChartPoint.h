#pragma once

#include "base/ColorRef.h"

#include <cstdint>

// Seconds since 1970 (UTC), 32 bits wide as the history files and the chart keep them.
using ChartTime = std::int32_t;

// One sample of a curve. A point whose time is 0 is a gap marker: no line joins it.
struct ChartPoint {
    ChartTime time = 0;
    double value = 0.0;
    std::uint16_t quality = 0;
};

inline QColor ColorFromRef(COLORREF c)
{
    return colorref::ToQColor(c);
}
