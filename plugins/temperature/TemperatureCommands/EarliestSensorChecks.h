#pragma once

// What the sensor page of the earliest temperature transmitters decides without the device: the
// R0 calculation's plan, the R0 factor typed, which sensor's setting changed and what its 133
// carries, and the texts the record's codes show. Pure functions, shared with the fuzz target.

#include "EarliestTransmitterRequests.h"

#include <QByteArray>
#include <QString>

#include <climits>
#include <optional>

namespace tempcmd {

// Codes of the three boxes of a sensor; kNoCode where a box has no selection.
inline constexpr int kNoCode = INT_MIN;
struct SensorChoice {
    int type = kNoCode;
    int wiring = kNoCode;
    int coldJunction = kNoCode; // 1 compensated, 0 not
    bool operator==(const SensorChoice&) const = default;
};

// A box without a selection counts as unchanged: only a chosen code that differs from the shown
// one is a change.
bool SensorChanged(const SensorChoice& shown, const SensorChoice& chosen);
// 133 for a changed sensor: a box without a selection sends the device's own code (device, as the
// record holds it). Nothing when even the device's code is no valid one.
std::optional<QByteArray> SensorChangeRequest(Sensor sensor, const SensorChoice& chosen, const SensorChoice& device);

// How an R0 factor is computed for a thermometer type: the resistance type the sensor measures
// meanwhile and the nominal resistance at 0 °C.
struct R0Plan {
    BYTE resistanceType;
    float nominalOhm;
};
// CU50, CU100, PT100 and PT1000 (3 to 6) have a plan; every other type none.
std::optional<R0Plan> R0PlanFor(int typeCode);
// The reading is near enough to 0 °C for the calculation: |raw| <= 6.0.
bool NearZero(float raw);
float R0FactorOf(float ohm, const R0Plan& plan);
// The R0 factor typed: a whole number within 0.9 to 1.1.
std::optional<float> ReadR0Factor(const QString& text);

// Progress of the apply job before its step k: the five steps before the writes (k = 1 to 5) and
// the six read-backs (k = 6 to 11).
int SensorApplyProgress(int step);

// The channel state the record's code shows; empty for a code outside the table.
QString ChannelStateText(int code);

} // namespace tempcmd
