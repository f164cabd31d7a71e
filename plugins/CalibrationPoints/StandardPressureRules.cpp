/*
 * Holds the order rules and the arithmetic for a table of standard values, without touching a
 * widget. The first two values give the direction, and later neighbours are judged against it.
 * BreaksOrder lets equal neighbours pass, while CheckStandardTable refuses them and then looks for
 * a missing zero.
 */
#include "StandardPressureRules.h"

#include "global/TypedNumber.h"

#include <cmath>

namespace calibratepress {

std::optional<bool> DetectOrder(float first, float second)
{
    if (std::fabs(static_cast<double>(first) - static_cast<double>(second)) < 1e-6)
        return std::nullopt;
    return second > first;
}

bool BreaksOrder(float prev, float cur, bool ascending)
{
    return ascending ? prev > cur : cur > prev;
}

TableCheck CheckStandardTable(const float* values, int count)
{
    if (count < 2)
        return TableCheck::NotInOrder;
    const std::optional<bool> ascending = DetectOrder(values[0], values[1]);
    if (!ascending)
        return TableCheck::NotInOrder;
    for (int k = 1; k < count; ++k) {
        const float prev = values[k - 1];
        const float cur = values[k];
        if (*ascending ? prev >= cur : cur >= prev)
            return TableCheck::NotInOrder;
    }
    double minimum = 2147483648.0;
    double maximum = -2147483648.0;
    bool zero = false;
    for (int k = 0; k < count; ++k) {
        minimum = std::min<double>(minimum, values[k]);
        maximum = std::max<double>(maximum, values[k]);
        zero = zero || std::fabs(static_cast<double>(values[k])) < 1e-8;
    }
    // A negative product means the extremes lie on both sides of zero: -100 and 100 need a 0 in
    // the table, while 0 and 100 give a product of 0 and pass.
    if (minimum * maximum < 0 && !zero)
        return TableCheck::NoZeroPoint;
    return TableCheck::Accepted;
}

std::vector<float> EqualDivision(float lower, float upper, int count)
{
    std::vector<float> out;
    if (count < 2)
        return out;
    if (static_cast<double>(lower) < -1e-11) {
        if (count == 2)
            return {0.0f, upper};
        // One point is kept for zero. Five points from -100 to 100 give two on each side: -100,
        // -50, 0, 50, 100. With four, the odd one goes above zero: -100, 0, 50, 100.
        const int positives = count / 2;
        const int negatives = count - 1 - positives;
        const float negativeStep = -lower / static_cast<float>(negatives);
        for (int i = 0; i < negatives; ++i)
            out.push_back(lower + static_cast<float>(i) * negativeStep);
        out.push_back(0.0f);
        const float positiveStep = upper / static_cast<float>(positives);
        for (int j = 1; j <= positives; ++j)
            out.push_back(static_cast<float>(j) * positiveStep);
        return out;
    }
    const float step = (upper - lower) / static_cast<float>(count - 1);
    for (int k = 0; k < count; ++k)
        out.push_back(lower + static_cast<float>(k) * step);
    return out;
}

float EditValue(const QString& text)
{
    return ReadTypedNumber<float>(text).value_or(0.0f);
}

} // namespace calibratepress
