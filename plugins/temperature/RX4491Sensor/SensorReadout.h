#pragma once

// What the sensor page knows of its device: the values of both sensors, the bounds of the
// cold-junction fixed value and the hot-backup switch, each taken from the answer of the page's
// own exchange. The page reads each answer itself rather than the device record, because the two
// families it serves keep their answers in the record differently (the ZV718 types have no parser
// that keeps 132, 138 or 223 where the dual-sensor family's does); an answer is taken by the
// counts and sensor bytes the dual-sensor family's parsers check, so both families show alike.

#include "SensorRequests.h"

#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace sensorpage {

// One sensor's configuration and reading (command 132, changed by the answers of 131 and 133 to
// 135).
struct SensorSetting {
    BYTE type = 0;
    BYTE wires = 0;
    BYTE mode = 0;   // cold-junction compensation: 0 none, 1 internal, 2 fixed value, 3 sensor 2's value
    BYTE status = 0; // channel status bits
    BYTE unit = 0;   // HART engineering unit code of the channel and of its limits
    std::uint32_t rawCount = 0;
    float coldJunction = 0.0f; // the fixed value
    float r0 = 0.0f;
    float upper = 0.0f;
    float lower = 0.0f;
    float span = 0.0f;
};

struct SensorState {
    std::optional<SensorSetting> setting;
    std::optional<tempcmd::RealValues> realValues; // 223
    std::optional<std::array<float, 2>> levelPoints; // points 0 and 1 in metres (242 to 245)
};

struct ColdJunctionBounds {
    float lower = 0.0f;
    float upper = 0.0f;
};

struct SensorReadout {
    std::array<SensorState, 2> sensors;
    std::optional<ColdJunctionBounds> bounds; // 141
    std::optional<BYTE> hotBackup;            // 185, 186: 0 off, 1 on (as the device says)
};

// An answer is taken only from a device that accepted the command: response code 0, or 14 (a
// warning), as the information pane counts it.
bool AnswerAccepted(BYTE responseCode);

// Takes what the accepted answer to command holds into the readout; an answer of another length,
// or for a sensor other than 0 and 1, changes nothing. The answer to 224 is not used (223 reads the
// values back), nor is any other command's.
void TakeAnswer(SensorReadout& readout, WORD command, const BYTE* data, std::size_t count);

// Whether the answer to 138 asked with this code says the calibration is done: the code answered
// back and status 0.
bool CalibrationDone(BYTE code, BYTE responseCode, const BYTE* data, std::size_t count);

} // namespace sensorpage
