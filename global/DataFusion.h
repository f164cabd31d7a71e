#pragma once

// Reduction of a few repeated readings of one quantity to one value.

#include "platform/WinTypes.h"

// Mean of the n values, summed in double precision in index order. n = 0 gives NaN (no reading).
float DataFusion(const float values[], BYTE n);

// Sorts the values ascending in place and returns the mean of the middle ones (smallest and
// largest dropped), truncated toward zero. With fewer than three readings nothing can be dropped:
// the plain mean of the readings is returned (0 for none).
LONG LongDataFusion(LONG values[], int n);

// Mean of the even-position and the odd-position readings, each group weighted by the inverse of
// its variance, after dropping readings more than 2.5 sample deviations from the overall mean.
// A group with fewer than two kept readings gives NaN.
float DataFusionUSIGN16(const WORD values[], BYTE n);
