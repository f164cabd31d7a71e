#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// Profile "displacer-level" (on top of "product-type"): the displacer (torque-tube) level
// transmitters of type codes 0x1304 and 0xE0E1. Floats travel big-endian. What the device keeps,
// in Device::extra (its defaults when missing):
//   "displacer.parameters"   parameters 0-8: a unit code and a float each (weight, volume, length,
//                            rod length, level offset, process temperature and its offset,
//                            electronics temperature offset, torque rate)
//   "displacer.settings"     settings 0-19, floats
//   "displacer.codes"        codes 0-14, a byte each; codes 1, 2, 3 and 12 are the units of
//                            parameters 0, 1, 2 and 8 (the weight, volume, length and torque-rate
//                            units), so a write of either is seen through both
//   "displacer.compensation" tables 0-2 of ten entries: a temperature and a value each
//   "displacer.limits"       alarm limits of device variables 0-4: a unit code, then Hi, Hi-Hi,
//                            Lo and Lo-Lo
//   "displacer.factory"      factory values 0-3, floats
// Commands:
//   128 {n} / 129 {n, unit, value}          parameter n (0-8): the answer {n, unit, value}
//   130 {n} / 131 {n, value}                setting n (0-19): the answer {n, value}
//   132 {n} / 133 {n, value}                code n (0-14): the answer {n, value}
//   134 {selector}                          diagnostic group 0x03100030, 0x03100040, 0x03100050
//                                           or 0x03080060: the selector and four floats (the
//                                           first of 0x03100030 is the rotation angle, setting 19)
//   142 {t, e} / 143 {t, e, temp, value}    compensation entry e (0-9) of table t (0-2)
//   145 {v}                                 the alarm limits of device variable v (0-4): {v, unit,
//                                           Hi, Hi-Hi, Lo, Lo-Lo}
//   146 / 147 / 148 / 149 {v, unit, value}  write the Hi / Hi-Hi / Lo / Lo-Lo limit and the unit
//   150 {}                                  the three write counters: 258, 772, 1286, big-endian
//   151 {}                                  mark the dry coupling point: the rotation angle
//                                           (setting 19) becomes the reference coupling point
//                                           (setting 0)
//   170 {n} / 171 {n, value}                factory value n (0-3)
//   172 {}                                  the device identifier: {0, id bits 23-16, 15-8, 7-0, 0}
//   173 {0, id bits 23-16, 15-8, 7-0}       a new device identifier: the answer still goes out at
//                                           the old long address, every later frame must use the
//                                           new one
// Writes echo their request. A selection out of range or a value that is no number is refused
// with code 2, every write while write-protected with 7.
inline constexpr const char* kDisplacerLevelProfile = "displacer-level";

void registerDisplacerLevelCommands(CommandRegistry& registry);

} // namespace hartsim
