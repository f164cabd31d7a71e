#pragma once

// What the pressure-sensor settings page shows, checks and sends: pure functions of the device
// record and the typed texts, so the page and its tests judge the same way.

#include "fieldlink/HartDevTable.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace cellsetup {

struct SensorView {
    int pressureType = -1; // item of the pressure type list; -1 when the record's code is not one of its four
    int maker = -1;        // item of the manufacturer list; -1 when not one of its two
    QString serial;
    QString high, low, pressure, temperature;                // "%.3f"
    QString zero, factorK, factorB, calibrationUp, calibrationDown; // "%.3f"
    QString unit;
};
SensorView MakeSensorView(const HartDevTable& record);

// The serial number: the record's nine bytes up to the first blank (or zero byte).
QString SerialText(const HartDevTable& record);

// Command 222: pressure type, the serial number trimmed in 8-bit characters zero-filled to nine
// bytes, manufacturer.
QByteArray SensorWriteRequest(int pressureType, const QString& serial, int maker);

// The range-correct controls are for the pressure transmitter E0B3 of device revision 3 or later.
bool ShowsRangeCalibration(const HartDevTable& record);

enum class VerifyResult {
    Pass,
    Fail,
    SpanUnusable, // the sensor's range high equals its low (or is not a number): nothing to judge against
};
struct VerifyInput {
    QString high, low, pressure, temperature; // the user's four texts
};
// The sensor as the record holds it against the user's values: range texts equal to "%.3f" of the
// record's, the pressure within 0.000749 of the span, the temperature within 4.999999.
VerifyResult Verify(const HartDevTable& record, const VerifyInput& input);

enum class BiasResult { Ok, LowTooBig, UpTooBig, SpanUnusable };
// Whether a value read at the low (point 1) or up (point 2) limit lies within 1 % of the transducer
// span of that limit. Type 0xE2D0 is not checked.
BiasResult CheckBias(int point, float value, const HartDevTable& record, WORD deviceType);

// Command 182: point - 1 and the value as a big-endian single; nothing for a value not finite.
std::optional<QByteArray> RangeCorrectRequest(int point, float value);

// The value of a command-183 answer: exactly four data bytes, a finite big-endian single.
std::optional<float> PresentValue(const BYTE* data, int count);

} // namespace cellsetup
