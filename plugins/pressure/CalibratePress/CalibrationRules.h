#pragma once

// The rules of a calibration pass, as pure functions: how the standard table is classified, the
// range code of a sensor, the side byte of a reading, the mean of four readings, the discrepancy
// check and the stepping of the point along the up- and down-travel. The page and its tests share
// them, and so does every build of the calibration page.

#include "CalibrationPoints.h"

#include <cstdint>

namespace calibratepress {

enum TableKind : int { KindPositive = 0, KindNegative = 1, KindCompound = 2, KindInvalid = 3 };

// Travel directions; they are the values of the Up-Travel / Down-Travel radio group.
enum Direction : int { UpTravel = 0, DownTravel = 1 };

struct StandardTableClass {
    int zeroIndex = -1;    // last entry that is zero
    int minimumIndex = -1; // first entry holding the smallest value
    int maximumIndex = -1; // first entry holding the largest value
    TableKind kind = KindInvalid;
};

// Over the first `count` entries of the table.
StandardTableClass ClassifyStandardTable(const float* pressures, int count);

// The range code (0 to 9) of a sensor with that upper limit in kPa; a limit above 42000 kPa, or
// no number, keeps `previous`.
int RangeCode(float upperLimitKPa, int previous);

// The side byte sent with a reading: 1 for a negative standard pressure, 0 for a positive one;
// a zero point is read on side 1 going up and on side 0 coming down.
std::uint8_t SideByte(float standard, int direction);

// The mean of the four readings of a point, summed in the order the device gave them after the
// first two.
float MeanOfReadings(const float (&readings)[kReadingsPerPoint]);

// The standard pressure the discrepancy is measured against: the largest entry for side 0, the
// smallest for side 1.
float ReferencePressure(const float* pressures, const StandardTableClass& table, std::uint8_t side);

// True when the mean is off the standard by more than 1 % of the reference.
bool DiscrepancyTooBig(float standard, float mean, float reference);

// Where the next read pass reads, after one at (point, direction).
struct Step {
    int point = 0;
    int direction = UpTravel;
};
Step NextStep(int point, int direction, int pointCount, bool noReturn);

} // namespace calibratepress
