/*
 * Gives the template builder, the text table and the page one shared set of numbers, so a control
 * created under an id is found again under the same id. Dialog, control and text ids are used in
 * separate lookups, which is why 9000 can stand for both the template and the chart frame.
 */
#pragma once

// Control ids of template 9000, the texts of section "PTScan" and the page's timer.

#include "platform/WinConst.h"

namespace scandevice {

inline constexpr UINT IDD = 9000;
// The worker sends it at the end of a cycle with 100 percent, and the handler shows new values for
// a percent above 99.
inline constexpr UINT MsgScanProgress = WM_USER + 100; // 1124: wParam address, lParam percent
inline constexpr UINT kTimerId = 232;

// Controls.
inline constexpr int IdChartFrame = 9000;
inline constexpr int IdMeterFrame = 9001;
inline constexpr int IdMonitorGroup = 9003;
inline constexpr int IdStatisticsGroup = 9004;
inline constexpr int IdPv = 1107;
inline constexpr int IdSv = 1104;
inline constexpr int IdTv = 1108;
inline constexpr int IdQv = 1109;
inline constexpr int IdColdTemp = 1110;
inline constexpr int IdCurrent = 1106;
inline constexpr int IdPercent = 1105;
inline constexpr int IdPvLabel = 9005;
inline constexpr int IdCurrentLabel = 9006;
inline constexpr int IdPercentLabel = 9007;
inline constexpr int IdSvLabel = 9008;
inline constexpr int IdTvLabel = 9014;
inline constexpr int IdQvLabel = 9015;
inline constexpr int IdColdTempLabel = 9017;
inline constexpr int IdColdTempUnit = 9019;
inline constexpr int IdPvUnit = 1018;
inline constexpr int IdSvUnit = 9013;
inline constexpr int IdTvUnit = 9016;
inline constexpr int IdQvUnit = 9018;
inline constexpr int IdCurrentUnit = 9020;
inline constexpr int IdPercentUnit = 9021;
inline constexpr int IdGood = 1269;
inline constexpr int IdRetry = 1270;
inline constexpr int IdError = 1271;
inline constexpr int IdSend = 1272;
inline constexpr int IdGoodLabel = 9009;
inline constexpr int IdRetryLabel = 9010;
inline constexpr int IdErrorLabel = 9011;
inline constexpr int IdSendLabel = 9012;
inline constexpr int IdPolling = 1103;
inline constexpr int IdProgress = 1024;

// Texts.
enum TextId : int {
    // The text table and the language section are both keyed by these numbers, so a changed value
    // loses its translation.
    TxtCaption = 9501,
    TxtMonitor = 9502,
    TxtPv = 9503,
    TxtCurrent = 9504,
    TxtPercent = 9505,
    TxtSv = 9506,
    TxtStatistics = 9507,
    TxtGood = 9508,
    TxtRetry = 9509,
    TxtError = 9510,
    TxtSend = 9511,
    TxtPolling = 9512,
    TxtCommunicating = 9513,
    // PV and SV have several ids so that a language file can word them by device type;
    // RowLabelsForType picks the pair.
    TxtPvOther = 9518,
    TxtSvOther = 9519,
    TxtTv = 9520,
    TxtQv = 9521,
    TxtPvFlow = 9522,
    TxtSvFlow = 9523,
    TxtColdTemp = 9524,
};

} // namespace scandevice
