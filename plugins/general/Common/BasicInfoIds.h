#pragma once

// Control ids of template 9003, the texts of section "info" the identity page shows, and the
// message its workers post when they are done.

#include "platform/WinConst.h"

namespace basicinfo {

inline constexpr UINT IDD = 9003;
inline constexpr UINT MsgPageWorkDone = WM_USER + 1000; // 2024
inline constexpr UINT MsgActivate = WM_USER + 109;      // 1133: runs the activation steps

// Controls.
inline constexpr int IdPolling = 9032;
inline constexpr int IdMessage = 9013;
inline constexpr int IdDescriptor = 9014;
inline constexpr int IdTag = 9015;
inline constexpr int IdLongTag = 9061;
inline constexpr int IdYear = 9016;
inline constexpr int IdMonth = 9017;
inline constexpr int IdDay = 9018;
inline constexpr int IdAssembly = 9019;
inline constexpr int IdAlarm = 9020;
inline constexpr int IdWriteProtect = 9021;
inline constexpr int IdVendor = 9022;
inline constexpr int IdManufacturer = 9023;
inline constexpr int IdDeviceType = 9024;
inline constexpr int IdDeviceId = 9025;
inline constexpr int IdUniqueId = 9026;
inline constexpr int IdUniversalRev = 9027;
inline constexpr int IdDeviceRev = 9028;
inline constexpr int IdHardwareRev = 9029;
inline constexpr int IdSoftwareRev = 9030;
inline constexpr int IdApply = 9031;
inline constexpr int IdIdNo = 9034;
inline constexpr int IdName = 9033;
inline constexpr int IdIdNoLabel = 9058;
inline constexpr int IdNameLabel = 9059;
inline constexpr int IdInfoGroup = 9035;
inline constexpr int IdIdentGroup = 9037;
inline constexpr int IdRevisionGroup = 9036;

// Texts of section "info".
enum InfoTextId : int {
    TxtAlarmHigh = 9005,
    TxtAlarmLow = 9006,
    TxtAlarmUnknown = 9007,
    TxtCaption = 9008,
    TxtMessageEmpty = 9010,
    TxtDescriptorEmpty = 9011,
    TxtMessageIllegal = 9012,
    TxtTagIllegal = 9013,
    TxtDateWrong = 9014,
    TxtYearRange = 9015,
    TxtAssemblyFormat = 9016,
    TxtPollingTaken = 9017,
    TxtNoChange = 9018,
    TxtProtectEnable = 9019,
    TxtProtectDisable = 9020,
    TxtPollingFailed = 9021,
    TxtMessageFailed = 9022,
    TxtAssemblyFailed = 9024,
    TxtLongTagInvalid = 9049,
    TxtHighChar = 9058,
    TxtTypeGd480 = 9064,
    TxtTypeGd480Sp = 9065,
    TxtTypeLtd = 10011,
    TxtLongTagFailed = 16000,
    TxtTagGroupFailed = 16002,
    // Not one of the page's original texts: the write job refuses a locked device itself.
    TxtDeviceLocked = 16004,
};

// Text 237 of section "main": the device type is not fully served.
inline constexpr int TxtVendorUnsupported = 237;

} // namespace basicinfo
