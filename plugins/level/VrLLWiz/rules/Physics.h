#pragma once

// The physical constants the level calibrations compute with.

namespace levelwiz {

constexpr float kWater = 1000.0f;        // kg/m³
constexpr float kG = 9.81f;              // m/s²
constexpr float kWaterTimesG = 9810.0f;  // kWater times kG

} // namespace levelwiz
