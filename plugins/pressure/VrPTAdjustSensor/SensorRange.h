#pragma once

// The range text the user gives and the request of command 193. Pure functions: the page and its
// tests share them.

#include <QByteArray>
#include <QString>

#include <optional>

namespace sensorrange {

enum class RangeCheck {
    Accepted,
    Empty,
    // Not wholly a plain decimal number, or not above 0: a slip that would set the sensor range
    // to nothing and lose the calibration.
    NotAPositiveNumber,
};

struct RangeInput {
    RangeCheck check = RangeCheck::Empty;
    float kPa = 0.0f;
};

// The text is read with surrounding blanks ignored.
RangeInput CheckRange(const QString& text);

// Command 193: the range as an IEEE 754 single float least significant byte first (this command
// alone does not swap it to big-endian), then the pressure type byte; nothing for a range that is
// not finite.
std::optional<QByteArray> RangeRequest(float kPa, int pressureType);

} // namespace sensorrange
