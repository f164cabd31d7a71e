/*
 * Reduces repeated readings to one value in three ways: a plain mean, a mean of sorted integers
 * without their extremes, and a mean of two interleaved groups weighted by how steady each group
 * is. The functions share no state; only the last uses the group statistics below.
 */
#include "global/DataFusion.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct GroupStats {
    double mean;
    double deviation;
};

// Sample statistics of one group; too few readings give NaN through the divisions, which is
// what the weighting then carries into the result.
GroupStats Stats(const std::vector<double>& group)
{
    const double count = static_cast<double>(group.size());
    double sum = 0.0;
    for (const double x : group)
        sum += x;
    const double mean = sum / count;
    double squares = 0.0;
    for (const double x : group)
        squares += (x - mean) * (x - mean);
    return {mean, std::sqrt(squares / (count - 1.0))};
}

} // namespace

float DataFusion(const float values[], BYTE n)
{
    if (n == 0 || !values)
        return std::numeric_limits<float>::quiet_NaN();
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += values[i];
    return static_cast<float>(sum / n);
}

LONG LongDataFusion(LONG values[], int n)
{
    if (n <= 0 || !values)
        return 0;
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            if (values[i] > values[j])
                std::swap(values[i], values[j]);
        }
    }
    // Summed in 64 bits: the mean of 32-bit readings always fits, their sum need not.
    const int first = n >= 3 ? 1 : 0;
    // Readings 5, 1, 9, 4 sort to 1, 4, 5, 9; first = 1 and last = 2 keep 4 and 5, and 9 / 2 gives
    // 4.
    const int last = n >= 3 ? n - 2 : n - 1;
    std::int64_t sum = 0;
    for (int i = first; i <= last; ++i)
        sum += values[i];
    return static_cast<LONG>(sum / (last - first + 1));
}

float DataFusionUSIGN16(const WORD values[], BYTE n)
{
    if (!values)
        return std::numeric_limits<float>::quiet_NaN();
    const std::vector<double> readings(values, values + n);
    const double count = n;

    double sum = 0.0;
    for (const double x : readings)
        sum += x;
    const double mean = sum / count;
    double squares = 0.0;
    for (const double x : readings)
        squares += (mean - x) * (mean - x);
    const double deviation = std::sqrt(squares / (count - 1.0));

    // Every outlier is dropped, however many there are.
    std::vector<bool> rejected(readings.size(), false);
    // A reading lies at most (n - 1) / sqrt(n) sample deviations from the mean, so with eight or
    // fewer (2.47 at eight) none can be dropped.
    for (std::size_t i = 0; i < readings.size(); ++i)
        rejected[i] = std::fabs(readings[i] - mean) > 2.5 * deviation;

    std::vector<double> even;
    std::vector<double> odd;
    // Readings are taken in pairs; with an odd n the last one joins neither group, though it
    // counted in the mean and deviation above.
    for (int k = 0; k < n / 2; ++k) {
        if (!rejected[2 * k])
            even.push_back(readings[2 * k]);
        if (!rejected[2 * k + 1])
            odd.push_back(readings[2 * k + 1]);
    }
    const GroupStats e = Stats(even);
    const GroupStats o = Stats(odd);

    double result;
    // NaN compares unequal to 0, so a group with too few readings takes this branch and makes the
    // result NaN.
    if (e.deviation != 0.0 || o.deviation != 0.0) {
        const double ve = e.deviation * e.deviation;
        const double vo = o.deviation * o.deviation;
        // Each mean is multiplied by the other group's variance, which favours the steadier group:
        // ve = 1, vo = 3 with means 10 (even) and 14 (odd) give (14 + 30) / 4 = 11.
        result = (ve * o.mean + vo * e.mean) / (ve + vo);
    } else {
        // With both variances 0 the weighted formula would divide 0 by 0.
        result = (o.mean + e.mean) * 0.5;
    }
    return static_cast<float>(result);
}
