#pragma once

// Control ids of template 15000 and the texts of section "PushCycle" of the burst mode page.

#include "platform/WinConst.h"

namespace pushcycle {

inline constexpr UINT IDD = 15000;

// Controls.
inline constexpr int IdApply = 15000;
inline constexpr int IdPeriod = 15002;
inline constexpr int IdPeriodLabel = 15003;
inline constexpr int IdCommandLabel = 15010;
inline constexpr int IdModeLabel = 15011;
inline constexpr int IdMessageList = 15012;
inline constexpr int IdMessageLabel = 15013;
inline constexpr int IdCommandList = 15014;
inline constexpr int IdModeList = 15017;
inline constexpr int IdPeriodUnit = 15018;
inline constexpr int IdTriggerModeList = 15019;
inline constexpr int IdClassificationList = 15020;
inline constexpr int IdUnits = 15021;
inline constexpr int IdTriggerLevel = 15022;
inline constexpr int IdSlot0 = 15024; // to 15031
inline constexpr int IdSlotsGroup = 15032;
inline constexpr int IdSlotLabel0 = 15033; // to 15040
inline constexpr int IdTriggerModeLabel = 15041;
inline constexpr int IdClassificationLabel = 15042;
inline constexpr int IdUnitsLabel = 15043;
inline constexpr int IdTriggerLevelLabel = 15044;
inline constexpr int IdMessageGroup = 15045;
inline constexpr int IdPeriodGroup = 15046;
inline constexpr int IdTriggerGroup = 15047;
inline constexpr int IdCommandGroup = 15048;
inline constexpr int IdModeGroup = 15049;
inline constexpr int IdCommandText = 15050; // hidden: the command Apply writes
inline constexpr int kSlotCount = 8;

// The controls that EnableControls switches together.
inline constexpr int kControls[] = {IdApply, IdMessageList, IdPeriod, IdCommandList, IdModeList,
                                    IdTriggerModeList, IdClassificationList, IdUnits, IdTriggerLevel};

// Texts of section "PushCycle".
enum Text : int {
    TxtApply = 15000,
    TxtPeriodInvalid = 15002,
    TxtBurstPeriod = 15003,
    TxtCaption = 15006,
    TxtAskInitiated = 15007,
    TxtCommandCode = 15010,
    TxtBurstMode = 15011,
    TxtAskRunning = 15012,
    TxtBurstMessage = 15013,
    TxtClassification = 15014,
    TxtUnits = 15015,
    TxtTriggerLevel = 15016,
    TxtTriggerGroup = 15017,
    TxtSeconds = 15018,
    TxtSlotsGroup = 15019,
    TxtSlot0 = 15020, // to 15027
    TxtMessageGroup = 15028,
    TxtPeriodGroup = 15029,
    TxtTriggerMode = 15030,
    TxtCommandGroup = 15031,
    TxtModeGroup = 15032,
    TxtCommandUnsupported = 15033,
    TxtLevelOutOfRange = 15034,
    TxtTriggerFailed = 15035,
    TxtSlotsFailed = 15036,
    TxtCommandFailed = 15037,
    // Not one of the page's original texts: the write job found the device locked.
    TxtAccessLocked = 15051,
};

// Texts of section "TTSpec" for the burst mode list.
inline constexpr int TxtOn = 10555;
inline constexpr int TxtOff = 10556;

} // namespace pushcycle
