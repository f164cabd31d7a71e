/*
 * Numbers the commands, controls and bitmaps of the trend chart. The toolbar puts a command id on
 * each button and hands the same id to the chart window when it is triggered.
 */
#pragma once

// Command ids of the chart's toolbar, in the order its buttons appear.
namespace chartcmd {

// Ids must be unique and non-zero: the toolbar keys its actions by them and reads 0 as a
// separator.
constexpr int kEnlargeTimeAxis = 33103;
constexpr int kShrinkTimeAxis = 33104;
constexpr int kEnlargeValueAxis = 33105;
constexpr int kShrinkValueAxis = 33106;
constexpr int kViewHistory = 33107;
constexpr int kResetCoordinate = 33108;
constexpr int kNextPage = 33109;
constexpr int kPreviousPage = 33110;
constexpr int kNextTimeSpan = 33111;
constexpr int kPreviousTimeSpan = 33112;
constexpr int kUpValueSpan = 33113;
constexpr int kDownValueSpan = 33114;
constexpr int kProperty = 33115;
constexpr int kCurveConfig = 33116;
constexpr int kPrint = 33117;

constexpr int kToolbarResource = 2000;
constexpr int kToolbarControlId = 0xE800;
constexpr int kPenListControlId = 2;
constexpr int kChartWindowControlId = 100;

// Legend bitmaps.
constexpr int kBitmapVisible = 2002;
constexpr int kBitmapEmpty = 2003;
constexpr int kBitmapRange = 2004;

} // namespace chartcmd
