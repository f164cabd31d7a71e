/*
 * Collects a calibration table one entry per request and keeps three things for each side in
 * d.extra: the table bytes, a mark that the side is closed, and the saved copy. Index 0 clears the
 * side, 0 to 9 fill it and 10 sets the mark. receivedCalibrationTable returns nothing without the
 * mark, and saveCalibrationTables relies on it to choose what to copy.
 */
#include "sim/profiles/CalibrationTableCommand.h"

#include "sim/HartConstants.h"
#include "sim/PressureTransmitterCommands.h"

#include <bit>
#include <string>

namespace hartsim {
namespace {

constexpr std::size_t kEntries = 10;
constexpr std::size_t kEntryBytes = 8;
constexpr std::size_t kPacketBytes = 2 + kEntryBytes;
constexpr std::uint8_t kLastSide = 1;

std::string tableKey(int side)
{
    return "calibrationTable" + std::to_string(side);
}

std::string closedKey(int side)
{
    return "calibrationTableClosed" + std::to_string(side);
}

std::string savedKey(int side)
{
    return "calibrationTableSaved" + std::to_string(side);
}

float littleEndianFloat(const std::uint8_t* p)
{
    // Joining the bytes by shifts gives the same result on any host byte order: 00 00 80 3F
    // becomes 0x3F800000, which is 1.0.
    return std::bit_cast<float>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                                | std::uint32_t(p[3]) << 24);
}

std::optional<CalibrationEntries> entries(const Device& d, const std::string& key)
{
    const auto kept = d.extra.find(key);
    if (kept == d.extra.end() || kept->second.size() != kEntries * kEntryBytes)
        return std::nullopt;
    CalibrationEntries out;
    for (std::size_t k = 0; k < kEntries; ++k) {
        // Entry 3 starts at byte 24, with its pressure at 24 and its reading at 28.
        const std::uint8_t* entry = kept->second.data() + k * kEntryBytes;
        out.emplace_back(littleEndianFloat(entry), littleEndianFloat(entry + 4));
    }
    return out;
}

Reply writeCalibrationEntry(Device& d, const Request& q)
{
    // The closing packet needs all ten bytes as well, although its last eight are not stored.
    if (q.data.size() < kPacketBytes)
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t side = q.data[0];
    const std::uint8_t index = q.data[1];
    if (side > kLastSide || index > kEntries)
        return Reply::error(rc::kInvalidSelection);
    Bytes& table = d.extra[tableKey(side)];
    // A missing table is also zeroed here, so the copy below has room whichever index arrives
    // first.
    if (index == 0 || table.size() != kEntries * kEntryBytes) {
        table.assign(kEntries * kEntryBytes, 0);
        // Hides the side until it is closed again; the saved copy stays.
        d.extra.erase(closedKey(side));
    }
    if (index == kEntries)
        d.extra[closedKey(side)] = Bytes{1};
    else
        std::copy(q.data.begin() + 2, q.data.begin() + kPacketBytes, table.begin() + index * kEntryBytes);
    d.markConfigChanged();
    return Reply::ok(Bytes(q.data.begin(), q.data.begin() + kPacketBytes));
}

} // namespace

void registerCalibrationTableCommand(CommandRegistry& registry)
{
    registry.add(kPressureTransmitterProfile, 184, writeCalibrationEntry);
}

std::optional<CalibrationEntries> receivedCalibrationTable(const Device& d, int side)
{
    if (d.extra.find(closedKey(side)) == d.extra.end())
        return std::nullopt;
    return entries(d, tableKey(side));
}

std::optional<CalibrationEntries> savedCalibrationTable(const Device& d, int side)
{
    return entries(d, savedKey(side));
}

void saveCalibrationTables(Device& d)
{
    for (int side = 0; side <= kLastSide; ++side)
        if (receivedCalibrationTable(d, side))
            d.extra[savedKey(side)] = d.extra[tableKey(side)];
}

} // namespace hartsim
