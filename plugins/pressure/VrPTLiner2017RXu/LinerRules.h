#pragma once

// The rules of the linearisation table pages that need no window or link: the requests and
// answers of the count and point commands of both families, the conversion of loop currents, the
// order a modified point must keep, and the access test. The page and its tests share them.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace liner {

inline constexpr int kMaxPoints = 16;
inline constexpr WORD kAccessGuardedType = 0xE635;
inline constexpr WORD kSecondCommandPairType = 0xE185;
inline constexpr BYTE kSingleSensorProductType = 'x';

// Restore Default's table: target equals measured at each of these values.
inline constexpr std::array<float, kMaxPoints> kDefaultTable = {-200, -150, -100, -50, 0, 50, 100, 150,
                                                                200, 300, 400, 500, 600, 700, 800, 850};

struct Point {
    int number = 0; // as the device numbers it, from 1
    float target = 0.0f;
    float measured = 0.0f;
};

// How a device family carries its table: the command numbers and whether a sensor byte follows
// the operation byte (0 read, 1 write).
class Protocol {
public:
    // The two-sensor family: 234 and 235.
    static Protocol TwoSensors();
    // The one-sensor family: 225 and 226 for type code 0xE185, else 138 and 139.
    static Protocol OneSensor(WORD typeCode);

    BYTE CountCommand() const { return m_count; }
    BYTE PointCommand() const { return m_point; }

    QByteArray WriteCount(int sensor, int count) const;
    QByteArray ReadCount(int sensor) const;
    // Nothing when a value is not finite.
    std::optional<QByteArray> WritePoint(int sensor, int index, float target, float measured) const;
    QByteArray ReadPoint(int sensor, int number) const;

    // The count of a count answer, at most kMaxPoints; nullopt when the answer is too short.
    std::optional<int> CountOf(const BYTE* data, int size) const;
    // The point of a point answer; nullopt when the answer is too short.
    std::optional<Point> PointOf(const BYTE* data, int size) const;

private:
    Protocol(BYTE count, BYTE point, bool sensorByte) : m_count(count), m_point(point), m_sensorByte(sensorByte) {}
    QByteArray Head(BYTE operation, int sensor) const;

    BYTE m_count;
    BYTE m_point;
    bool m_sensorByte;
};

// A usable range for converting loop currents: both values finite and the span not 0.
bool UsableSpan(float lower, float upper);
// A loop current in mA as the value the device takes: (x - 4) * 0.0625 * (upper - lower) + lower.
float CurrentToValue(double milliamps, float lower, float upper);
// A value of the device as a loop current in mA: (v - lower) / (upper - lower) * 16 + 4.
double ValueToCurrent(float value, float lower, float upper);

// A table value as the list shows it ("%.3f").
QString Shown(double value);

// Whether the point (target, measured) may replace row `row` of the rows (target, measured pairs)
// and keep both columns ascending with its neighbours.
bool ModifyKeepsOrder(const std::vector<std::pair<double, double>>& rows, int row, double target, double measured);

// Writing is locked when the first access byte is 1 and the second is not 3.
bool AccessLocked(BYTE first, BYTE second);

} // namespace liner
