/*
 * Sets every per-point table of a record to zero over its full kMaxPoints length, whatever number
 * of points is in use.
 */
#include "VrPressData.h"

#include <algorithm>
#include <iterator>

namespace CalibratePress {

void VrPressData::ClearPoints()
{
    for (float* table : {positiveUp, positiveDown, negativeUp, negativeDown, positivePressures, negativePressures,
                         upTravel, downTravel})
        std::fill(table, table + calibratepress::kMaxPoints, 0.0f);
}

} // namespace CalibratePress
