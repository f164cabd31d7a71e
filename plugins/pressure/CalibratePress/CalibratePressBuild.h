#pragma once

// The calibration page comes in two builds from these sources: the fuller one
// (VrPTCalibratePressImproved) and the earlier one (VrPTCalibratePress), which the module's
// build selects with CALIBRATE_PRESS_EARLIER_BUILD=1. The earlier build has no "Don't Collect
// Return Datas" box (so no check-state line in its point files and no table check before a read:
// each device's reading refuses an invalid table instead), no Equal Division in the standard
// pressure dialog, a build label on its page, a second page layout for Russian, and does not
// take devices of type code E2E1.

#ifndef CALIBRATE_PRESS_EARLIER_BUILD
#define CALIBRATE_PRESS_EARLIER_BUILD 0
#endif

namespace calibratepress {

inline constexpr bool kEarlierBuild = CALIBRATE_PRESS_EARLIER_BUILD != 0;

} // namespace calibratepress
