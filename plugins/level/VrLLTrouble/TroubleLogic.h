#pragma once

// What the level troubleshooting page asks and shows, apart from the page: the round of eleven
// requests against a link, and what a device record shows in which control. Pure functions, so
// the page, its tests and the fuzz target judge alike.

#include "RequestList.h"
#include "WriteCounters.h"

#include "fieldlink/HartDevTable.h"

#include <QString>

#include <optional>
#include <vector>

namespace lltrouble {

// The round's requests in the order they go: 150, the four diagnostic groups of 134, settings
// 10, 0, 5, 2 and 19 of 130, then 15.
const std::vector<levelcmd::Request>& RoundRequests();
// Progress 100 * i / 13 before request i and 100 * i / 12 after it.
inline constexpr levelcmd::ProgressSteps kRoundProgress{13, 12};

// Sends every request of the round, whatever their results, each outcome reported. False when
// the job was stopped.
bool RunRound(const levelcmd::RequestLink& link);

struct ShownValue {
    int control = 0;
    QString text;
    bool operator==(const ShownValue&) const = default;
};

struct TroubleView {
    levelcmd::WriteCounters counters;
    // The floats "%f", the two specific gravities converted from lb/in³ to SGU.
    std::vector<ShownValue> values;
    // The row of the alarm selection code in the alarm selection table; -1 when no row has it.
    int alarmRow = -1;
};
TroubleView MakeTroubleView(const HartDevTable& record);

// A specific gravity the device gives in lb/in³, in SGU.
double GravityInSgu(float poundsPerCubicInch);

// The "global" text id of the alarm jumper's entry; nothing for a code the table lacks.
std::optional<int> AlarmJumperTextId(int alarmRow);

} // namespace lltrouble
