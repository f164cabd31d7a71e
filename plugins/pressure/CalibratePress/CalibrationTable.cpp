/*
 * Turns standard pressures and travel readings into ten-entry tables per side and encodes them as
 * packets. ResolveZeroIndex must run before BuildCalibrationTable, which works outward from the
 * zero entry: BuildSide copies the measured points, puts the extreme in entry 9 and spaces
 * pressures over the gap, and FitTail supplies the readings there. The record is written only
 * after the sides its kind calls for have succeeded. CalibrationPackets then reads those stored
 * tables, not the measurements.
 */
#include "CalibrationTable.h"

#include "VrPressData.h"

#include "global/DeviceFloat.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace calibratepress {
namespace {

// Borrowed arrays of kTableEntries floats. Entry 0 is the zero point and entry 9 the extreme,
// whichever way the standard table runs.
struct Side {
    float* pressures;
    float* up;
    float* down;
    int extreme; // index of the side's extreme in the standard table
};

bool Finite(const float* values)
{
    for (int j = 0; j < kTableEntries; ++j)
        if (!std::isfinite(values[j]))
            return false;
    return true;
}

// Fills one side into scratch tables; false when the side has no span to interpolate over.
bool BuildSide(const float* standard, const float* upTravel, const float* downTravel, int zero, Side side)
{
    // Real points fill entries 0 to q - 1 and the extreme goes to entry 9. With zero 2 and extreme
    // 6, q is 4: entries 1 to 3 take standard entries 3 to 5, and 4 to 8 are left to interpolate.
    const int q = std::abs(side.extreme - zero);
    // With the zero entry as its own extreme a side has no point to draw a line from.
    if (q == 0)
        return false;
    side.pressures[0] = standard[zero];
    side.pressures[9] = standard[side.extreme];
    side.up[0] = upTravel[zero];
    side.down[0] = downTravel[zero];
    side.up[9] = upTravel[side.extreme];
    side.down[9] = downTravel[side.extreme];
    for (int j = 1; j <= q - 1; ++j) {
        // Walks towards the extreme, so a falling table is read backwards: zero 4 and extreme 0
        // take entries 3, 2, 1.
        const int e = side.extreme > zero ? zero + j : zero - j;
        side.pressures[j] = standard[e];
        side.up[j] = upTravel[e];
        side.down[j] = downTravel[e];
    }
    if (side.pressures[9] == side.pressures[q - 1])
        return false; // the line through the last real point and the extreme would be vertical
    // There are 10 - q steps from entry q - 1 to entry 9. With q = 4, 30 at entry 3 and 90 at
    // entry 9, the step is 60 / 6 = 10 and entries 4 to 8 become 40 to 80.
    const float step = (side.pressures[9] - side.pressures[q - 1]) / static_cast<float>(kTableEntries - q);
    for (int j = q; j <= 8; ++j)
        side.pressures[j] = side.pressures[j - 1] + step;
    FitTail(side.pressures, side.up, side.down, q - 1);
    // NaN compares unequal to everything, so it passes the equality test above; it is caught here,
    // as is an overflow in the fit.
    return Finite(side.pressures) && Finite(side.up) && Finite(side.down);
}

// Nothing when a value is not finite.
std::optional<CalibrationPacket> Packet(std::uint8_t side, int index, float pressure, float reading)
{
    // Side in byte 0, index in byte 1, pressure in bytes 2 to 5 and reading in bytes 6 to 9.
    CalibrationPacket p{};
    p[0] = side;
    p[1] = static_cast<std::uint8_t>(index);
    if (!PutDeviceFloat(&p[2], pressure, FloatOrder::LittleEndian)
        || !PutDeviceFloat(&p[6], reading, FloatOrder::LittleEndian))
        return std::nullopt;
    return p;
}

bool SendsPositive(TableKind kind)
{
    return kind == KindPositive || kind == KindCompound;
}

bool SendsNegative(TableKind kind)
{
    return kind == KindNegative || kind == KindCompound;
}

} // namespace

void ResolveZeroIndex(StandardTableClass& table, int pointCount)
{
    if (table.zeroIndex >= 0)
        return;
    // With five points, a maximum at index 4 gives zero 0, and a maximum at index 0 gives zero 4.
    if (table.kind == KindPositive)
        table.zeroIndex = table.maximumIndex > 0 ? 0 : pointCount - 1;
    else if (table.kind == KindNegative)
        table.zeroIndex = table.minimumIndex > 0 ? 0 : pointCount - 1;
}

TableBuild BuildCalibrationTable(CalibratePress::VrPressData& record, const float* standard,
                                 const StandardTableClass& table)
{
    const bool positive = SendsPositive(table.kind);
    const bool negative = SendsNegative(table.kind);
    const int zero = table.zeroIndex;
    if ((!positive && !negative) || zero < 0)
        return TableBuild::NoTable;
    // Built into scratch tables first, so a table that cannot be built leaves the record's as
    // they were.
    float pp[kTableEntries] = {}, pu[kTableEntries] = {}, pd[kTableEntries] = {};
    float np[kTableEntries] = {}, nu[kTableEntries] = {}, nd[kTableEntries] = {};
    if (positive && !BuildSide(standard, record.upTravel, record.downTravel, zero, {pp, pu, pd, table.maximumIndex}))
        return TableBuild::NoSpan;
    if (negative && !BuildSide(standard, record.upTravel, record.downTravel, zero, {np, nu, nd, table.minimumIndex}))
        return TableBuild::NoSpan;
    if (table.kind == KindCompound) {
        // Both sides start at the same standard entry, so they must report one reading there. Up
        // 0.2 and down 0.4 give 0.3 in all four places.
        const float c = MeanOf({pu[0], pd[0], nu[0], nd[0]});
        pu[0] = pd[0] = nu[0] = nd[0] = c;
    }
    auto copy = [](const float* from, float* to) { std::copy(from, from + kTableEntries, to); };
    // A side the kind does not call for keeps its earlier tables; CalibrationPackets skips it by
    // the same test of the kind.
    if (positive) {
        copy(pp, record.positivePressures);
        copy(pu, record.positiveUp);
        copy(pd, record.positiveDown);
    }
    if (negative) {
        copy(np, record.negativePressures);
        copy(nu, record.negativeUp);
        copy(nd, record.negativeDown);
    }
    return TableBuild::Built;
}

void FitTail(float* T, float* U, float* D, int j0)
{
    const float a = T[9];
    const float b = T[j0];
    const float c = MeanOf({U[9], D[9]});
    const float d = MeanOf({U[j0], D[j0]});
    // The caller must ensure T[9] differs from T[j0]. For points (0, 1) and (10, 21) the slope is
    // 2 and the offset -1, so T = 5 gives 5 * 2 + 1 = 11.
    const float slope = (c - d) / (a - b);
    const float offset = (b * c - a * d) / (a - b);
    for (int j = j0 + 1; j <= 8; ++j)
        U[j] = D[j] = T[j] * slope - offset;
}

std::optional<std::vector<CalibrationPacket>> CalibrationPackets(const CalibratePress::VrPressData& record,
                                                                 TableKind kind)
{
    std::vector<CalibrationPacket> packets;
    bool finite = true;
    auto add = [&](std::uint8_t side, int index, float pressure, float reading) {
        const std::optional<CalibrationPacket> packet = Packet(side, index, pressure, reading);
        // Once false it stays false, so a later good packet cannot hide an earlier bad one.
        finite = finite && packet.has_value();
        if (packet)
            packets.push_back(*packet);
    };
    if (SendsPositive(kind)) {
        for (int k = 0; k < kTableEntries; ++k)
            add(0, k, record.positivePressures[k], MeanOf({record.positiveDown[k], record.positiveUp[k]}));
        add(0, kTableEntries, 0.0f, 0.0f);
    }
    if (SendsNegative(kind)) {
        for (int k = 0; k < kTableEntries; ++k) {
            // Index 0 carries entry 9, the extreme, and index 9 carries entry 0, the zero point.
            const int e = kTableEntries - 1 - k;
            add(1, k, record.negativePressures[e], MeanOf({record.negativeDown[e], record.negativeUp[e]}));
        }
        add(1, kTableEntries, 0.0f, 0.0f);
    }
    if (!finite)
        return std::nullopt;
    return packets;
}

} // namespace calibratepress
