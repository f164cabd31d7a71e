#pragma once

#include "sim/CommandRegistry.h"

#include <string>

namespace hartsim {

// The per-sensor commands of the dual-input temperature transmitters, which the dual-sensor family
// and the ZV718 family answer alike (each with its own list of sensor types). Sensor s is 0 or 1;
// what a device keeps of it, in Device::extra:
//   "sensor<s>"              3 bytes: type code, wire count, cold-junction mode (the family's
//                            defaults when missing)
//   "sensor<s>.coldJunction" the cold-junction fixed value (float; 0.0 when missing)
//   "sensor<s>.r0"           the R0 correction factor (float; 1.0)
//   "sensor<s>.realValues"   the 500-ohm, 2000-ohm, 4000-ohm and millivolt values of the channel's
//                            measuring circuit (floats; 400, 1600, 3200, 15)
//   "calibration"            1 byte: the code (2 x kind + sensor) of the last calibration started;
//                            kind 0 two-wire zero (136), 1 thermocouple, 2 RTD (137)
// Floats are kept as they travel, big-endian. A sensor measures the value of the dynamic variable
// of its number (sensor 0 the PV, sensor 1 the SV), in the unit of its device variable (command
// 53, or the PV unit of command 44; 32 when no dynamic variable carries it), and reports the
// device's transducer limits (command 14) as its own.
//
//   131 {s, value}          write the cold-junction fixed value      answer: the request
//   132 {s}                 read the sensor: 30 bytes (s, type, wires, mode, status 0, raw count
//                           u32, fixed value, R0, upper limit, lower limit, minimum span, unit)
//   133 {s, type, wires}    write type and wiring                    answer: the request
//   134 {s, mode}           write the cold-junction mode (0-3; 3, the other sensor's value, on
//                           sensor 0 only)      answer: the request
//   135 {s, factor}         write the R0 factor (0.9 to 1.1)        answer: the request
//   136 {s, 1}              start the two-wire zero calibration      answer: the request
//   137 {s, 3 | 2}          start a thermocouple or an RTD step      answer: the request
//   138 {code}              the result of a calibration: {code, 0} when it was the last one
//                           started (done), else {code, 1} (readCalibrationResult, which each
//                           family enters itself)
//   223 {s}                 read the real values: s, 500, 2000, 4000 ohm, mV (17 bytes)
//   224 {s, 500, 2000, 4000, mV}  write them; the answer is 13 bytes: s, mV, 500, 4000
// Resistance types take 2 to 4 wires (the second sensor at most 3), every other type 2 wires; the
// second sensor may have type 0, no sensor. A value that is no number is refused with code 2, a
// value out of its range with 3 or 4, every write while write-protected with 7.
struct TemperatureSensorFamily {
    std::uint8_t highestType;       // type codes 1 to this
    std::uint8_t highestResistance; // resistance types 1 to this
    float lowestColdJunction;       // the fixed values command 131 takes
    float highestColdJunction;
    Bytes defaults;                 // type, wires, mode of a sensor not yet written
};

// The dual-sensor transmitters' 18 types (0 to 17), fixed values -40 to 85 + 5 (as 141 tells).
extern const TemperatureSensorFamily kDualSensorFamily;
// The ZV718 family's 22-row list (thermocouples 14 to 22), fixed values -45 to 95.
extern const TemperatureSensorFamily kZv718SensorFamily;

// Commands 131 to 137, 223 and 224 of the family (which must outlive the registry).
void addTemperatureSensorCommands(CommandRegistry& registry, const std::string& profile,
                                  const TemperatureSensorFamily& family);

// Command 138 as above.
Reply readCalibrationResult(Device& d, const Request& q);
// Commands 135 and 136 as above, which the earliest transmitters answer alike.
Reply writeR0Factor(Device& d, const Request& q);
Reply startTwoWireZero(Device& d, const Request& q);

// What a sensor reports, for the families that lay their answers out otherwise.
Bytes sensorSettings(const Device& d, std::uint8_t sensor, const Bytes& defaults);
void keepSensorSettings(Device& d, std::uint8_t sensor, const Bytes& settings);
float sensorReading(const Device& d, std::uint8_t sensor);
std::uint8_t sensorUnit(const Device& d, std::uint8_t sensor);
float r0Factor(const Device& d, std::uint8_t sensor);
// Keeps the code (2 x kind + sensor) of the calibration just started.
void startCalibration(Device& d, std::uint8_t code);

} // namespace hartsim
