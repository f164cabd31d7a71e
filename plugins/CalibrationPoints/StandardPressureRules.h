#pragma once

// The checks of the standard pressure table and the equal division of a sensor's range, as pure
// functions for the standard pressure dialog and its tests.

#include <optional>
#include <vector>

#include <QString>

namespace calibratepress {

// The order the first two values give: ascending or descending; none when they are equal.
std::optional<bool> DetectOrder(float first, float second);

// Whether cur breaks the order after prev when leaving an edit (equal neighbours pass here).
bool BreaksOrder(float prev, float cur, bool ascending);

enum class TableCheck {
    Accepted,
    NotInOrder,  // the values must rise or fall strictly
    NoZeroPoint, // a table across zero must hold 0
};

TableCheck CheckStandardTable(const float* values, int count);

// Equally spaced points from the lower to the upper limit; a range below zero gets a zero point,
// the negative points spread below it and the positive ones above.
std::vector<float> EqualDivision(float lower, float upper, int count);

// An edit's value as the dialog reads it: the typed number, 0 for an empty text or one that is no
// number (ReadTypedNumber).
float EditValue(const QString& text);

} // namespace calibratepress
