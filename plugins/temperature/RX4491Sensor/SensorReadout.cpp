/*
 * Decodes the device's answers into the page's readout, reading every multi-byte field most
 * significant byte first. TakeAnswer picks a decoder by command, and nearly all of them demand the
 * exact length before looking at the sensor byte, so a malformed answer leaves the readout as it
 * was. A full sensor read creates a sensor's setting; the answers to the setting writes only amend
 * one that is already there. TakeAnswer does not see the response code, so AnswerAccepted has to
 * be asked first.
 */
#include "SensorReadout.h"

#include "TemperatureCommandIds.h"

#include <bit>

namespace sensorpage {

namespace {

constexpr BYTE kWarning = 14;
// The sensor byte, type, wires, mode and status, a 4-byte count, five 4-byte floats and the unit:
// 1 + 4 + 4 + 20 + 1 = 30.
constexpr std::size_t kSensorAnswer = 30;
constexpr std::size_t kTypeAnswer = 3;
constexpr std::size_t kModeAnswer = 2;
constexpr std::size_t kFloatAnswer = 5;
constexpr std::size_t kRealValuesAnswer = 17;
constexpr std::size_t kBoundsAnswer = 8;
constexpr std::size_t kSwitchAnswer = 1;
constexpr std::size_t kLevelPointsAnswer = 16;
constexpr std::size_t kLevelPointAnswer = 5;
constexpr std::size_t kCalibrationAnswer = 2;

std::uint32_t U32(const BYTE* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Reinterprets the bits without converting the number: bytes 41 20 00 00 make 0x41200000, which is
// 10.0.
float F32(const BYTE* p)
{
    return std::bit_cast<float>(U32(p));
}

// The state of the sensor an answer names in data byte 0; none for any byte but 0 and 1.
SensorState* Sensor(SensorReadout& readout, const BYTE* data)
{
    return data[0] <= 1 ? &readout.sensors[data[0]] : nullptr;
}

// Reads up to d[29] without a check of its own, so the caller must have matched the count against
// kSensorAnswer.
SensorSetting ReadSetting(const BYTE* d)
{
    SensorSetting s;
    s.type = d[1];
    s.wires = d[2];
    s.mode = d[3];
    s.status = d[4];
    s.rawCount = U32(d + 5);
    s.coldJunction = F32(d + 9);
    s.r0 = F32(d + 13);
    s.upper = F32(d + 17);
    s.lower = F32(d + 21);
    s.span = F32(d + 25);
    s.unit = d[29];
    return s;
}

// Both points as 243 and 245 answer them: point 0 in bytes 4-7, point 1 in bytes 12-15.
void TakeLevelPoints(SensorState& sensor, const BYTE* d)
{
    sensor.levelPoints = std::array<float, 2>{F32(d + 4), F32(d + 12)};
}

// The answer to 242 and 244: both points as 243 answers them, or the point written.
void TakeWrittenLevelPoint(SensorState& sensor, const BYTE* d, std::size_t count)
{
    // The length alone tells the two forms apart: 16 bytes carry both points, 5 bytes a point
    // index and its value.
    if (count == kLevelPointsAnswer) {
        TakeLevelPoints(sensor, d);
    } else if (count == kLevelPointAnswer && d[0] <= 1) {
        // The point not named keeps its value: {1.5, 2.0} and an answer of 3.0 for point 1 give
        // {1.5, 3.0}. If no points were known, the other one becomes 0.
        std::array<float, 2> points = sensor.levelPoints.value_or(std::array<float, 2>{});
        points[d[0]] = F32(d + 1);
        sensor.levelPoints = points;
    }
}

} // namespace

bool AnswerAccepted(BYTE responseCode)
{
    return responseCode == 0 || responseCode == kWarning;
}

void TakeAnswer(SensorReadout& readout, WORD command, const BYTE* d, std::size_t count)
{
    using namespace tempcmd;
    if (!d || count == 0)
        return;
    // Gives null unless the length fits, the sensor byte is 0 or 1 and that sensor's setting has
    // been read before. A write's answer therefore never creates a setting whose other fields
    // would be mere zeros.
    auto setting = [&](std::size_t expected) -> SensorSetting* {
        SensorState* s = count == expected ? Sensor(readout, d) : nullptr;
        return s && s->setting ? &*s->setting : nullptr;
    };
    switch (command) {
    case kReadSensor:
        if (SensorState* s = count == kSensorAnswer ? Sensor(readout, d) : nullptr)
            s->setting = ReadSetting(d);
        break;
    case kWriteSensorType:
        if (SensorSetting* s = setting(kTypeAnswer)) {
            s->type = d[1];
            s->wires = d[2];
        }
        break;
    case kWriteColdJunctionMode:
        if (SensorSetting* s = setting(kModeAnswer))
            s->mode = d[1];
        break;
    case kWriteColdJunctionValue:
        if (SensorSetting* s = setting(kFloatAnswer))
            s->coldJunction = F32(d + 1);
        break;
    case kWriteR0Factor:
        if (SensorSetting* s = setting(kFloatAnswer))
            s->r0 = F32(d + 1);
        break;
    case kReadRealValues:
        if (SensorState* s = count == kRealValuesAnswer ? Sensor(readout, d) : nullptr)
            s->realValues = RealValues{F32(d + 1), F32(d + 5), F32(d + 9), F32(d + 13)};
        break;
    case kReadColdJunctionBounds:
        // This answer has no sensor byte, so the floats start at byte 0; unlike the other answers
        // it may be longer than expected.
        if (count >= kBoundsAnswer)
            readout.bounds = ColdJunctionBounds{F32(d), F32(d + 4)};
        break;
    case kReadHotBackup:
    case kWriteHotBackup:
        if (count == kSwitchAnswer)
            readout.hotBackup = d[0];
        break;
    case kReadSensor1LevelPoints:
    case kReadSensor2LevelPoints:
        // The sensor follows from the command here, since these answers do not name it in byte 0.
        if (count == kLevelPointsAnswer)
            TakeLevelPoints(readout.sensors[command == kReadSensor1LevelPoints ? 0 : 1], d);
        break;
    case kWriteSensor1LevelPoint:
    case kWriteSensor2LevelPoint:
        TakeWrittenLevelPoint(readout.sensors[command == kWriteSensor1LevelPoint ? 0 : 1], d, count);
        break;
    default:
        break;
    }
}

bool CalibrationDone(BYTE code, BYTE responseCode, const BYTE* data, std::size_t count)
{
    // The null and length tests must stay ahead of the two byte reads they guard.
    return AnswerAccepted(responseCode) && data && count == kCalibrationAnswer && data[0] == code && data[1] == 0;
}

} // namespace sensorpage
