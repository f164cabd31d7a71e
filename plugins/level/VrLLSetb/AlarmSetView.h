#pragma once

// What the level alarm settings page shows of a device record and which requests its read sends:
// pure functions, so the page, its Apply and the tests read the same fields the same way.

#include "RequestList.h"

#include "fieldlink/HartDevTable.h"

#include <QString>

#include <array>
#include <vector>

namespace llalarm {

// The eight enable marks.
enum Mark {
    MarkPvHiHi,
    MarkPvHi,
    MarkPvLo,
    MarkPvLoLo,
    MarkProcessHi,
    MarkProcessLo,
    MarkElectronicsHi,
    MarkElectronicsLo,
    MarkCount
};

// The ten typed values.
enum Field {
    FieldPvHiHi,
    FieldPvHi,
    FieldPvLo,
    FieldPvLoLo,
    FieldPvDeadband,
    FieldProcessHi,
    FieldProcessLo,
    FieldElectronicsHi,
    FieldElectronicsLo,
    FieldTemperatureDeadband,
    FieldCount
};

inline constexpr int kMarkChecks[MarkCount] = {3002, 3004, 3003, 3005, 3006, 3007, 3008, 3009};
inline constexpr int kFieldEdits[FieldCount] = {44248, 44249, 44250, 44251, 44256,
                                                44252, 44253, 44254, 44255, 44257};
// The labels that name the values in a message.
inline constexpr int kFieldLabels[FieldCount] = {3022, 3023, 3024, 3025, 3026, 3028, 3029, 3030, 3031, 3032};
// The four PV limits, whose group only a PV of Level, Interface or Density has.
inline constexpr Field kPvLimits[] = {FieldPvHiHi, FieldPvHi, FieldPvLo, FieldPvLoLo};

// Which enable byte holds a mark (false: the PV byte, true: the temperature byte) and its bit.
struct EnableBit {
    bool temperature;
    int bit;
};
EnableBit EnableBitOf(Mark mark);

struct AlarmSetView {
    std::array<QString, FieldCount> texts; // "%f" of the record's floats; empty PV limits without their group
    std::array<bool, MarkCount> marks{};
    BYTE pvEnable = 0;          // code 8 as read
    BYTE temperatureEnable = 0; // code 9 as read
    BYTE pvVariable = 0;        // the PV's device variable (command 50)
    BYTE pvUnit = 0;            // unit of the PV's limits
    BYTE processUnit = 0;
    BYTE electronicsUnit = 0;
    QString pvUnitText;          // labels of the PV limits and the PV deadband
    QString processUnitText;     // labels of the process-temperature limits and the temperature deadband
    QString electronicsUnitText; // labels of the electronics-temperature limits
};

// True when the PV is Level, Interface or Density: only then has it limits of its own.
bool HasPvLimits(BYTE pvVariable);

AlarmSetView MakeAlarmSetView(const HartDevTable& record);

// The requests of the read that follow command 50, for the PV device variable it reported: 130
// with settings 11 and 12, 132 with codes 8 and 9, 145 for the PV (when it has limits), for the
// process and for the electronics temperature.
std::vector<levelcmd::Request> AlarmSetReadRequests(BYTE pvVariable);

} // namespace llalarm
