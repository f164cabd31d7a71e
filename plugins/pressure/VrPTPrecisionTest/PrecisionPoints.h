#pragma once

// What the precision test computes: the five test points of each listed transmitter, defined by
// percentage of range or by standard pressure, the checks of an entered point, and what a device
// record gives the test. Pure functions, apart from the page, so tables of cases test them.

#include "fieldlink/HartDevTable.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace precision {

inline constexpr int kPointCount = 5;

// How the points are defined; the values are the ids of the two radio buttons.
enum class Mode : int { Percent = 18011, Pressure = 18012 };

using Points = std::array<float, kPointCount>;

// One listed transmitter: its identity and range as read, and its five points.
struct DeviceData {
    int address = 0;
    std::uint64_t listSerial = 0; // the cell's sensor serial, shown in the device list
    std::uint16_t deviceId = 0;   // low 16 bits of the 24-bit device ID
    std::uint32_t sensorSerial = 0;
    QString tag;
    std::uint8_t universalRevision = 0;
    std::uint8_t softwareRevision = 0;
    std::uint8_t hardwareRevision = 0;
    QString unit;
    float upperRange = 0;
    float lowerRange = 0;
    QString function;
    float damping = 0;
    Points percent{};
    Points standard{};
    Points measuredPressure{};
    Points theoreticalCurrent{};
    Points measuredCurrent{};
    Points error{};
};

// One computed point.
struct Point {
    float percent = 0;
    float standard = 0;
    float theoreticalCurrent = 0;
    float error = 0;
};

// A range that can be divided by: upper minus lower is finite and not 0.
bool HasSpan(float lower, float upper);

float TheoreticalCurrent(float percent);

// Collect: the point of a device whose PV was read, from the grid value of the row (a percentage
// or a standard pressure, by mode); none when the device's range has no span.
std::optional<Point> CollectPoint(Mode mode, float gridValue, float lower, float upper, float pv);

// Whether an entered value may stand in the row, given the value shown in the row above (none for
// row 0): never below -0.0000001 in row 0, never below the row above in rows 1 to 4, and in the
// percentage mode never above 100 there.
bool EntryAccepted(Mode mode, int row, float value, std::optional<float> above);

// An accepted entry applied to one device's point: the entered value and what follows from it
// over the device's own range. False, and nothing changed, when the pressure mode needs a span
// that the device's range does not have.
bool ApplyEntry(DeviceData& device, Mode mode, int row, float value);

// The name shown for a transfer-function code; "unknown" for codes above 5.
QString TransferFunctionName(int code);

// Identity and range from a device record (after command 15); the tag is unpacked by the caller.
void ReadRecord(DeviceData& device, const HartDevTable& record);

// "%d(0x%XHex)" of a number.
QString IdText(std::uint32_t value);

// The report's file name for a device ID at a local time.
QString ReportFileName(std::uint16_t deviceId, const QDateTime& when);

// A line of the device list from its text (18025, "Addr %u   ID: %06llX"): the address for "%u",
// the serial in six or more upper-case hex digits for "%06llX"; no other directive is read, so a
// language file's text can never ask for more arguments than there are.
QString ListLine(const QString& format, int address, std::uint64_t serial);

// "%.3f", and "%2.1f" for the damping.
QString Fixed3(float value);
QString DampingText(float value);

} // namespace precision
