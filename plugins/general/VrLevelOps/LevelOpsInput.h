#pragma once

// What the level meter's Set buttons check and send: pure functions of the typed texts and list
// choices, so that the page and its tests build the same bytes.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace levelops {

bool IsLevelPercentage(float value); // 0 to 100
bool IsPeriod(float value);          // 1 to 600 seconds
bool IsLimitValue(float value);      // 0 to 4294967295

// The level percentage as the device takes it: percent x 10 + 0.5, truncated (12.34 -> 123).
WORD LevelTenths(float percentage);
// The period in 0.1 s, truncated (12.5 -> 125).
WORD PeriodTenths(float seconds);

// The builders of requests that carry a float give nothing for a value that is not finite.
// Command 184: sensor mode (0 automatic, 1 manual), point (0 or 1), level tenths big-endian, the
// sensor original value as a big-endian single (0 in automatic mode).
std::optional<QByteArray> LinearCalibrationRequest(int sensorMode, int point, float percentage, float sensorValue);
// Command 207: the period tenths, big-endian.
QByteArray PeriodRequest(float seconds);
// Command 203: selector (0 low, 1 high) and the value as a big-endian single.
std::optional<QByteArray> LimitRequest(int selector, float value);

} // namespace levelops
