#pragma once

// What Apply of the level setup page checks and sends: pure functions of the values the page
// showed and what the user has on it now, so the page and its tests build the same requests.

#include "SetupView.h"

#include "RequestList.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace llsetup {

inline constexpr int kChangeFlags = int{TextFieldCount} + int{ListFieldCount};

struct NumberRange {
    float lowest;
    float highest;
};

// The range a value must lie in: the input filter, the electronics-temperature offset and the
// trend interval have one; the other values none.
std::optional<NumberRange> RangeOf(TextField field);

// The value of a typed text: the whole text one number, "." as the decimal separator in every
// language, finite, within the field's range; nothing otherwise.
std::optional<float> ReadSetupNumber(TextField field, const QString& text);

// The check when focus leaves a ranged edit: the value formatted "%f" when it is a number within
// the range; nothing when the edit must get its last value back.
std::optional<QString> CheckedRangeText(TextField field, const QString& text);

// The out-of-limit message (11627) with the range's limits as "%0.3f" would write them. The text
// names them %1 and %2; a language file's text that still has "%0.3f" gets them there in order.
QString RangeMessage(const QString& format, NumberRange range);

// What the page holds at Apply: the edits' texts and the lists' rows (-1 when none is selected).
struct SetupControls {
    std::array<QString, TextFieldCount> texts;
    std::array<int, ListFieldCount> rows{};
};

// The code of the list's selected row, the level-unit list's from the table of the selected "PV
// is" row; nothing without a selection (or a level-unit list under no "PV is").
std::optional<int> SelectedCode(ListField list, const SetupControls& now);

// Change flags 1 to 20 (flag n at index n - 1): a text flag when DiffFloatString reports the text
// changed against the one shown; a list flag when its selected row's code differs from the code
// shown. A list without a selection is unchanged.
std::array<bool, kChangeFlags> ChangeFlags(const SetupView& shown, const SetupControls& now);

struct SetupWrite {
    int flag = 0;                               // 1 to 20
    std::vector<levelcmd::Request> exchanges;  // the write, then the reads that read it back
    bool operator==(const SetupWrite&) const = default;
};

enum class SetupVerdict {
    Write,      // writes hold the requests, in the order they go out
    NoChange,   // nothing changed: "No Change"
    NotANumber, // field: a changed value that is not wholly a number
    OutOfRange, // field: a changed value outside the field's range
};

struct SetupPlan {
    SetupVerdict verdict = SetupVerdict::NoChange;
    TextField field = TextFieldCount;
    std::vector<SetupWrite> writes;
};

// Apply's decision. Every changed value is read and checked, and every request built, before
// anything is sent: a refused value sends nothing. A unit list without a selection gives the
// values beside it the unit the device reported.
SetupPlan PlanSetupWrite(const SetupView& shown, const SetupControls& now);

// The progress of the i-th change of n whose sequence has the given number of commands: 100 i /
// (n + k), k falling from commands + 1 to 0 (before the first command, after each, at the end).
std::vector<int> ChangeProgress(int i, int n, int commands);

} // namespace llsetup
