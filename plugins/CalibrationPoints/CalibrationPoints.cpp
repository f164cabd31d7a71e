/*
 * Averages a short list of floats, giving 0 for an empty list instead of dividing by zero.
 */
#include "CalibrationPoints.h"

#include <cmath>

namespace calibratepress {

float MeanOf(std::initializer_list<float> values)
{
    if (values.size() == 0)
        return 0.0f;
    const float* v = values.begin();
    float sum = *v;
    for (++v; v != values.end(); ++v)
        sum += *v;
    if (std::isfinite(sum))
        return sum * (1.0f / static_cast<float>(values.size()));
    // Two readings of 3e38 overflow a float sum, yet their mean fits.
    double wide = 0.0;
    for (const float value : values)
        wide += value;
    return static_cast<float>(wide / static_cast<double>(values.size()));
}

} // namespace calibratepress
