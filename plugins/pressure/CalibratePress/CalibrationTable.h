#pragma once

// The calibration tables a transmitter receives: from the page's standard table and a device's
// up- and down-travel readings, ten pairs of pressure and reading for the positive side and ten
// for the negative side, and the command-184 packets that carry them. Pure functions, shared by
// every build of the calibration page and by its tests.

#include "CalibrationRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace CalibratePress {
struct VrPressData;
}

namespace calibratepress {

inline constexpr int kTableEntries = 10;
inline constexpr int kPacketSize = 10;
using CalibrationPacket = std::array<std::uint8_t, kPacketSize>;

enum class TableBuild {
    Built,    // every side the table kind calls for is filled
    NoTable,  // the kind calls for no side (an invalid table, or a compound one without zero)
    NoSpan,   // a side's zero entry is also its extreme, or the result is no number: nothing sent
};

// A table classified without a zero entry takes the end opposite its extreme as zero (positive
// and negative tables only); the page keeps that until the next classification.
void ResolveZeroIndex(StandardTableClass& table, int pointCount);

// Fills the record's six download tables from the standard table and the record's readings.
// The zero index must have been resolved. The record's tables are left alone unless Built.
TableBuild BuildCalibrationTable(CalibratePress::VrPressData& record, const float* standard,
                                 const StandardTableClass& table);

// Fills entries j0 + 1 to 8 of U and D from the straight line through the mean readings at
// T[j0] and T[9], in single precision.
void FitTail(float* T, float* U, float* D, int j0);

// The packets of a built record, in sending order: the positive side from zero to its extreme,
// then the negative side from its extreme to zero, each closed by a packet of index 10 with
// zeros. Floats travel least significant byte first. Nothing when a value is not finite: no packet
// of the device is sent then. A kind without a side gives no packets.
std::optional<std::vector<CalibrationPacket>> CalibrationPackets(const CalibratePress::VrPressData& record,
                                                                 TableKind kind);

} // namespace calibratepress
