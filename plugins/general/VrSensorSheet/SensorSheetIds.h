#pragma once

// Control ids of template 22100, the text ids of sections "PTSensorSheet" and "info" the page
// shows, and the message its workers post when they are done.

#include "platform/WinConst.h"

namespace sensorsheet {

inline constexpr UINT IDD = 22100;
// Posted by a worker when its job is over; wParam names the job (Job below).
inline constexpr UINT MsgPageWorkDone = WM_USER + 1000; // 2024

enum Job : WPARAM { JobRead = 0, JobSensorInfo = 1, JobCurrents = 2, JobSerialNumber = 3 };

// The eleven coded lists in the order of the wire bytes, and their labels.
inline constexpr int kCodedLists[11] = {22001, 22002, 22003, 22004, 22005, 22006, 22007, 22008, 22009, 22010, 22022};
inline constexpr int kCodedLabels[11] = {22012, 22013, 22014, 22015, 22016, 22017, 22018, 22019, 22020, 22021, 22023};
inline constexpr int IdPressureTypeList = 22022;

// Current edits in the order of the wire floats (high and low saturation, high and low alarm),
// and their labels.
inline constexpr int kCurrentEdits[4] = {22000, 22025, 22026, 22027};
inline constexpr int kCurrentLabels[4] = {22028, 22030, 22031, 22032};

inline constexpr int IdSetSensorInfo = 22024;
inline constexpr int IdSetCurrents = 22033;
inline constexpr int IdSetSerialNumber = 22040;
inline constexpr int IdSensorGroup = 22011;
inline constexpr int IdCurrentGroup = 22029;
inline constexpr int IdSerialGroup = 22036;
inline constexpr int IdSerialNumber = 22037;
inline constexpr int IdMonitorGroup = 22034;
inline constexpr int IdMonitorLabel = 22035;

inline constexpr int kSerialNumberLength = 16;

// Texts of section "PTSensorSheet".
enum SheetTextId : int {
    TxtProcessConnection = 22001, // the eleven list labels run 22001 to 22011
    TxtHighSaturation = 22012,    // the four current labels run 22012 to 22015
    TxtSet = 22016,
    TxtCurrentsFailed = 22017,
    TxtSensorInfoFailed = 22018,
    TxtCurrentsDone = 22019,
    TxtSensorInfoDone = 22020,
    TxtCaption = 22021,
    TxtSensorGroup = 22022,
    TxtCurrentGroup = 22023,
    TxtHighSaturationRange = 22024, // the four out-of-scope messages run 22024 to 22027
    TxtMonitorGroup = 22030,
    TxtMonitorLabel = 22031,
    TxtSerialGroup = 22032,
};

// Texts of section "info".
enum InfoTextId : int {
    TxtNoChange = 9018,
    TxtSerialTooLong = 10000,
    TxtSerialFailed = 10001,
};

} // namespace sensorsheet
