#pragma once

// What the PV settings pages of the temperature transmitters check before they write: the unit
// list a device offers, the damping, which settings the user changed and whether they may be
// written together, and how far a measured value may lie from the range end it corrects.

#include "fieldlink/HartDevTable.h"
#include "platform/WinTypes.h"

#include <QString>

#include <optional>
#include <vector>

namespace tempcmd {

// The PV unit codes the unit lists offer, by position; a device offers the first PvUnitCount.
inline constexpr int kPvUnitCodes[] = {32, 33, 34, 35, 36, 37, 44, 45, 47, 48, 49};
inline constexpr int kAllPvUnits = 11;
inline constexpr int kTemperatureModuleUnits = 6;
inline constexpr float kMostDamping = 32.0f;

// Six units (°C to Ohm) for a device whose long address begins 0xE4 0xA7, else all eleven.
int PvUnitCount(const HartDevTable& record);
// The name of one of the eleven unit codes, else "unknown".
QString PvUnitName(int code);
// The code at a list position, or -1 (no selection, or past the list).
int PvUnitCodeAt(int position, int count);

// The device types that have no PV type and no range correction.
bool IsRestrictedPvType(WORD typeCode);

// A damping text as the device may take it: a number of 0 to 32 seconds.
std::optional<float> ReadDamping(const QString& text);

// What the page showed after its last read, and what the user has now. A list without a selection
// holds -1 and counts as unchanged: nothing is written for it.
struct PvSettings {
    QString damping;
    QString upper;
    QString lower;
    int unitCode = -1;
    int pvType = -1;
};

enum class PvApplyVerdict { Write, BadDamping, UnitAndRange, NoChanges };

struct PvChanges {
    bool damping = false;
    bool upper = false;
    bool lower = false;
    bool unit = false;
    bool pvType = false;
    bool Range() const { return upper || lower; }
};

struct PvApplyCheck {
    PvApplyVerdict verdict = PvApplyVerdict::NoChanges;
    PvChanges changes;
};

// The Apply check: a changed damping must be one ReadDamping takes; the unit and a range value
// may not change together; something must have changed. Texts are compared as they stand.
PvApplyCheck CheckPvApply(const PvSettings& shown, const PvSettings& typed);

enum class RangeEndBias { Ok, LowTooBig, UpTooBig, NoSpan };

// Point 1 corrects the lower range end, point 2 the upper: the value may lie at most 1 % of the
// span away from it. A span of zero (or no number) refuses every value.
RangeEndBias CheckRangeEndBias(int point, float value, float lower, float upper);

// The alarm currents the dual-sensor transmitters take, in mA: high 21.75 to 23, low 3.5 to 3.75.
std::optional<float> ReadHighAlarmCurrent(const QString& text);
std::optional<float> ReadLowAlarmCurrent(const QString& text);

// The device variables PV, SV, TV and QV may be mapped onto (command 51), by code: 0 sensor 1,
// 1 sensor 2, 2 terminal temperature, 3 average, 4 difference.
QString DeviceVariableName(int code);
// PV's choices: sensor 1, with a second sensor also sensor 2, average and difference, and the
// terminal temperature only while the PV unit is a temperature (32 to 35).
std::vector<int> PvDeviceVariables(bool secondSensor, int unitCode);
// SV's, TV's and QV's choices: all five with a second sensor, else sensor 1 and the terminal
// temperature.
std::vector<int> OtherDeviceVariables(bool secondSensor);

} // namespace tempcmd
