#pragma once

#include "sim/CommandRegistry.h"

#include <string>

namespace hartsim {

// The hot-backup switch of the dual-input temperature transmitters, kept in extra["hotBackup"]
// (1 byte, 0 off, 1 on; 0 when missing):
//   185 {}        read it: {state}
//   186 {state}   write it (0 or 1): the answer echoes it
void addHotBackupCommands(CommandRegistry& registry, const std::string& profile);

// The settings of the dual-sensor transmitters beside their sensors, kept in Device::extra:
//   141 {}                  the bounds of the cold-junction fixed value: lower -40, upper 85
//   153 {} / 154 {a, w}     alarm and write-protect implementation types, 0 or 1 each
//                           ("implementationTypes", 2 bytes; 0, 0)
//   189 {0, p}              write protection on (1) or off (0): Device::writeProtected, which
//                           command 15 reports; taken also while write-protected
//   217 {} / 218 {dir}      the alarm direction, 0 high, 1 low: the device's alarm selection code
//   219 {} / 220 {lo, hi}   the low and high alarm currents in mA ("alarmCurrents"; 3.6, 21.0)
//   227 {shown} / 228 {t}   the display time in seconds, 4 to 60, a signed 32-bit number
//                           ("displayTime"; 10); 227 takes the time the page shows and answers the
//                           device's own
//   229 {w} / 230 {w, source, decimals}  display window w (0-3): source 0-7, decimals 0-3
//                           ("displayWindows", 2 bytes a window; sources 0, 1, 4, 5, decimals 2)
//   242 {p, metres} / 244   liquid-level calibration point p (0 or 1) of sensor 0 / 1; {2, 0, 0,
//                           0, 0} restores both points and answers as 243 does
//   243 {} / 245            both points: 16 bytes, point 0 in bytes 4-7, point 1 in bytes 12-15
//                           ("sensor<s>.levelPoints", two floats; 0.0 and 1.0 m)
// The writes echo their request. A value that is no number or a selection out of range is refused
// with code 2, a display time out of range with 3 or 4, a write while write-protected with 7.
void addDualSensorSettingCommands(CommandRegistry& registry, const std::string& profile);

} // namespace hartsim
