#pragma once

// Control ids of templates 10000 and 10001, the texts of sections "PTSpec" and "PTSpecModified"
// of the pressure transmitter's special commands page.

#include "platform/WinConst.h"

namespace ptspec {

// The page comes in two builds: the user-unit build (plug-in VrPTSpecialCommandModified) adds the
// user unit, the X-Y table and the user value; the display build (VrPTSpecialCommand) adds the
// logo, decimal digits, manufacturer and count of types E2E1 and E2E2.
enum class Build { UserUnit, Display };

inline constexpr UINT IDD = 10000;
inline constexpr UINT IDD_1049 = 10001; // the user-unit build under language 1049
inline constexpr UINT kUserValueTimer = 4;
inline constexpr UINT kUserValuePeriodMs = 4000;

// Controls of both builds.
inline constexpr int IdVersion = 1292;
inline constexpr int IdLcdGroup = 10006;
inline constexpr int IdLcdLabel = 10007;
inline constexpr int IdLcdList = 1287;
inline constexpr int IdSetLcd = 1285;
inline constexpr int IdLocalGroup = 10010;
inline constexpr int IdLocalLabel = 10011;
inline constexpr int IdLocalList = 1289;
inline constexpr int IdSetLocal = 1286;
inline constexpr int IdSmallSignalGroup = 10008;
inline constexpr int IdSmallSignalLabel = 10009;
inline constexpr int IdSmallSignal = 10003;
inline constexpr int IdSetSmallSignal = 10004;
inline constexpr int IdRestoreRange = 10000;
inline constexpr int IdRestorePvZero = 10001;
inline constexpr int IdRestoreFactory = 1288;
inline constexpr int IdSaveDefault = 10005;

// The user-unit build.
inline constexpr int IdUserGroup = 10035;
inline constexpr int IdUserValueLabel = 10036;
inline constexpr int IdUserValue = 10015;
inline constexpr int IdUserValueUnit = 10047;
inline constexpr int IdModeLabel = 10037;
inline constexpr int IdModeList = 10016;
inline constexpr int IdSetMode = 10104;
inline constexpr int IdClassLabel = 10038;
inline constexpr int IdClassList = 10017;
inline constexpr int IdUnitLabel = 10039;
inline constexpr int IdUnitList = 10018;
inline constexpr int IdUnitTextLabel = 10040;
inline constexpr int IdUnitText = 10019;
inline constexpr int IdSetUserUnit = 10103;
inline constexpr int IdEu0Label = 10041;
inline constexpr int IdEu100Label = 10042;
inline constexpr int IdEu0 = 10020;
inline constexpr int IdEu100 = 10021;
inline constexpr int IdEu0Unit = 10048;
inline constexpr int IdEu100Unit = 10049;
inline constexpr int IdPointsLabel = 10066;
inline constexpr int IdPointsList = 10022;
inline constexpr int IdSetPoints = 10105;
inline constexpr int IdTableGroup = 10067;
inline constexpr int IdSetTable = 10102;
inline constexpr int kTablePoints = 16;
// X edits of points 0-15, Y edits of points 0-15, and their labels.
inline constexpr int kXEdits[kTablePoints] = {10023, 10024, 10025, 10026, 10027, 10028, 10029, 10030,
                                              10031, 10032, 10033, 10034, 10043, 10044, 10045, 10046};
inline constexpr int XEdit(int i) { return kXEdits[i]; }
inline constexpr int YEdit(int i) { return 10050 + i; }
inline constexpr int XLabel(int i) { return 10070 + i; }
inline constexpr int YLabel(int i) { return 10101 - i; }

// The display build: hidden until a device of type E2E1 or E2E2 is shown.
inline constexpr int IdCountLabel = 11003;
inline constexpr int IdCount = 11004;
inline constexpr int IdSetCount = 11005;
inline constexpr int IdManufacturerLabel = 11000;
inline constexpr int IdManufacturer = 11001;
inline constexpr int IdSetManufacturer = 11002;
inline constexpr int IdLogoLabel = 10019;
inline constexpr int IdLogo = 10015;
inline constexpr int IdSetLogo = 10016;
inline constexpr int IdDigitsLabel = 10020;
inline constexpr int IdDigitsList = 10021;
inline constexpr int IdSetDigits = 10018;
inline constexpr int kDisplayControls[] = {IdCountLabel, IdCount,     IdSetCount,  IdManufacturerLabel,
                                           IdManufacturer, IdSetManufacturer, IdLogoLabel, IdLogo,
                                           IdSetLogo,    IdDigitsLabel, IdDigitsList, IdSetDigits};
inline constexpr int kManufacturerRow[] = {IdManufacturerLabel, IdManufacturer, IdSetManufacturer};

inline constexpr WORD kTypeE0D1 = 0xE0D1;
inline constexpr WORD kTypeE2E1 = 0xE2E1;
inline constexpr WORD kTypeE2E2 = 0xE2E2;

// Texts of both sections.
enum TextId : int {
    TxtCaption = 10002,
    TxtDispPv = 10003,
    TxtDispSv = 10004,
    TxtDispCurrent = 10005,
    TxtDispPercent = 10006,
    TxtLcdGroup = 10007,
    TxtType = 10008,
    TxtSet = 10009,
    TxtSmallSignalGroup = 10010,
    TxtValue = 10011,
    TxtSetSmallSignal = 10012,
    TxtRestoreRangeButton = 10013,
    TxtRestoreFactoryButton = 10014,
    TxtRestorePvZeroButton = 10015,
    TxtSaveDefaultButton = 10017,
    TxtLeaveWhileBusy = 10018,
    TxtVersionUnknown = 10019,
    TxtSoftwareVersion = 10020,
    TxtSensorVersion = 10021,
    TxtLcdSet = 10022,
    TxtLcdFailed = 10023,
    TxtFactoryRestored = 10024,
    TxtFactoryFailed = 10025,
    TxtSmallSignalSet = 10026,
    TxtSmallSignalFailed = 10027,
    TxtAskLcd = 10028,
    TxtAskFactory = 10029,
    TxtAskSmallSignal = 10030,
    TxtSmallSignalRange = 10031,
    TxtAskRange = 10032,
    TxtAskPvZero = 10033,
    TxtPvZeroRestored = 10035,
    TxtPvZeroFailed = 10036,
    TxtRangeRestored = 10039,
    TxtRangeFailed = 10040,
    TxtAskSaveDefault = 10041,
    TxtSaveDefaultDone = 10042,
    TxtSaveDefaultFailed = 10043,
    TxtPvCurrent = 10044,
    TxtLocalGroup = 10045,
    TxtLocalDisable = 10046,
    TxtLocalSimple = 10047,
    TxtLocalFull = 10048,
    TxtAskLocal = 10049,
    TxtLocalSet = 10050,
    TxtLocalFailed = 10051,
    TxtLocalType = 10052,
    // The user-unit build's section.
    TxtUserUnit = 10060,
    TxtUserValue = 10061,
    TxtUserUnitMode = 10062,
    TxtUserUnitText = 10063,
    TxtEu0 = 10064,
    TxtEu100 = 10065,
    TxtTotalPoints = 10066,
    TxtUserUnitClass = 10067,
    TxtAskUserSetup = 10069,
    TxtAskUserMode = 10070,
    TxtAskPoints = 10071,
    TxtAskTable = 10072,
    TxtNotMonotonous = 10073,
    TxtUserModeFailed = 10075,
    TxtPointsFailed = 10076,
    TxtTableFailed = 10077,
    TxtUserSetupFailed = 10078,
    TxtXOutOfRange = 10079,
    TxtYOutOfRange = 10080,
    TxtTableValueInvalid = 10081,
    // The display build's section (10060 and 10061 mean other texts there).
    TxtLogo = 10060,
    TxtDecimalDigits = 10061,
    TxtAskLogo = 10062,
    TxtAskDigits = 10063,
    TxtLogoSet = 10064,
    TxtLogoFailed = 10065,
    TxtDigitsSet = 10066,
    TxtDigitsFailed = 10067,
    TxtManufacturer = 11000,
    TxtSetManufacturer = 11002,
    TxtCount = 11003,
    TxtSetCount = 11005,
    TxtAskManufacturer = 11007,
    TxtManufacturerSet = 11008,
    TxtManufacturerFailed = 11009,
    TxtAskCount = 11010,
    TxtCountSet = 11011,
    TxtCountFailed = 11012,
};
// Section "RX4491": an EU value that is no number.
inline constexpr int TxtEuInvalid = 50008;

} // namespace ptspec
