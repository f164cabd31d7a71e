#pragma once

// The numbers of the level wizards' calibrations, apart from pages and devices: the compensated
// specific gravity of a fluid, the torque-tube rates of the two-point, single-point and wet/dry
// calibrations, their range check and the PV zero trim. Single precision throughout, the products
// in the order the calibrations were specified with.

#include "fieldlink/HartDevTable.h"
#include "platform/WinTypes.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace levelwiz {

inline constexpr int kSgEntries = 10;

// The applications of the PV (record byte 84).
enum Application : int { AppLevel = 0, AppInterface = 1, AppDensity = 2 };

// HART unit codes the calculations work in.
inline constexpr BYTE kMetre = 45;
inline constexpr BYTE kKilogram = 61;
inline constexpr BYTE kKgPerCubicMetre = 92; // also asked of volume units, which then give m³
inline constexpr BYTE kCelsius = 32;
inline constexpr BYTE kNewtonMetrePerDegree = 248;

struct SgEntry {
    float temperature = 0.0f;
    float sg = 0.0f;
};
using SgTable = std::array<SgEntry, kSgEntries>;

// Compensation table t (0 upper fluid, 1 lower fluid, 2 torque tube) as the record keeps it.
SgTable CompensationTableOf(const HartDevTable& record, int table);

// The SG of the entry, among the first count (1 to 10), whose temperature lies nearest the given
// one: distances in single precision, the first of equal distances wins, no interpolation.
float GetCompensatedSg(const SgTable& table, int count, float temperature);

// The SG of a fluid at the process temperature from the first entriesRead entries of its table,
// the ones read from the device: the first entry whose SG is below 1e-7 in magnitude ends the
// table; up to one entry before the end gives entry 0's SG; a table without end entry is searched
// whole.
float CompensatedSg(const SgTable& table, int entriesRead, float temperature);

// The level offset that makes the PV read the measured level: measured - (pv - old offset).
float TrimmedOffset(float measured, float pv, float oldOffset);

// A rate the device may take: finite, 0.1 to 100 N·m per degree, both ends included.
bool RateAccepted(float rate);

// The displacer's geometry in SI units.
struct Displacer {
    float volume = 1.0f; // m³
    float length = 0.0f; // m
    float arm = 0.0f;    // moment-arm length, m
};

// The same quantity from the device's unit code in metres, cubic metres or kilograms.
float InMetres(BYTE unit, float value);
float InCubicMetres(BYTE unit, float value);
float InKilograms(BYTE unit, float value);
// A typed level (in the PV unit) as the rates take it: kg/m³ for Density, else metres.
float LevelForRate(int application, BYTE pvUnit, float level);
// The displacer's volume, length and arm as record bytes 853-855 and floats 868-876 hold them.
Displacer DisplacerOf(const HartDevTable& record);

// What a calibration takes from the record after reading its inputs: the PV's application and
// unit, the displacer, and both fluids' SG at the process temperature (record float 112) from the
// first entriesRead entries of their tables.
struct CalibrationInputs {
    int application = 0;
    BYTE pvUnit = 0;
    Displacer displacer;
    float lowerSg = 0.0f;
    float upperSg = 0.0f;
};
CalibrationInputs InputsOf(const HartDevTable& record, int entriesRead);
// One entry of compensation table t (0 upper fluid, 1 lower fluid, 2 torque tube).
struct TableEntry {
    BYTE table = 0;
    BYTE entry = 0;
    bool operator==(const TableEntry&) const = default;
};

// The entries the calibrations read for the fluids' SG: the lower fluid's table, then for
// Interface and Density the upper fluid's; all ten entries, or entry 0 only (no temperature
// compensation). Nothing for an application outside the list.
std::vector<TableEntry> CalibrationSgReads(int application, bool allEntries);

// Whether a process RTD is installed (code 11, record byte 1251 not 0): it measures the process
// temperature, so the calibrations then compensate the SG for it and read the tables whole.
bool RtdInstalled(const HartDevTable& record);

// Two-point rate from two levels and the angles at them; nothing for an application other than
// Level, Interface and Density. Level takes no upper fluid.
std::optional<float> TwoPointRate(int application, float lowerSg, float upperSg, const Displacer& d, float level1,
                                  float level2, float angle1, float angle2);
// Single-point rate from one level (a density for Density) and its angle from the dry coupling
// point; nothing for another application.
std::optional<float> SinglePointRate(int application, float lowerSg, float upperSg, const Displacer& d, float level,
                                     float angle);
// Wet/dry rate from the deflection between the dry and the submerged displacer (the submerged
// length is the displacer's length).
float WetDryRate(float lowerSg, float upperSg, const Displacer& d, float deflection);

// The unit name of the PV for the level entries: a length for Level and Interface, a density for
// Density, nothing for another application or a code the list lacks.
QString PvUnitName(int application, BYTE unit);
// The PV unit's name for the zero trim: a length, else a density, else nothing.
QString LengthOrDensityName(BYTE unit);

} // namespace levelwiz
