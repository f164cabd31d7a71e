#pragma once

// Whether the device's write protection keeps this page from changing its burst settings: the
// access state and level the device record keeps after the access command.

#include "fieldlink/HartDevTable.h"

inline bool BurstWritesLocked(const HartDevTable& record)
{
    constexpr std::size_t kAccessState = DevTableOffset::ExtA;     // 2428
    constexpr std::size_t kAccessLevel = DevTableOffset::ExtA + 1; // 2429
    return record.u8(kAccessState) == 1 && record.u8(kAccessLevel) != 3;
}
