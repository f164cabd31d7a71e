#pragma once

// What every multi-device calibration page shares: the number of points a calibration table
// holds, and the mean of a point's readings.

#include <initializer_list>

namespace calibratepress {

inline constexpr int kMaxPoints = 10;
inline constexpr int kMinPoints = 2;
inline constexpr int kReadingsPerPoint = 4;

// The mean of values summed in the order given and scaled, in single precision; a sum beyond the
// float range (readings near 3.4e38) is taken again in double precision, so finite values always
// give a finite mean.
float MeanOf(std::initializer_list<float> values);

} // namespace calibratepress
