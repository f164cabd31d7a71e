#pragma once

// What Apply of the level alarm settings page checks and sends: pure functions of the values the
// page showed and what the user has on it now.

#include "AlarmSetView.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace llalarm {

// What the page holds at Apply.
struct AlarmSetControls {
    std::array<QString, FieldCount> texts;
    std::array<bool, MarkCount> marks{};
};

// The enable byte (temperature: the temperature byte, else the PV byte) with bits 0 to 3 from the
// marks and bits 4 to 7 as the device reported them.
BYTE PackEnableByte(BYTE asRead, const std::array<bool, MarkCount>& marks, bool temperature);

// PV limits strictly ordered Lo-Lo < Lo < Hi < Hi-Hi, or strictly the other way round.
bool PvLimitsInOrder(float hiHi, float hi, float lo, float loLo);

// One step of the write: a write (counted in the progress) and its read-back, or a group's
// read-back alone.
struct AlarmSetStep {
    std::optional<levelcmd::Request> write;
    std::optional<levelcmd::Request> readBack;
    bool operator==(const AlarmSetStep&) const = default;
};

enum class AlarmSetVerdict {
    Write,        // steps hold the requests, in the order they go out
    NoChange,     // nothing changed: "No Change"
    NotANumber,   // field: a value that is not wholly a number
    IllegalOrder, // the PV limits are out of order: nothing is written
};

struct AlarmSetPlan {
    AlarmSetVerdict verdict = AlarmSetVerdict::NoChange;
    Field field = FieldCount;
    std::vector<AlarmSetStep> steps;
};

// Apply's decision: every changed value is read and checked before anything is sent. A PV without
// limits of its own (its device variable not Level, Interface or Density) gets nothing written
// for its limits. The units written are those the device reported.
AlarmSetPlan PlanAlarmSetWrite(const AlarmSetView& shown, const AlarmSetControls& now);

// The progress of a write: 100 i / (n + 3) before the i-th of n counted writes, 100 i / (n + 2)
// after it, 100 i / (n + 1) before its read-back and 100 i / n after it.
struct StepProgress {
    int beforeWrite;
    int afterWrite;
    int beforeReadBack;
    int afterReadBack;
};
StepProgress ProgressOfStep(int i, int n);

} // namespace llalarm
