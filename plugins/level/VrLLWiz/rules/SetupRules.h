#pragma once

// What the setup wizard's steps decide, apart from pages and devices: which units, codes and
// dimensions changed and the requests that write them, the order of the range values for direct
// or reverse action, the PV unit list of an application with the range shown in another unit,
// the default alarms of a range, and where the compensation question leads.

#include "RequestList.h"

#include "global/CodeTable.h"
#include "platform/WinTypes.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace levelwiz {

// The code of the selected row when it differs from the code of the row shown from the device.
// A list without a selection, or with a row the table does not hold, counts as unchanged.
std::optional<BYTE> ChangedCode(CodeTable table, int shownRow, int selectedRow);

// The displacer's unit lists (codes 1, 2 and 3 of command 132): the rows shown and selected.
struct UnitRows {
    int weight = -1;
    int volume = -1;
    int length = -1;
};
// Command 133 for each changed unit, weight, volume and length in this order.
std::vector<levelcmd::Request> UnitWrites(const UnitRows& shown, const UnitRows& selected);

// The displacer's dimensions, by their parameter (sub-code) 0 to 3: weight, volume, length and
// moment arm length.
inline constexpr int kDimensions = 4;
using DimensionTexts = std::array<QString, kDimensions>;
struct DimensionPlan {
    std::vector<levelcmd::Request> writes; // command 129 for each changed value, in sub-code order
    int notANumber = -1;                   // the first changed value that is not wholly a number
};
// A value changed when its text differs from the one shown (DiffFloatString); it goes in the unit
// the device reported for it. Nothing is written when a changed value is no number.
DimensionPlan DimensionWrites(const DimensionTexts& shown, const DimensionTexts& typed,
                              const std::array<BYTE, kDimensions>& units);

// The range values (command 15) in the order the action asks: direct with the upper value the
// larger, reverse with the lower value the larger; equal values stay as they are.
enum class Action { Direct, Reverse };
struct RangeValues {
    float upper = 0.0f;
    float lower = 0.0f;
    bool operator==(const RangeValues&) const = default;
};
RangeValues RangeForAction(Action action, RangeValues range);

// What the range and alarm steps read: the PV's device variable (50), its unit (3) and its range
// values (15).
std::vector<levelcmd::Request> PvRangeReads();

// The units the PV of an application is offered in: lengths for Level and Interface, densities
// for Density; none for any other application.
std::optional<CodeTable> PvUnitTable(int application);
// A range value shown in the device's PV unit as the selected unit shows it ("%.3f").
QString RangeTextIn(BYTE deviceUnit, float value, BYTE unit);

// The range step's Next: the PV unit (44) when the selected unit differs from the device's, then
// the range values (35) in the selected unit when either text changed against the one shown.
struct RangeShown {
    int application = -1;
    BYTE unit = 0;   // the device's PV unit
    QString upper;   // "%.3f" in the device's unit
    QString lower;
};
enum class RangeVerdict { Write, NoChange, NotANumber };
struct RangePlan {
    RangeVerdict verdict = RangeVerdict::NoChange;
    std::vector<levelcmd::Request> writes;
    bool unitChanged = false; // the first write is the unit's
};
RangePlan RangeWrites(const RangeShown& shown, int selectedRow, const QString& upper, const QString& lower);

// The default alarms of a range: span |upper - lower| and the limits at 100 %, 95 %, 5 % and 0 %
// of it above the smaller range value, whichever is the upper one.
struct AlarmDefaults {
    float hiHi = 0.0f;
    float hi = 0.0f;
    float lo = 0.0f;
    float loLo = 0.0f;
};
AlarmDefaults DefaultAlarms(float upper, float lower);
// The PV alarm deadband 0.0 (131), then Hi-Hi, Hi, Lo and Lo-Lo of the PV's device variable in
// its unit (147, 146, 148, 149); nothing for limits that are no numbers.
std::optional<std::vector<levelcmd::Request>> AlarmDefaultWrites(BYTE pvVariable, BYTE pvUnit,
                                                                  const AlarmDefaults& alarms);

// Where the answer to the compensation question leads. No with Density ends the wizard at the
// next step; No otherwise goes on at the fluids' SG step (index 17) when the wizard has it; Yes
// (or no answer) goes on to the compensation tables.
inline constexpr int kAnswerNo = 1;
inline constexpr int kSgStepIndex = 17;
struct CompensationBranch {
    bool useTempComp = true;
    bool finish = false;
    int nextIndex = -1; // the step shown next; -1: the one after the question
};
CompensationBranch BranchAfterQuestion(int selectedRow, int application, int stepCount);

} // namespace levelwiz
