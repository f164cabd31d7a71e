#pragma once

// The rules of the temperature calibration page, as pure functions: the point count of a
// selection, the stepping of the current point, the device's measured value from its samples,
// the request that downloads one point and the answer that reads one back.

#include "CalibrationPoints.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace calibratet {

// Item i of the point-count box means i + 2 points.
inline int PointsOfSelection(int selection)
{
    return selection + calibratepress::kMinPoints;
}

// The point the read pass after one at `point` fills: the last point wraps to the first.
int NextPoint(int point, int pointCount);

// A sample of command 183: its four data bytes, a float, most significant byte first; none for an
// answer of another length.
std::optional<float> Sample(const std::uint8_t* data, int length);

// The device's measured value of a point: the mean of its four samples.
float MeanOfSamples(const float (&samples)[calibratepress::kReadingsPerPoint]);

// Command 143's ten data bytes: the point count, the point's index, its standard and its measured
// temperature.
QByteArray PointRequest(int pointCount, int point, float standard, float measured);

// What command 142 reads back of one point of the device's table.
struct StoredPoint {
    int pointCount = 0;
    float standard = 0.0f;
    float measured = 0.0f;
};
// None unless the answer holds exactly ten bytes and a point count the page can hold (2 to 10,
// the counts command 143 writes).
std::optional<StoredPoint> ReadStoredPoint(const std::uint8_t* data, int length);

// How a device id is named on the page and in the point files: upper-case hex, at least six digits.
QString DeviceIdText(std::uint64_t id);

} // namespace calibratet
