#pragma once

// What the loop-current trim page makes of its controls, as pure functions: the current the value
// box fixes, the trim command it selects, and the currents typed into the two edits.

#include "platform/WinTypes.h"

#include <QString>

#include <optional>

namespace calibratecurrent {

// The value box's items: empty, " 4mA", "20mA".
enum ValueChoice : int { ChoiceNone = 0, ChoiceFourMilliamps = 1, ChoiceTwentyMilliamps = 2 };

// The loop current the choice fixes in mA: 4.0, 20.0, or 0.0 (leave fixed-current mode).
float FixedCurrentOfChoice(int choice);

// The trim command the choice selects: 45 (zero, at 4 mA) or 46 (gain, at 20 mA); none for any
// other choice, with which nothing is trimmed.
std::optional<BYTE> TrimCommandOfChoice(int choice);

// A typed current: its value, or why there is none.
struct TypedCurrent {
    enum Verdict { Value, Empty, NotANumber } verdict = Empty;
    float milliamps = 0.0f;
};

// The current to fix: empty text is Empty; a text that is no finite number, or one whose
// magnitude is below 1e-7 (0.0 would leave fixed-current mode), is NotANumber.
TypedCurrent ReadFixedCurrent(const QString& text);

// The current measured on the reference meter: empty text is Empty, one that is no finite number
// NotANumber.
TypedCurrent ReadMeasuredCurrent(const QString& text);

} // namespace calibratecurrent
