#pragma once

// Control ids of template 18000, the texts of section "PTPrecision" and the messages the passes
// post to the page.

#include "platform/WinConst.h"

namespace precision {

inline constexpr UINT IDD = 18000;
// A device's range was read; wParam: the device's position in the list.
inline constexpr UINT MsgRangeRead = WM_USER + 1000; // 2024
// A pass ended.
inline constexpr UINT MsgPassDone = WM_USER + 1001; // 2025
// A collect pass read a device; wParam: its position.
inline constexpr UINT MsgPointRead = WM_USER + 1002;
// A pass works on the device at the position in wParam: its list line is selected.
inline constexpr UINT MsgSelectLine = WM_USER + 1003;

// Controls.
inline constexpr int IdUpperValue = 18000;
inline constexpr int IdFunction = 18001;
inline constexpr int IdLowerValue = 18002;
inline constexpr int IdDamping = 18003;
inline constexpr int IdGrid = 18004;
inline constexpr int IdCollectFirst = 18005; // 18005 to 18009, rows 0 to 4
inline constexpr int IdPercentMode = 18011;
inline constexpr int IdPressureMode = 18012;
inline constexpr int IdPrintReport = 18014;
inline constexpr int IdUpperLabel = 18016;
inline constexpr int IdFunctionLabel = 18017;
inline constexpr int IdDampingUnit = 18018;
inline constexpr int IdTestGroup = 18019;
inline constexpr int IdInfoGroup = 18020;
inline constexpr int IdLowerLabel = 18023;
inline constexpr int IdDampingLabel = 18024;
inline constexpr int IdGenerateReport = 18025;
inline constexpr int IdUnitLabel = 18026;
inline constexpr int IdUnit = 18027;
inline constexpr int IdListGroup = 18030;
inline constexpr int IdDeviceList = 18031;

inline constexpr int kPoints = 5;
inline constexpr int kColumns = 6;

// Texts.
enum TextId : int {
    TxtCaption = 18001,
    TxtInfoGroup = 18002,
    TxtUpperValue = 18003,
    TxtLowerValue = 18004,
    TxtFunction = 18005,
    TxtDamping = 18006,
    TxtTestGroup = 18007,
    TxtColumnPercent = 18008, // 18008 to 18013: the six columns
    TxtColumnStandard = 18009,
    TxtCollect = 18014,
    TxtGenerateReport = 18015,
    TxtPrintReport = 18016,
    TxtPercentMode = 18017,
    TxtSeconds = 18018,
    TxtInvalidInput = 18019,
    TxtUnit = 18020,
    TxtNoSpreadsheet = 18021,
    TxtNothingToPrint = 18022,
    TxtFindTemplate = 18023,
    TxtTemplateFailed = 18024,
    TxtListLine = 18025,
    TxtSaved = 18026,
    TxtNoSpan = 18027,
    TxtDeviceList = 18028,
    TxtSavedAs = 18029,
};

} // namespace precision
