#pragma once

#include "sim/CommandRegistry.h"

namespace hartsim {

// The sensor module commands of the pressure transmitters, added to profile "pressure-transmitter"
// (sim/PressureTransmitterCommands.h): 223 reads the module in three blocks, 222 writes its pressure
// type, serial number and manufacturer, 183 reads the sensor's present value and 182 corrects the
// sensor range at its low or up limit. Floats travel big-endian. Kept in Device::extra:
//   "sensorType"         1 byte, pressure type (0 press, 1 differential, 2 gauge, 3 absolute; a
//                        module keeps any code it is given)
//   "sensorMaker"        1 byte (0 Pelvar, 1 other)
//   "sensorSerial"       9 bytes, ASCII as written
//   "sensorCalibration"  20 bytes, five big-endian floats: zero, factor K, factor B, calibration
//                        up, calibration down
//   "rangeCorrectLow", "rangeCorrectUp"  4 bytes each, the big-endian value 182 last wrote
// Missing keys read as the module's factory values. The unit, range, present pressure and present
// temperature of block 0 are the device's transducer unit, transducer limits, PV and SV values.
void registerPressureSensorModuleCommands(CommandRegistry& registry);

} // namespace hartsim
