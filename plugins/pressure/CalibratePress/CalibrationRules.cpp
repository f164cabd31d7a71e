/*
 * Holds the decisions of a calibration pass as functions without state. Classifying the standard
 * table yields the indices of its extremes; the side byte then picks one of them as the reference,
 * and the discrepancy check divides by that value. NextStep separately decides where the following
 * read goes.
 */
#include "CalibrationRules.h"

#include <cmath>

namespace calibratepress {

// The signs of the extremes decide the kind: -100, 0, 100 is compound, 0, 50, 100 positive and
// -100, 0 negative. A table of zeros is invalid, as is an empty one, whose indices stay -1.
StandardTableClass ClassifyStandardTable(const float* pressures, int count)
{
    StandardTableClass out;
    double minimum = 2147483648.0;
    double maximum = -2147483648.0;
    for (int i = 0; i < count; ++i) {
        const double v = pressures[i];
        if (std::fabs(v) < 1e-8)
            out.zeroIndex = i;
        if (v < minimum) {
            minimum = v;
            out.minimumIndex = i;
        }
        if (v > maximum) {
            maximum = v;
            out.maximumIndex = i;
        }
    }
    if (out.minimumIndex < 0 || out.maximumIndex < 0)
        out.kind = KindInvalid;
    else if (minimum * maximum < 0)
        out.kind = KindCompound;
    else if (minimum < 0 && maximum <= 0)
        out.kind = KindNegative;
    else if (minimum >= 0 && maximum > 0)
        out.kind = KindPositive;
    else
        out.kind = KindInvalid;
    return out;
}

int RangeCode(float upperLimitKPa, int previous)
{
    struct Bound {
        double upTo;
        int code;
    };
    static constexpr Bound kBounds[] = {{1, 1},    {2, 2},    {10, 3},    {40, 4},    {200, 5},
                                        {800, 6},  {2200, 7}, {8000, 8},  {22000, 9}, {42000, 0}};
    // The bounds must stay in ascending order, since the first that fits wins: 40 gives code 4 and
    // 40.5 gives 5. NaN fails each comparison and so keeps the previous code.
    for (const Bound& b : kBounds)
        if (upperLimitKPa <= b.upTo)
            return b.code;
    return previous;
}

std::uint8_t SideByte(float standard, int direction)
{
    if (standard < 0)
        return 1;
    if (standard > 0)
        return 0;
    // Only zero and NaN get this far, and NaN fails this test.
    if (std::fabs(static_cast<double>(standard)) < 1e-11)
        return direction == UpTravel ? 1 : 0;
    return 0; // no number
}

float MeanOfReadings(const float (&r)[kReadingsPerPoint])
{
    // Float addition rounds at each step, so another order could change the last digits of the
    // mean.
    return MeanOf({r[1], r[0], r[2], r[3]});
}

float ReferencePressure(const float* pressures, const StandardTableClass& table, std::uint8_t side)
{
    const int index = side == 0 ? table.maximumIndex : table.minimumIndex;
    return index < 0 ? 0.0f : pressures[index];
}

bool DiscrepancyTooBig(float standard, float mean, float reference)
{
    const double off = std::fabs(static_cast<double>(standard) - static_cast<double>(mean));
    // With a reference of 100, a standard of 50 and a mean of 50.9 give 0.009 and pass; a mean of
    // 51.5 gives 0.015 and is too big.
    return off / std::fabs(static_cast<double>(reference)) > 0.01;
}

// With 5 points the walk goes up from 0 to 4, reads 4 again going down, returns to 0 and reads 0
// again going up. With noReturn it jumps from 4 back to 0; a pass already on its way down ignores
// that flag until it turns.
Step NextStep(int point, int direction, int pointCount, bool noReturn)
{
    if (direction == UpTravel) {
        if (noReturn) {
            const int next = point + 1;
            return {next >= pointCount ? 0 : next, UpTravel};
        }
        if (point >= pointCount - 1)
            return {pointCount - 1, DownTravel};
        return {point + 1, UpTravel};
    }
    if (point <= 0)
        return {0, UpTravel};
    return {point - 1, DownTravel};
}

} // namespace calibratepress
