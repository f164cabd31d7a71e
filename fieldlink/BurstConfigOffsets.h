#pragma once

// The HART 7 burst configuration area of the record (0xE635 and 0xE71F sets), beside the burst
// command, mode and message fields that the record header names.

#include "fieldlink/HartDevTable.h"

#include <cstddef>

namespace BurstConfigOffset {
inline constexpr std::size_t Expanded774 = 1428; // two bytes of command 774, as received
inline constexpr std::size_t UpdatePeriod = 1460; // units of 1/32 ms, unsigned 32-bit
inline constexpr std::size_t TriggerLevel = 1468; // four bytes as received, not reordered
inline constexpr std::size_t TriggerUnits = 1472;
inline constexpr std::size_t TriggerMode = 1473;
inline constexpr std::size_t TriggerClassification = 1474;
inline constexpr std::size_t SlotVariables = 1475; // device variable codes of slots 0 to 7
inline constexpr std::size_t SlotCount = 8;
} // namespace BurstConfigOffset

static_assert(BurstConfigOffset::UpdatePeriod + 4 == DevTableOffset::BurstCommand);
static_assert(BurstConfigOffset::SlotVariables + BurstConfigOffset::SlotCount <= 1484);
