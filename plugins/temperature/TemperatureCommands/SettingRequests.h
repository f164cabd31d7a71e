#pragma once

// The setting requests of the temperature transmitter pages: the common-practice writes, and the
// implementation types, hot backup, factory operations, write protection, alarm, display and
// window settings of the dual-sensor transmitters. One function per request, each returning the
// request's data bytes; a request that carries a float is not built (nullopt) when a float is no
// number or infinite.

#include "platform/WinTypes.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace tempcmd {

// The sub-codes of command 188 that the pages send.
enum class FactoryOperation : BYTE {
    RestoreDefaultFactorySetting = 8,
    RestoreFactorySetting = 24,
    ReturnFromHotBackup = 39,
    SaveAsFactorySetting = 40,
};

enum class AlarmDirection : BYTE { High = 0, Low = 1 };

// 34: damping in seconds.
std::optional<QByteArray> DampingRequest(float seconds);
// 35: range unit code, upper and lower range value.
std::optional<QByteArray> RangeValuesRequest(BYTE unit, float upper, float lower);
// 40: the loop current to hold in mA; 0.0 leaves fixed-current mode.
std::optional<QByteArray> FixedCurrentRequest(float milliamps);
// 44: PV unit code.
QByteArray PvUnitRequest(BYTE unit);
// 45 and 46: the loop current measured, in mA.
std::optional<QByteArray> LoopCurrentZeroTrimRequest(float milliamps);
std::optional<QByteArray> LoopCurrentGainTrimRequest(float milliamps);
// 51: the device variables of PV, SV, TV and QV (0 sensor 1, 1 sensor 2, 2 terminal temperature,
// 3 average, 4 difference).
QByteArray VariableAssignmentsRequest(BYTE pv, BYTE sv, BYTE tv, BYTE qv);

// 154: alarm implementation type, write-protect implementation type (0 or 1 each).
QByteArray ImplementationTypesRequest(BYTE alarmType, BYTE writeProtectType);
// 186: the hot-backup switch.
QByteArray HotBackupRequest(bool on);
// 188: the sub-code.
QByteArray FactoryOperationRequest(FactoryOperation operation);
// 189: 0, then 1 to protect or 0 to release.
QByteArray WriteProtectRequest(bool protect);
// 218: the alarm direction.
QByteArray AlarmDirectionRequest(AlarmDirection direction);
// 220: low and high alarm current in mA.
std::optional<QByteArray> AlarmCurrentsRequest(float lowMilliamps, float highMilliamps);
// 227: the display time the page shows (the device answers with its own).
QByteArray ReadDisplayTimeRequest(std::int32_t shownSeconds);
// 228: the display time in seconds (4 to 60).
QByteArray DisplayTimeRequest(std::int32_t seconds);
// 229: the window number (0 to 3).
QByteArray ReadDisplayWindowRequest(BYTE window);
// 230: window (0 to 3), source code (0 to 7), decimals code (0 to 3).
QByteArray DisplayWindowRequest(BYTE window, BYTE source, BYTE decimals);

} // namespace tempcmd
